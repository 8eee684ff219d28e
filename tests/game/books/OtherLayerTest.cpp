/*
 * Covers the menu that leads to the books, settings, help, information and chat, along with the
 * fairies hidden behind its buttons. A short press does the button's ordinary job, a hold of about
 * two seconds may bring a fairy instead, and a drag that starts on a button only scrolls. Fairies
 * come through a rule that looks at the friend forms owned, so cases that need them set that
 * number first. Badges are worked out when the scene is built, which is why cases enter again
 * after changing the store. What leaves the game, such as browser and chat, is read from the
 * host's call record.
 */
#include "game/books/OtherLayer.h"

#include "engine/app/TagPath.h"
#include "engine/base/Clock.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameApp.h"
#include "game/books/BookTags.h"
#include "game/care/Fairies.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserStoryModel.h"
#include "support/BookScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OtherLayerTest : public pk::test::BookScreenHarness {
protected:
    void enter() { show(OtherLayer::scene()); }
    // Path of a button in the scrolling grid, which is menu 60; the home button and the banner sit
    // in menus of their own.
    static std::string button(int tag) { return "60/" + std::to_string(tag); }
    // The fairy came, with its alert on this screen.
    bool admitted(int fairy) {
        // Both halves are needed: the record stays in the save across screens, while the alert
        // shows that the fairy came here and now.
        return fairyAchieved(fairy) && find(std::to_string(asInt(OtherMenuTag::FairyAlert))) != nullptr;
    }
    // Works on a copy of the current settings, so several calls in a row add up and do not reset
    // one another.
    void setting(const std::string& key, const std::string& value) {
        GameSettings settings = GameApp::settings();
        std::string error;
        ASSERT_TRUE(settings.assign(key, value, error)) << error;
        GameApp::setSettings(settings);
    }
    std::string lastBrowserAddress() {
        // Walks the record from the newest call back, so an earlier browser launch does not hide
        // the latest one.
        for (auto call = host().calls().rbegin(); call != host().calls().rend(); ++call) {
            if (call->method == "launchBrowser") {
                return std::get<std::string>(call->args.at(0));
            }
        }
        return "(none)";
    }
    // Drags the content by `dy` from the button's centre in small steps, then lifts.
    void dragFrom(const std::string& path, float dy) {
        const pk::Point start = pk::TagPath::pressPoint(find(path));
        runner().touchBegan(start);
        step();
        // Ten even moves with a frame after each, so that the scroll view sees a drag and not a
        // jump. With dy = 150 the finger moves 15 per step, and each point is reckoned from the
        // start so no rounding adds up.
        for (int i = 1; i <= 10; ++i) {
            runner().touchMoved({start.x, start.y + dy * i / 10});
            step();
        }
        runner().touchEnded({start.x, start.y + dy});
        // Gives the scroll time to settle before the caller looks at the screen.
        runFor(0.5);
    }
};

TEST_F(OtherLayerTest, EachButtonReachesItsScreen) {
    const std::pair<int, const char*> cases[] = {{asInt(OtherMenuTag::HomeButton), "MainLayer"},
                                                 {asInt(OtherMenuTag::HelpButton), "InquiryLayer"},
                                                 {asInt(OtherMenuTag::InformationButton), "InformationLayer"},
                                                 {asInt(OtherMenuTag::SettingsButton), "SettingLayer"},
                                                 {asInt(OtherMenuTag::BooksButton), "FriendCompLayer"}};
    for (const auto& [tag, screen] : cases) {
        enter();
        // Home is not part of the grid, so its path is written out.
        const std::string path = tag == asInt(OtherMenuTag::HomeButton) ? "63/59" : button(tag);
        ASSERT_TRUE(press(path)) << path;
        EXPECT_EQ(screenName(), screen) << path;
    }
    EXPECT_TRUE(host().callCount("sendView") >= 4);
}

TEST_F(OtherLayerTest, ChatOpensWithGrumbosNameAndTheMakersPagesOpenInTheBrowser) {
    std::unique_ptr<UserModel> user = loadUser();
    user->setUserName("阿宝");
    saveUser(*user);
    setting("facebook_page_id", "777");
    setting("facebook_page_url", "https://facebook.test/maker");
    setting("twitter_app_url", "twitter://user?screen_name=maker");
    setting("twitter_page_url", "https://twitter.test/maker");
    host().settings().installedApps = {"com.facebook.katana"};
    enter();

    ASSERT_TRUE(press(button(asInt(OtherMenuTag::ChatButton))));
    ASSERT_EQ(host().callCount("showChatViewWithSetNewAccountBaseName"), 1u);
    // Chat is the last call made so far, so back() is the one to read.
    EXPECT_EQ(std::get<std::string>(host().calls().back().args.at(0)), "阿宝");

    ASSERT_TRUE(press(button(asInt(OtherMenuTag::FacebookButton))));
    EXPECT_EQ(lastBrowserAddress(), "fb://page/777");
    ASSERT_TRUE(press(button(asInt(OtherMenuTag::TwitterButton))));
    EXPECT_EQ(lastBrowserAddress(), "https://twitter.test/maker");
    EXPECT_EQ(screenName(), "OtherLayer");
}

TEST_F(OtherLayerTest, HoldingStoriesBringsItsFairyAndOpensNothing) {
    enter();
    // 2.1 seconds counts as a long press and the 1.0 below does not. Lifting the finger after a
    // long one must not open the stories as well.
    ASSERT_TRUE(hold(button(asInt(OtherMenuTag::StoriesButton)), 2.1));
    EXPECT_TRUE(admitted(2));
    EXPECT_EQ(screenName(), "OtherLayer");

    // Let go sooner, and it is an ordinary press.
    ASSERT_TRUE(hold(button(asInt(OtherMenuTag::StoriesButton)), 1.0));
    EXPECT_EQ(screenName(), "MangaCompLayer");
}

