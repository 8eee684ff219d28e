/*
 * Covers the friends' ranking screen: the Facebook login and the sorted table it leads to, and the
 * play button that pays one heart for a run. Social requests wait at the host until hostAnswers
 * settles them, so a test steps through the chain login, score, friends one answer at a time.
 * Tapping 999/999 asks for the login, and 13/15 starts a run. Play changes the stored record first
 * and opens GameLayer on a following frame, which is why the tests read the record before they
 * call step.
 */
#include "game/jump/RankingLayer.h"

#include "engine/scene/Label.h"
#include "engine/ui/TableViewCell.h"
#include "game/jump/JumpTags.h"
#include "game/store/SQLiteWrapper.h"
#include "support/FailingDisk.h"
#include "support/JumpScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using Request = host::DesktopHost::SocialRequest;
using Outcome = host::DesktopHost::SocialOutcome;

// The best score stands in the middle and two friends share 120, so neither the host's own order
// nor a sort that swaps equal scores gives the expected rows.
constexpr const char* kFriends = R"({"data":[{"score":120,"user":{"id":"1","name":"阿福"}},)"
                                 R"({"score":980,"user":{"id":"2","name":"小美"}},)"
                                 R"({"score":120,"user":{"id":"3","name":"大壮"}}]})";

class RankingLayerTest : public pk::test::JumpScreenHarness {
protected:
    RankingLayer* ranking() { return screen<RankingLayer>(); }
    // Lets the host's answer arrive and the screen's deferred steps run.
    ::testing::AssertionResult hostAnswers(Request request, Outcome outcome) {
        // With no matching request the helper fails at once, which tells a request never sent
        // apart from an answer handled wrongly.
        if (!host().answerSocial(request, outcome))
            return ::testing::AssertionFailure() << "no such request waits";
        runFor(kDeferredSeconds);
        return ::testing::AssertionSuccess();
    }
    // A missing row or label reads as an empty string, so the expectation fails instead of
    // crashing. The table itself must exist, so callers check getRankingTable first.
    std::string cellText(unsigned row, int tag) {
        pk::TableViewCell* cell = ranking()->getRankingTable()->cellAtIndex(row);
        auto* label = cell ? dynamic_cast<pk::Label*>(cell->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "";
    }
};

TEST_F(RankingLayerTest, ALoginFromTheScreenSendsTheBestAndShowsTheSortedFriends) {
    setPlayer({.highScore = 4321});
    host().settings().facebookFriendsJson = kFriends;
    show(RankingLayer::scene());
    EXPECT_EQ(host().callCount("sendView"), 1u);
    // Without a login, opening the screen asks the host for nothing; the request comes from the
    // tap.
    EXPECT_TRUE(host().pendingSocial().empty());
    ASSERT_TRUE(press("999/999"));
    // The tap only schedules the login. These frames send it, and before them hostAnswers would
    // find nothing waiting.
    runFor(kDeferredSeconds);
    EXPECT_TRUE(ranking()->isIndicatorShown());
    ASSERT_TRUE(hostAnswers(Request::FacebookLogin, Outcome::Success));
    // A successful login sends the stored best score and also asks for the friends, so the second
    // answer needs no further tap.
    EXPECT_EQ(host().facebookScore(), 4321);
    ASSERT_TRUE(hostAnswers(Request::FacebookFriends, Outcome::Success));

    EXPECT_FALSE(ranking()->isIndicatorShown());
    EXPECT_EQ(find("999"), nullptr);
    ASSERT_NE(ranking()->getRankingTable(), nullptr);
    EXPECT_EQ(ranking()->getRankingTable()->numberOfCells(), 3u);
    EXPECT_EQ(cellText(0, asInt(RankingCellTag::Name)), "小美");
    EXPECT_EQ(cellText(0, asInt(RankingCellTag::Score)), "980");
    // Equal scores keep the host's order.
    EXPECT_EQ(cellText(1, asInt(RankingCellTag::Name)), "阿福");
    EXPECT_EQ(cellText(2, asInt(RankingCellTag::Name)), "大壮");
}

TEST_F(RankingLayerTest, AnExistingLoginFetchesTheRankingAtOnce) {
    host().settings().facebookLoggedIn = true;
    // An empty list is still an answer: the table must exist with zero rows, unlike the missing
    // table of a ranking that was never fetched.
    host().settings().facebookFriendsJson = R"({"data":[]})";
    show(RankingLayer::scene());
    // The indicator is already up before the first deferred frame, and no login button is built
    // for a player who is logged in.
    EXPECT_TRUE(ranking()->isIndicatorShown());
    EXPECT_EQ(find("999"), nullptr);
    runFor(kDeferredSeconds);
    ASSERT_TRUE(hostAnswers(Request::FacebookFriends, Outcome::Success));
    EXPECT_FALSE(ranking()->isIndicatorShown());
    ASSERT_NE(ranking()->getRankingTable(), nullptr);
    EXPECT_EQ(ranking()->getRankingTable()->numberOfCells(), 0u);

    // The Facebook button is gone; were it tapped now, it would ask nothing.
    host().clearCalls();
    ranking()->facebookButtonAction(nullptr);
    runFor(kDeferredSeconds);
    EXPECT_EQ(host().callCount("facebookLogin"), 0u);
    EXPECT_FALSE(ranking()->isIndicatorShown());
}

TEST_F(RankingLayerTest, ACancelledLoginLogsOutAndKeepsTheButton) {
    show(RankingLayer::scene());
    ASSERT_TRUE(press("999/999"));
    runFor(kDeferredSeconds);
    ASSERT_TRUE(hostAnswers(Request::FacebookLogin, Outcome::Cancel));
    // Cancelling logs out and leaves the button in place, so the player can try the login again.
    EXPECT_EQ(host().callCount("facebookLogout"), 1u);
    EXPECT_FALSE(ranking()->isIndicatorShown());
    EXPECT_NE(find("999/999"), nullptr);
}

TEST_F(RankingLayerTest, ARequestErrorKeepsTheTable) {
    host().settings().facebookLoggedIn = true;
    host().settings().facebookFriendsJson = kFriends;
    show(RankingLayer::scene());
    runFor(kDeferredSeconds);
    ASSERT_TRUE(hostAnswers(Request::FacebookFriends, Outcome::Success));
    // With the button gone, the login callback is called directly to start another fetch. Its
    // failure must hide the indicator and leave the three old rows.
    ranking()->onFBLoginSuccess("Grumbo");
    ASSERT_TRUE(hostAnswers(Request::FacebookFriends, Outcome::Failure));
    EXPECT_FALSE(ranking()->isIndicatorShown());
    EXPECT_EQ(ranking()->getRankingTable()->numberOfCells(), 3u);
    // A second answer replaces the ranking instead of adding to it.
    ranking()->onFBLoginSuccess("Grumbo");
    ASSERT_TRUE(hostAnswers(Request::FacebookFriends, Outcome::Success));
    EXPECT_EQ(ranking()->getRankingTable()->numberOfCells(), 3u);
}

TEST_F(RankingLayerTest, OfflineTheButtonOnlySaysSo) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    show(RankingLayer::scene());
    ASSERT_TRUE(press("999/999"));
    runFor(kDeferredSeconds);
    EXPECT_EQ(dialogMessage(0), "Offline|网络连接不上哦");
    EXPECT_EQ(dialogButtons(0), (std::vector<std::string>{"Cancel"}));
    // The dialog ends the attempt: no request waits at the host, and no indicator is left turning
    // for an answer that cannot come.
    EXPECT_TRUE(host().pendingSocial().empty());
    EXPECT_FALSE(ranking()->isIndicatorShown());
}

