/*
 * Drives the login bonus screen from opening to stored result, with scripted random fractions, a
 * fake HTTP transport and a host whose dialogs are answered by the test. The usual path is to
 * prepare the player row, show the scene, press one box, let the reveal time run, and compare the
 * rank on screen with the store, the two cycle flags and the history sent. A day counts only when
 * the last login is far enough back, so tests that draw repeatedly move that date back before each
 * new pick. The later tests go on from the result panel to the OK and share buttons.
 */
#include "game/home/LoginLayer.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/app/GameSettings.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserModel.h"
#include "game/store/UserStoryModel.h"
#include "game/util/DateTime.h"
#include "game/util/Indicator.h"
#include "support/FailingDisk.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using host::DesktopHost;

// These are paths of node tags from the scene down. The nine boxes sit under 10 with tags 1 to 9,
// and the panel 333 with its buttons is there only after a reveal.
constexpr const char* kBox = "10/5";
constexpr const char* kDayLabel = "10/13/14";
constexpr const char* kPanel = "10/333";
constexpr const char* kOk = "10/333/100/102";
constexpr const char* kShare = "10/333/100/101";

class LoginLayerTest : public pk::test::ScreenHarness {
protected:
    // The clock is read once and every date is derived from that value, because the tests compare
    // the stored login date with m_now exactly.
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
        m_now = pk::Clock::now();
        setUser([this](UserModel& u) {
            u.setUserID("u-1");
            u.setTutorial(1000);
            u.setCoin(100);
            u.setTotalLoginNum(3);
            u.setLoginInRow(2);
            // One day back, so the next pick counts: the total goes from 3 to 4 and the days in a
            // row from 2 to 3.
            u.setLastLoginDate(m_now - 86400);
            // The history reports the day of the last cleaning, not of the login.
            u.setCleaningTime(m_now - 3 * 86400);
        });
        // Read after the catalogue is seeded, so tests can check the increase without knowing the
        // starting stock.
        m_seeds = seeds();
        GameSettings settings;
        std::string error;
        ASSERT_TRUE(settings.assign("api_host", "http://api.test", error));
        ASSERT_TRUE(settings.assign("api_key", "k", error));
        GameApp::setSettings(settings);
        m_server = std::make_shared<pk::FakeHttpTransport>();
        m_server->answer("grumbo", 200, R"({"result": "ok"})");
        pk::HttpClient::getInstance()->setTransport(m_server);
    }
    // The settings and the random script are static state that outlives the fixture, so they are
    // put back here for the next test.
    void TearDown() override {
        ScreenHarness::TearDown();
        GameApp::setSettings(GameSettings());
        pk::Random::reset();
    }

    // Loads the row, changes it and saves it whole, so fields the callback leaves alone keep their
    // stored values.
    static void setUser(const std::function<void(UserModel&)>& change) {
        std::unique_ptr<UserModel> user = loadUser();
        change(*user);
        saveUser(*user);
    }
    static void setFlags(int luck, int unluck) {
        LoginLayer::setLoginBonusLuckWith(luck);
        LoginLayer::setLoginBonusUnLuckWith(unluck);
    }
    // Returns the luck flag first and the unluck flag second. The fallback of -1 keeps a key that
    // was never written apart from a stored 0.
    static std::pair<int, int> flags() {
        pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
        return {defaults->getIntegerForKey(LoginLayer::kLuckKey, -1),
                defaults->getIntegerForKey(LoginLayer::kUnLuckKey, -1)};
    }
    // A missing row counts as 0 here, which lets a test delete the items and still compare
    // amounts.
    static int seeds() {
        std::unique_ptr<UserItemModel> item = UserItemModel::findByItemID(1);
        return item ? item->getAmount() : 0;
    }
    // Searches the direct children of the running scene by type and gives null when another screen
    // is up. Fetch it again after every show, since the pointer belongs to the scene that was
    // running.
    static LoginLayer* layer() {
        for (pk::Node* child : pk::Director::sharedDirector()->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<LoginLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Picks the middle box and waits for the reveal.
    void draw(std::vector<float> fractions = {}) {
        // The script has to be in place before the press, so that the pick finds its fractions.
        // The extra 0.1 s carries the run past the reveal. A failed press ends only this helper,
        // and the calling test goes on to its own checks.
        pk::Random::scriptFractions(fractions);
        ASSERT_TRUE(press(kBox));
        runFor(LoginLayer::kRevealSeconds + 0.1);
    }
    // Here -1 means that no login screen is running, while 0 is a screen that gave no bonus.
    static int rank() { return layer() ? layer()->getRank() : -1; }
    // Filters by the request tag, so other traffic through the same transport does not disturb the
    // comparison.
    std::vector<std::string> historySent() const {
        std::vector<std::string> sent;
        for (const pk::HttpRequest& request : m_server->requests()) {
            if (request.getTag() == "POST sendServerUserLoginHistory") {
                sent.push_back(request.formBody());
            }
        }
        return sent;
    }
    bool logged(const std::string& line) {
        const std::vector<std::string> lines = log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::int64_t m_now = 0;
    // The seed stock the catalogue starts with.
    int m_seeds = 0;
    std::shared_ptr<pk::FakeHttpTransport> m_server;
};

TEST_F(LoginLayerTest, ShowsTheDayItWillCountAndStoresNothingBeforeAPick) {
    show(LoginLayer::scene(LoginLayer::kFromTitle));
    EXPECT_EQ(screenName(), "LoginLayer");
    // The stored total is 3; the label already adds the day that a pick would count.
    EXPECT_EQ(textOf(kDayLabel), "通算4日登陆中");
    for (int tag = 1; tag <= 9; ++tag) {
        EXPECT_NE(find("10/" + std::to_string(tag)), nullptr) << tag;
    }
    EXPECT_FALSE(host().bannerShown());
    // Leaving and coming back before a pick counts the day only once, at the pick.
    show(LoginLayer::scene(LoginLayer::kFromTitle));
    runFor(0.5);
    EXPECT_EQ(loadUser()->getTotalLoginNum(), 3);
    EXPECT_EQ(textOf(kDayLabel), "通算4日登陆中");
    EXPECT_EQ(find(kPanel), nullptr);
}

TEST_F(LoginLayerTest, APickRevealsTheDrawASecondLaterAndStoresItWithTheDay) {
    show(LoginLayer::scene(LoginLayer::kFromTitle));
    // A fraction of 0.3 leads to a seed reward, so the coins stay at 100 and the stock grows by 5.
    pk::Random::scriptFractions({0.3f});
    ASSERT_TRUE(press(kBox));
    EXPECT_NE(find("10/15"), nullptr);
    // Another tap changes nothing: the boxes are closed.
    ASSERT_TRUE(press("10/1"));
    // The waits of 0.9 s and 0.2 s bracket the reveal. The total still being 3 in between shows
    // that the store is written with the reveal and not with the press.
    runFor(0.9);
    EXPECT_EQ(find(kPanel), nullptr);
    EXPECT_EQ(loadUser()->getTotalLoginNum(), 3);
    runFor(0.2);
    ASSERT_NE(find(kPanel), nullptr);
    EXPECT_NE(find("10/333/17"), nullptr);
    EXPECT_NE(find("10/333/18"), nullptr);
    EXPECT_FALSE(textOf("10/333/19").empty());
    std::unique_ptr<UserModel> user = loadUser();
    EXPECT_EQ(user->getTotalLoginNum(), 4);
    EXPECT_EQ(user->getLoginInRow(), 3);
    EXPECT_EQ(user->getLastLoginDate(), m_now);
    EXPECT_EQ(user->getCoin(), 100);
    EXPECT_EQ(seeds(), m_seeds + 5);
    // Both keys read 0 and not the fallback -1, so they exist after a pick that was neither a win
    // nor a rank 7.
    EXPECT_EQ(flags(), std::make_pair(0, 0));
    // Formatting the expected day with the same DateTime class keeps the check independent of the
    // time zone. The cln value of 4 is the total after the new day was counted.
    const std::string cleaned = DateTime(static_cast<long>(m_now - 3 * 86400)).format("%Y-%m-%d");
    EXPECT_EQ(historySent(), (std::vector<std::string>{"uid=u-1&cln=4&tln=3&mds=" + cleaned}));
}

// Each case stores a state, makes one pick and checks the rank, the flags and the payout. The
// expected ranks fit seven equal parts of the fraction: 0.4 * 7 = 2.8 falls in the third part and
// gives rank 3, 0.9 * 7 = 6.3 gives rank 7. A rank the cycle does not allow is dropped and the
// next fraction is used.
TEST_F(LoginLayerTest, TheCycleStepsThroughTheStoredFlags) {
    struct Case {
        const char* name;
        int total;
        int tutorial;
        // Luck flag first, then unluck: {1, 0} means the cycle already had its win, {0, 1} that it
        // already had a rank 7.
        std::pair<int, int> before;
        // Used up in order. Each refused rank costs one more fraction, so the list length is part
        // of what is tested.
        std::vector<float> fractions;
        int rank;
        std::pair<int, int> after;
        int coins;
        int seeds;
    };
    // The total is the one before the pick, so 6 and 13 stand for days 7 and 14, which also clear
    // both flags. A rank 7 flag blocks another rank 7 only while the win is still to come: {0, 1}
    // refuses 0.9, but {1, 1} on day 14 accepts it. The player with tutorial 100 has both 0.0 and
    // 0.9 refused and gets rank 2 from 0.2, even on day 7.
    const std::vector<Case> cases = {
        {"a win", 1, 1000, {0, 0}, {0.0f}, 1, {1, 0}, 300, 0},
        {"a rank 7", 1, 1000, {0, 0}, {0.9f}, 7, {0, 1}, 100, 5},
        {"no second win in the cycle", 2, 1000, {1, 0}, {0.0f, 0.4f}, 3, {1, 0}, 100, 5},
        {"no second rank 7 before the win", 2, 1000, {0, 1}, {0.9f, 0.6f}, 5, {0, 1}, 100, 5},
        {"day 7 wins when the cycle had none", 6, 1000, {0, 1}, {}, 1, {0, 0}, 300, 0},
        {"day 14 after a win draws, then a new cycle", 13, 1000, {1, 1}, {0.0f, 0.9f}, 7, {0, 0}, 100, 5},
        {"a new player never wins or loses", 6, 100, {0, 0}, {0.0f, 0.9f, 0.2f}, 2, {0, 0}, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUser([&](UserModel& u) {
            u.setTotalLoginNum(c.total);
            u.setTutorial(c.tutorial);
            u.setCoin(100);
            u.setLastLoginDate(m_now - 86400);
        });
        // All item rows go, so the stock after the pick is exactly 0 or 5 whatever the earlier
        // cases paid.
        for (auto& item : UserItemModel::findAll()) {
            SQLiteWrapper::sharedInstance()->deleteModel(std::move(item));
        }
        setFlags(c.before.first, c.before.second);
        show(LoginLayer::scene(LoginLayer::kFromTitle));
        draw(c.fractions);
        EXPECT_EQ(rank(), c.rank);
        EXPECT_EQ(flags(), c.after);
        EXPECT_EQ(loadUser()->getCoin(), c.coins);
        EXPECT_EQ(seeds(), c.seeds);
        // Nothing may be left over: the forced win of day 7 takes no fraction, the new player's
        // pick takes all three.
        EXPECT_EQ(pk::Random::pendingUniform(), 0u);
    }
}

TEST_F(LoginLayerTest, TheFirstBonusEverIsDayOneOfAFreshCycle) {
    setUser([](UserModel& u) {
        u.setTotalLoginNum(0);
        u.setLoginInRow(0);
        // A date of 0 counts as a login long past, so the pick raises both the total and the days
        // in a row from 0 to 1.
        u.setLastLoginDate(0);
    });
    setFlags(1, 0);
    show(LoginLayer::scene(LoginLayer::kFromTutorial));
    EXPECT_EQ(textOf(kDayLabel), "通算1日登陆中");
    // 0.5 * 7 = 3.5 falls in the fourth part, which is rank 4 and pays seeds.
    draw({0.5f});
    std::unique_ptr<UserModel> user = loadUser();
    EXPECT_EQ(user->getTotalLoginNum(), 1);
    EXPECT_EQ(user->getLoginInRow(), 1);
    EXPECT_EQ(user->getLastLoginDate(), m_now);
    EXPECT_EQ(rank(), 4);
    EXPECT_EQ(seeds(), m_seeds + 5);
}

TEST_F(LoginLayerTest, NoNewDayMeansNoDraw) {
    // One last login is an hour ago and the other five days ahead. Neither makes a new day, so the
    // label stays at 3 without the extra day.
    for (std::int64_t last : {m_now - 3600, m_now + 5 * 86400}) {
        SCOPED_TRACE(last - m_now);
        setUser([&](UserModel& u) { u.setLastLoginDate(last); });
        show(LoginLayer::scene(LoginLayer::kFromTitle));
        EXPECT_EQ(textOf(kDayLabel), "通算3日登陆中");
        // On a counted day this fraction could win, so rank 0 shows that the draw is skipped and
        // not just unlucky.
        draw({0.0f});
        EXPECT_EQ(rank(), 0);
        std::unique_ptr<UserModel> user = loadUser();
        EXPECT_EQ(user->getTotalLoginNum(), 3);
        EXPECT_EQ(user->getCoin(), 100);
        // A last bonus in the future is taken as now, so the next day counts again.
        EXPECT_EQ(user->getLastLoginDate(), std::min(last, m_now));
        EXPECT_EQ(seeds(), m_seeds);
        EXPECT_EQ(find(kShare), nullptr);
        EXPECT_EQ(find("10/333/17"), nullptr);
        EXPECT_NE(find(kOk), nullptr);
    }
    EXPECT_TRUE(historySent().empty());
}

// A bonus the disk refuses, whatever the draw, is shown as no bonus and gives nothing: no coins,
// no seeds, no counted day, no history; once the disk works the day's bonus is still there.
TEST_F(LoginLayerTest, ABonusTheDiskRefusesGivesAndShowsNothing) {
    pk::test::FailingDisk disk;
    // Closing the store once the failing disk is in place makes the next access open it again.
    SQLiteWrapper::sharedInstance()->close();
    setFlags(0, 0);
    // These fall on ranks 1, 3, 5 and 7, so the coin reward, the seed reward and both flag changes
    // each meet the refusal.
    for (float fraction : {0.0f, 0.3f, 0.6f, 0.99f}) {
        SCOPED_TRACE(fraction);
        show(LoginLayer::scene(LoginLayer::kFromTitle));
        // The disk fills only after the screen is up and is mended before anything is read back,
        // so the refusal hits the pick alone.
        disk.fill();
        draw({fraction});
        disk.mend();
        EXPECT_EQ(rank(), 0);
        EXPECT_EQ(find("10/333/17"), nullptr) << "no reward shown";
        EXPECT_EQ(find(kShare), nullptr);
        EXPECT_NE(find(kOk), nullptr);
        std::unique_ptr<UserModel> user = loadUser();
        EXPECT_EQ(user->getCoin(), 100);
        EXPECT_EQ(user->getTotalLoginNum(), 3);
        // The old date survives, which is also why the loop needs no reset: the same day is still
        // due at the next turn.
        EXPECT_EQ(user->getLastLoginDate(), m_now - 86400);
        EXPECT_EQ(seeds(), m_seeds);
        // A win or rank 7 that was not stored must not mark the cycle, or the player would lose
        // the chance of a real one.
        EXPECT_EQ(flags(), std::make_pair(0, 0));
    }
    EXPECT_TRUE(historySent().empty());

    show(LoginLayer::scene(LoginLayer::kFromTitle));
    draw({0.3f});
    EXPECT_GT(rank(), 0);
    EXPECT_EQ(loadUser()->getTotalLoginNum(), 4);
    // Closed while the failing disk still exists, as it is destroyed when the test returns.
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(LoginLayerTest, LoginDaysTenAndTwentyBringTheirFairies) {
    // Each pair is the stored total before the pick and the fairy its next day brings: 9 becomes
    // day 10 with fairy 10, 19 becomes day 20 with fairy 11.
    for (auto [total, fairy] : std::vector<std::pair<int, int>>{{9, 10}, {19, 11}}) {
        setUser([&](UserModel& u) {
            u.setTotalLoginNum(total);
            u.setLastLoginDate(m_now - 86400);
        });
        show(LoginLayer::scene(LoginLayer::kFromTitle));
        // Checked with the screen already open, so the fairy is shown to come from the pick and
        // not from the visit.
        EXPECT_EQ(UserFairyModel::findByFairyID(fairy), nullptr);
        draw({0.3f});
        ASSERT_NE(UserFairyModel::findByFairyID(fairy), nullptr) << fairy;
    }
}

// The tenth login's day, reward and fairy are stored all together or not at all, whichever of
// their writes the store refuses: a fairy lost alone would never come again.
TEST_F(LoginLayerTest, TheTenthLoginsFairyIsStoredWithItsDayOrNotAtAll) {
    for (float fraction : {0.0f, 0.3f, 0.99f}) {
        // Refuses the first, second or third write in turn. The 0 at the end refuses none and must
        // succeed; it comes last because it leaves a counted day and a fairy behind.
        for (int refused : {1, 2, 3, 0}) {
            SCOPED_TRACE(testing::Message() << fraction << " write " << refused);
            setUser([&](UserModel& u) {
                u.setTotalLoginNum(9);
                u.setLastLoginDate(m_now - 86400);
                u.setCoin(100);
            });
            // The successful turn of the previous fraction left fairy 10 in the store, which would
            // spoil the check for a refused write.
            for (std::unique_ptr<UserFairyModel>& row : UserFairyModel::findAll()) {
                SQLiteWrapper::sharedInstance()->deleteModel(std::move(row));
            }
            const int seedsBefore = seeds();
            show(LoginLayer::scene(LoginLayer::kFromTitle));
            // Whatever is printed during the draw is captured and dropped.
            testing::internal::CaptureStdout();
            SQLiteWrapper::sharedInstance()->failNthWriteForTesting(refused);
            draw({fraction});
            // Disarms the refusal before the next turn prepares its rows. Otherwise a number
            // higher than the writes just made could strike there.
            SQLiteWrapper::sharedInstance()->failNthWriteForTesting(0);
            testing::internal::GetCapturedStdout();
            std::unique_ptr<UserModel> user = loadUser();
            // Taken from the store and not from the refused number. The day, the fairy, the reward
            // and the rank only have to agree, which holds even if a pick makes fewer writes than
            // the number asks for.
            const bool counted = user->getTotalLoginNum() == 10;
            EXPECT_EQ(UserFairyModel::findByFairyID(10) != nullptr, counted);
            // A win changes only the coins and the other ranks only the seeds, so either change
            // counts as the reward.
            EXPECT_EQ(user->getCoin() != 100 || seeds() != seedsBefore, counted);
            EXPECT_EQ(rank() > 0, counted);
            if (refused == 0) {
                EXPECT_TRUE(counted);
            }
        }
    }
}

TEST_F(LoginLayerTest, TheHistoryNeedsANetworkAndARealId) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    show(LoginLayer::scene(LoginLayer::kFromTitle));
    draw({0.3f});
    // Back online, so in the loop below only the user id can hold the history back.
    host().settings().network = host::DesktopHostSettings::Network::Online;
    // Each id gets its own counted day. With the offline pick that makes three, taking the total
    // from 3 to 6.
    for (const char* id : {"temporaryUUID", ""}) {
        setUser([&](UserModel& u) {
            u.setUserID(id);
            u.setLastLoginDate(m_now - 86400);
        });
        show(LoginLayer::scene(LoginLayer::kFromTitle));
        draw({0.3f});
        EXPECT_EQ(rank(), 3);
    }
    // The bonus is granted all the same.
    EXPECT_EQ(loadUser()->getTotalLoginNum(), 6);
    EXPECT_TRUE(historySent().empty());
}

TEST_F(LoginLayerTest, OkLeadsToTheRoomOrOnInTheStoryChain) {
    show(LoginLayer::scene(LoginLayer::kFromTitle));
    draw({0.3f});
    ASSERT_TRUE(press(kOk));
    step(2);
    EXPECT_EQ(screenName(), "MainLayer");

    // Without moving the date back, the second visit would have no new day and no draw.
    setUser([&](UserModel& u) { u.setLastLoginDate(m_now - 86400); });
    // The origin given to the scene decides where OK leads: the title goes to the room, the
    // tutorial to the story.
    show(LoginLayer::scene(LoginLayer::kFromTutorial));
    draw({0.3f});
    ASSERT_TRUE(press(kOk));
    step(2);
    EXPECT_EQ(screenName(), "StoryLayer") << "the story chain goes on in mode 6";
}

// The share runs through a picture, the dialog, a login, the sending and at last the fairy. The
// host holds each request until the test answers it, so the answers must come in this order.
TEST_F(LoginLayerTest, ATwitterShareLogsInSendsAndBringsTheFairy) {
    for (int friendID : {1, 2}) {
        auto owned = UserFriendModel::create();
        owned->setFriendID(friendID);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*owned);
    }
    show(LoginLayer::scene(LoginLayer::kFromTitle));
    draw({0.3f});
    ASSERT_TRUE(press(kShare));
    runFor(kDeferredSeconds);
    EXPECT_TRUE(std::filesystem::exists(GameApp::getScreenShotPath()));
    // The result menu is back after the picture.
    EXPECT_NE(find(kOk), nullptr);
    ASSERT_TRUE(dialogOpen(LoginLayer::kShareDialogTag));
    EXPECT_EQ(host().pendingDialogs().back().message, "占卜结果出现错误！");
    // Button 1 is Twitter; the LINE test uses 2 for LINE and 0 for cancel.
    ASSERT_TRUE(answerDialog(LoginLayer::kShareDialogTag, 1));
    LoginLayer* screen = layer();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getIndicator(), nullptr);
    ASSERT_TRUE(
        host().answerSocial(DesktopHost::SocialRequest::TwitterLogin, DesktopHost::SocialOutcome::Success));
    // The login answer needs these frames to reach the screen, which then asks for the sending
    // that is answered next.
    step(2);
    ASSERT_TRUE(
        host().answerSocial(DesktopHost::SocialRequest::TwitterSend, DesktopHost::SocialOutcome::Success));
    runFor(kDeferredSeconds);
    EXPECT_EQ(screen->getIndicator(), nullptr);
    EXPECT_EQ(host().pendingDialogs().back().message, "发信完成！");
    EXPECT_NE(UserFairyModel::findByFairyID(18), nullptr);
}

TEST_F(LoginLayerTest, WithAnExistingLoginTheSendFormOpensAtOnceAndEveryOutcomeFreesTheScreen) {
    struct Case {
        bool loggedIn;
        DesktopHost::SocialRequest request;
        DesktopHost::SocialOutcome outcome;
        // Null skips the message check, as for the two cancelled requests.
        const char* dialog;
    };
    const std::vector<Case> cases = {
        {true, DesktopHost::SocialRequest::TwitterSend, DesktopHost::SocialOutcome::Cancel, nullptr},
        {true, DesktopHost::SocialRequest::TwitterSend, DesktopHost::SocialOutcome::Failure, "发信失败"},
        {false, DesktopHost::SocialRequest::TwitterLogin, DesktopHost::SocialOutcome::Cancel, nullptr},
    };
    for (const Case& c : cases) {
        // Set before the fresh host is built, because that host is given the settings in its
        // constructor.
        host().settings().twitterLoggedIn = c.loggedIn;
        host::DesktopHost fresh(host().settings());
        // A host of its own lets each case count calls and dialogs from zero. It is a local of the
        // loop body, so the bridge must point back to the fixture's host before the turn ends.
        HostBridge::setHost(&fresh);
        setUser([&](UserModel& u) { u.setLastLoginDate(m_now - 86400); });
        show(LoginLayer::scene(LoginLayer::kFromTitle));
        draw({0.3f});
        ASSERT_TRUE(press(kShare));
        runFor(kDeferredSeconds);
        ASSERT_TRUE(fresh.answerDialog(LoginLayer::kShareDialogTag, 1));
        runFor(kDeferredSeconds);
        LoginLayer* screen = layer();
        ASSERT_NE(screen, nullptr);
        // The indicator stays up while the request is open and has to go on a cancel or a failure
        // just as on a success.
        EXPECT_NE(screen->getIndicator(), nullptr);
        // No login was asked for when one exists.
        EXPECT_EQ(fresh.callCount("twitterLogin"), c.loggedIn ? 0u : 1u);
        ASSERT_TRUE(fresh.answerSocial(c.request, c.outcome));
        runFor(kDeferredSeconds);
        EXPECT_EQ(screen->getIndicator(), nullptr);
        if (c.dialog) {
            ASSERT_FALSE(fresh.pendingDialogs().empty());
            EXPECT_EQ(fresh.pendingDialogs().back().message, c.dialog);
        }
        // The result screen stays usable.
        EXPECT_TRUE(press(kOk));
        step(2);
        HostBridge::setHost(&host());
    }
}

TEST_F(LoginLayerTest, LineNeedsTheAppAndSaysWhenItCannotStart) {
    show(LoginLayer::scene(LoginLayer::kFromTitle));
    draw({0.3f});
    ASSERT_TRUE(press(kShare));
    runFor(kDeferredSeconds);
    ASSERT_TRUE(answerDialog(LoginLayer::kShareDialogTag, 2));
    ASSERT_TRUE(dialogOpen(LoginLayer::kLineMissingDialogTag));
    EXPECT_EQ(host().pendingDialogs().back().message, "LINE下载失败！");
    ASSERT_TRUE(answerDialog(LoginLayer::kLineMissingDialogTag, 0));

    // Listing the package makes the app count as installed, so the same choice now launches it
    // instead of opening the missing dialog.
    host().settings().installedApps = {"jp.naver.line.android"};
    // Pressing share again also shows that the failed attempt left the button working.
    ASSERT_TRUE(press(kShare));
    runFor(kDeferredSeconds);
    ASSERT_TRUE(answerDialog(LoginLayer::kShareDialogTag, 2));
    EXPECT_EQ(host().callCount("launchLineApp"), 1u);
    EXPECT_FALSE(dialogOpen(LoginLayer::kLineFailedDialogTag));
    // Cancel does nothing.
    ASSERT_TRUE(press(kShare));
    runFor(kDeferredSeconds);
    ASSERT_TRUE(answerDialog(LoginLayer::kShareDialogTag, 0));
    EXPECT_EQ(host().callCount("launchLineApp"), 1u);
}

} // namespace