TEST_F(OtherLayerTest, LongPressesBringTheirFairiesAndTheRestDoNothing) {
    // Enough for the home button's fairy, which asks the most.
    ownFriendForms(13);
    const std::pair<std::string, int> cases[] = {
        {button(50), 12}, {button(52), 27}, {button(53), 28}, {button(55), 29}, {"63/59", 35}};
    for (const auto& [path, fairy] : cases) {
        // A new screen for each round, because an alert left over from the last one would satisfy
        // admitted().
        enter();
        ASSERT_TRUE(hold(path, 2.1)) << path;
        EXPECT_TRUE(admitted(fairy)) << path;
        EXPECT_EQ(screenName(), "OtherLayer") << path;
    }
    // These three buttons have no fairy, yet a long press still uses up the touch: no alert, no
    // new screen and no address opened.
    for (int tag : {asInt(OtherMenuTag::SettingsButton), asInt(OtherMenuTag::FacebookButton),
                    asInt(OtherMenuTag::TwitterButton)}) {
        enter();
        log().clear();
        ASSERT_TRUE(hold(button(tag), 2.1));
        EXPECT_EQ(screenName(), "OtherLayer") << tag;
        EXPECT_EQ(find(std::to_string(asInt(OtherMenuTag::FairyAlert))), nullptr) << tag;
        EXPECT_TRUE(host().openedUrls().empty()) << tag;
    }
}

TEST_F(OtherLayerTest, AFairyTheRuleKeepsOutShowsNoAlert) {
    // Seven forms are too few for fairy 27, which came with thirteen in the case above.
    ownFriendForms(7);
    enter();
    ASSERT_TRUE(hold(button(asInt(OtherMenuTag::ChatButton)), 2.1));
    // A fairy kept out leaves no record at all, not even an unread one.
    EXPECT_EQ(UserFairyModel::findByFairyID(27), nullptr);
    EXPECT_EQ(find(std::to_string(asInt(OtherMenuTag::FairyAlert))), nullptr);
}

TEST_F(OtherLayerTest, AScrollStartedOnAButtonPressesNothing) {
    enter();
    // Help would change the screen if the lift at the end of the drag still counted as a press.
    dragFrom(button(asInt(OtherMenuTag::HelpButton)), 150);
    EXPECT_EQ(screenName(), "OtherLayer");
    EXPECT_FALSE(host().webViewUrl().has_value());

    // Once the scroll is over, the next press works.
    runFor(0.3);
    ASSERT_TRUE(press(button(asInt(OtherMenuTag::SettingsButton))));
    EXPECT_EQ(screenName(), "SettingLayer");
}

TEST_F(OtherLayerTest, TheSecretButtonWaitsAtTheBottom) {
    enter();
    const std::string secret = button(asInt(OtherMenuTag::SecretButton));
    // Below the window until the grid is scrolled to its end.
    (void)press(secret);
    // The result of that press is dropped on purpose, since it does not matter whether the touch
    // could be delivered, just that no fairy came of it.
    EXPECT_FALSE(admitted(Fairies::kSecret));
    // Offset zero lines up the bottom of the content with the bottom of the window, where this
    // button lies.
    find<pk::ScrollView>(std::to_string(asInt(OtherMenuTag::ScrollView)))->setContentOffset({0, 0});
    step();
    ASSERT_TRUE(press(secret));
    EXPECT_TRUE(admitted(Fairies::kSecret));
}

TEST_F(OtherLayerTest, TheBannerRecordsThePromotionTimeOnlyOnline) {
    enter();
    EXPECT_FALSE(host().bannerShown());
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    ASSERT_TRUE(press("64/65"));
    // Zero means that no time was recorded; the promotion is not opened either, so the two stay in
    // agreement.
    EXPECT_EQ(GameApp::getAppliPromotionOpenTime(), 0);
    EXPECT_EQ(host().callCount("showAppliPromotion"), 0u);

    host().settings().network = host::DesktopHostSettings::Network::Online;
    ASSERT_TRUE(press("64/65"));
    // The time is kept as a 32-bit number, so the clock is cut down the same way before comparing.
    EXPECT_EQ(GameApp::getAppliPromotionOpenTime(), static_cast<std::int32_t>(pk::Clock::now()));
    EXPECT_EQ(host().callCount("showAppliPromotion"), 1u);
    GameApp::fairyAppearanceDecision();
}

TEST_F(OtherLayerTest, NewBadgesMarkUnreadStoriesAndBooks) {
    enter();
    // Seeding unlocks story 1, unread.
    EXPECT_NE(find(button(asInt(OtherMenuTag::StoriesButton)) + "/1"), nullptr);
    EXPECT_EQ(find(button(asInt(OtherMenuTag::BooksButton)) + "/1"), nullptr);

    std::unique_ptr<UserStoryModel> story = UserStoryModel::findByStoryID(1);
    ASSERT_NE(story, nullptr);
    story->setReadFlag(true);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*story);
    // An unread fairy is enough to mark the books button, even though that button opens the friend
    // book first.
    UserFairyModel::addFairy(1, false);
    // Entered again, since the first screen was built before the store changed.
    enter();
    EXPECT_EQ(find(button(asInt(OtherMenuTag::StoriesButton)) + "/1"), nullptr);
    EXPECT_NE(find(button(asInt(OtherMenuTag::BooksButton)) + "/1"), nullptr);
}

} // namespace
