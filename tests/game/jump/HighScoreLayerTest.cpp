/*
 * Opens the new best screen with a distance and the run's coins, then follows its buttons to a
 * tweet, a coin purchase, the share screen or the top. A tweet passes through several deferred
 * stages: the screenshot is saved, a login is requested if there is none, and then the form opens.
 * The host keeps social requests waiting until a test answers them, so the state between two
 * stages can be checked.
 */
#include "game/jump/HighScoreLayer.h"

#include "engine/io/NotificationCenter.h"
#include "game/app/GameApp.h"
#include "game/bridge/InAppBilling.h"
#include "support/JumpScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using Request = host::DesktopHost::SocialRequest;
using Outcome = host::DesktopHost::SocialOutcome;

class HighScoreLayerTest : public pk::test::JumpScreenHarness {
protected:
    HighScoreLayer* layer() { return screen<HighScoreLayer>(); }
    ::testing::AssertionResult hostAnswers(Request request, Outcome outcome) {
        // Fails when no such request is waiting, so a stage that was never reached shows up here
        // and not in a later check.
        if (!host().answerSocial(request, outcome))
            return ::testing::AssertionFailure() << "no such request waits";
        // Runs the deferred handling of the answer, so callers can check its effect straight away.
        runFor(kDeferredSeconds);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HighScoreLayerTest, TheNewBestAndTheRunsCoins) {
    setPlayer({.coin = 321, .highScore = 12345});
    // The screen gets the run's 40 coins as an argument, while the 321 held come from the stored
    // record; the two labels must not be mixed up.
    show(HighScoreLayer::scene(12345, 40));
    EXPECT_EQ(host().callCount("sendView"), 1u);
    EXPECT_EQ(textOf("22"), "12,345");
    EXPECT_EQ(textOf("24"), "40");
    EXPECT_EQ(textOf("16"), "321");
}

TEST_F(HighScoreLayerTest, ATweetWaitsForTheScreenshotThenLogsInAndOpensTheForm) {
    show(HighScoreLayer::scene(500, 5));
    layer()->twitterButtonAction(nullptr);
    EXPECT_TRUE(layer()->isScreenShotPending());
    runFor(kDeferredSeconds);
    EXPECT_FALSE(layer()->isScreenShotPending());
    // Just the login waits at this point; the form is not requested until the login has succeeded.
    ASSERT_EQ(host().pendingSocial(), (std::vector<Request>{Request::TwitterLogin}));
    ASSERT_TRUE(hostAnswers(Request::TwitterLogin, Outcome::Success));
    EXPECT_EQ(host().lastSharedImage(), GameApp::getScreenShotPath());
    EXPECT_TRUE(layer()->isIndicatorShown());
    ASSERT_TRUE(hostAnswers(Request::TwitterSend, Outcome::Success));
    EXPECT_FALSE(layer()->isIndicatorShown());
}

TEST_F(HighScoreLayerTest, AShowStepThatFindsTheScreenshotPendingWaitsForTheReport) {
    show(HighScoreLayer::scene(500, 5));
    layer()->twitterButtonAction(nullptr);
    // The save is held back: the show step must not go on without it.
    pk::NotificationCenter::sharedNotificationCenter()->removeObserver(layer(),
                                                                       GameApp::kSaveScreenShotDidFinished);
    // The show step comes up in this time, finds the screenshot still pending and must send no
    // request.
    runFor(kDeferredSeconds);
    EXPECT_TRUE(host().pendingSocial().empty());
    // Called by hand in place of the notification that was cut off; this report is what takes up
    // the waiting tweet.
    layer()->saveScreenShotDidFinishedHandler();
    EXPECT_EQ(host().pendingSocial(), (std::vector<Request>{Request::TwitterLogin}));
}

TEST_F(HighScoreLayerTest, WithATwitterLoginTheFormOpensAtOnceAndEveryOutcomeFreesTheScreen) {
    host().settings().twitterLoggedIn = true;
    show(HighScoreLayer::scene(500, 5));
    // Both outcomes run on the same screen, so the second press works only if the failure before
    // it has freed the button and the indicator.
    for (Outcome outcome : {Outcome::Failure, Outcome::Cancel}) {
        ASSERT_TRUE(press("18/20"));
        runFor(kDeferredSeconds);
        EXPECT_EQ(host().callCount("twitterLogin"), 0u);
        EXPECT_TRUE(layer()->isIndicatorShown());
        ASSERT_TRUE(hostAnswers(Request::TwitterSend, outcome));
        EXPECT_FALSE(layer()->isIndicatorShown());
    }
}

TEST_F(HighScoreLayerTest, OfflineTheTweetOnlySaysSo) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    show(HighScoreLayer::scene(500, 5));
    ASSERT_TRUE(press("18/20"));
    runFor(kDeferredSeconds);
    EXPECT_EQ(dialogMessage(0), "Offline|网络连接不上哦");
    EXPECT_EQ(dialogButtons(0), (std::vector<std::string>{"Close"}));
    // The connection is checked before anything goes to the host, so no request is left waiting
    // behind the dialog.
    EXPECT_TRUE(host().pendingSocial().empty());
}

TEST_F(HighScoreLayerTest, BoughtCoinsAreCreditedOnceAndShown) {
    setPlayer({.coin = 20});
    show(HighScoreLayer::scene(500, 5));
    ASSERT_TRUE(press("14/15"));
    ASSERT_TRUE(answerDialog(HighScoreLayer::kDialogBuyCoins, 2));
    ASSERT_TRUE(host().completePurchase(true));
    runFor(kDeferredSeconds);
    // 20 + 500 = 520 in the record and on the label; a second credit would show as 1020.
    EXPECT_EQ(loadUser()->getCoin(), 520);
    EXPECT_EQ(textOf("16"), "520");
    EXPECT_EQ(dialogMessage(0), "购买金币|500金币购买成功。" + InAppBilling::getItemID(ITEM_COIN_500));
}

TEST_F(HighScoreLayerTest, CloseGoesToTheShareScreenWithTheRun) {
    show(HighScoreLayer::scene(2500, 15));
    ASSERT_TRUE(press("18/19"));
    // The press only asks for the change of screen; after this step the share screen can be read.
    step();
    EXPECT_EQ(screenName(), "SNSLayer");
    EXPECT_EQ(textOf("21"), "2,500");
    EXPECT_EQ(textOf("24"), "15");
}

TEST_F(HighScoreLayerTest, BackGoesToTheTop) {
    show(HighScoreLayer::scene(2500, 15));
    ASSERT_TRUE(press("11/12"));
    step();
    EXPECT_EQ(screenName(), "GameTopLayer");
}

} // namespace