TEST_F(RankingLayerTest, PlayTakesOneHeart) {
    struct Case {
        int hearts;
        int tutorial;
        int heartsLeft;
        std::int64_t periodAgo; // after the tap
        int tutorialAfter;
    };
    // From three hearts no period was running, so play starts one now (age 0). From two hearts the
    // running period keeps its start 100 seconds ago; a restart would cost the player the time
    // already waited. Tutorial 600 moves on to 650, while 1000 stays.
    for (const Case& c : {Case{3, 600, 2, 0, 650}, Case{2, 1000, 1, 100, 1000}}) {
        setPlayer({.hearts = c.hearts, .periodAgo = 100, .tutorial = c.tutorial, .playCount = 1});
        show(RankingLayer::scene());
        ASSERT_TRUE(press("13/15"));
        // Off at once: a second tap before the run opens takes nothing more.
        EXPECT_FALSE(press("13/15"));
        std::unique_ptr<UserModel> user = loadUser();
        EXPECT_EQ(user->getHeartCount(), c.heartsLeft) << c.hearts;
        EXPECT_EQ(user->getLastPlayTime(), now() - c.periodAgo) << c.hearts;
        EXPECT_EQ(user->getPlayCount(), 2) << c.hearts;
        EXPECT_EQ(user->getTutorial(), c.tutorialAfter) << c.hearts;
        step();
        EXPECT_EQ(screenName(), "GameLayer") << c.hearts;
    }
}

TEST_F(RankingLayerTest, AHeartTheDiskRefusesStartsNoRun) {
    pk::test::FailingDisk disk;
    // The store is closed after the failing disk is set up and before the player is written, so
    // the test's writes go through a connection opened on that disk.
    SQLiteWrapper::sharedInstance()->close();
    setPlayer({.hearts = 2, .periodAgo = 100, .tutorial = 1000, .playCount = 1});
    show(RankingLayer::scene());
    disk.fill();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(press("13/15"));
    // This frame would open the run if one had been started, so staying on RankingLayer shows that
    // the refused write stopped it.
    step();
    testing::internal::GetCapturedStdout();
    disk.mend();
    EXPECT_EQ(screenName(), "RankingLayer");
    EXPECT_EQ(loadUser()->getHeartCount(), 2);
    EXPECT_EQ(loadUser()->getPlayCount(), 1);
    // The button works again once the disk does.
    ASSERT_TRUE(press("13/15"));
    EXPECT_EQ(loadUser()->getHeartCount(), 1);
}

TEST_F(RankingLayerTest, PlayCountsTheHeartsDueBeforeTakingOne) {
    // Stored long ago with few hearts: the refill comes first, then the run takes one of three.
    for (int hearts : {0, 1}) {
        // Ten hours are 36000 seconds, or 120 periods, but the refill stops at three. One heart is
        // then taken from a full set, which leaves two and starts the period at now.
        setPlayer({.hearts = hearts, .periodAgo = 10 * 3600});
        show(RankingLayer::scene());
        ASSERT_TRUE(press("13/15"));
        std::unique_ptr<UserModel> user = loadUser();
        EXPECT_EQ(user->getHeartCount(), 2) << hearts;
        EXPECT_EQ(user->getLastPlayTime(), now()) << hearts;
        step();
        EXPECT_EQ(screenName(), "GameLayer") << hearts;
    }
}

TEST_F(RankingLayerTest, PlayWithoutAHeartTakesNoneAndStays) {
    // Ten seconds earn no heart, so none is due before the tap.
    setPlayer({.hearts = 0, .periodAgo = 10});
    show(RankingLayer::scene());
    ASSERT_TRUE(press("13/15"));
    EXPECT_TRUE(dialogOpen(RankingLayer::kDialogNoHeart));
    EXPECT_EQ(loadUser()->getHeartCount(), 0);
    EXPECT_EQ(loadUser()->getPlayCount(), 0);
    // Answering the dialog must turn the play button on again, or the player could not try later
    // without leaving the screen.
    ASSERT_TRUE(answerDialog(RankingLayer::kDialogNoHeart, 0));
    EXPECT_TRUE(enabled("13/15"));
    EXPECT_EQ(screenName(), "RankingLayer");
}

TEST_F(RankingLayerTest, BackGoesToTheTop) {
    show(RankingLayer::scene());
    ASSERT_TRUE(press("13/14"));
    step();
    EXPECT_EQ(screenName(), "GameTopLayer");
}

} // namespace
