/*
 * Covers the share screen shown after a run: its scores, the Twitter, Facebook and LINE buttons,
 * and the ways on to a replay or back to the top. A share tap turns the three buttons off, takes a
 * screenshot, and in a later step either asks for a login or opens the send form. The host holds
 * each social request until the test answers it, so login and send are settled one after the
 * other. The tests also check which fairies a share or an empty heart strip brings.
 */
#include "game/jump/SNSLayer.h"

#include "game/app/GameApp.h"
#include "game/care/Fairies.h"
#include "game/care/ShowFairyAlert.h"
#include "support/JumpScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Request = host::DesktopHost::SocialRequest;
using Outcome = host::DesktopHost::SocialOutcome;

class SNSLayerTest : public pk::test::JumpScreenHarness {
protected:
    void showShare(int distance = 1234, int runCoins = 25) {
        show(SNSLayer::scene(distance, runCoins));
        // Opening the screen may call the host too. Clearing here lets the counts in the tests
        // start from the first tap.
        host().clearCalls();
    }
    ::testing::AssertionResult hostAnswers(Request request, Outcome outcome) {
        if (!host().answerSocial(request, outcome))
            return ::testing::AssertionFailure() << "no such request waits";
        // The follow-up of an answer, a dialog or the next request, appears only after deferred
        // frames.
        runFor(kDeferredSeconds);
        return ::testing::AssertionSuccess();
    }
    // Taps a share button and lets its screenshot and show step run.
    ::testing::AssertionResult share(const char* path) {
        // A tap that fails is passed on as it is, so the test reports the press and not a missing
        // dialog later.
        if (auto result = press(path); !result)
            return result;
        runFor(kDeferredSeconds);
        return ::testing::AssertionSuccess();
    }
    // The three buttons are switched together, so one that stays off makes this false.
    bool shareItemsEnabled() { return enabled("16/17") && enabled("16/18") && enabled("16/19"); }
};

TEST_F(SNSLayerTest, TheScoresWithThousandsSeparators) {
    struct Case {
        int distance;
        int best;
        const char* distanceText;
        const char* bestText;
    };
    // 999 is the last number without a separator and 1000 the first with one; 1234567 needs two. A
    // best score of 0 is still printed as 0.
    for (const Case& c : {Case{999, 0, "999", "best score 0"}, Case{1000, 999, "1,000", "best score 999"},
                          Case{1234567, 20000, "1,234,567", "best score 20,000"}}) {
        setPlayer({.highScore = c.best});
        show(SNSLayer::scene(c.distance, 35));
        EXPECT_EQ(textOf("21"), c.distanceText);
        EXPECT_EQ(textOf("22"), c.bestText);
        EXPECT_EQ(textOf("20"), "score");
        EXPECT_EQ(textOf("24"), "35");
        EXPECT_EQ(find("5555")->getPosition(), (pk::Point{0, 5}));
    }
}

TEST_F(SNSLayerTest, ATweetLogsInSharesTheScreenshotAndBringsTheFairy) {
    ownFriendForms(5);
    showShare();
    // The buttons are off from the tap until the show step has run.
    screen<SNSLayer>()->twitterButtonAction(nullptr);
    // The action is called without share(), whose deferred frames would have turned the buttons on
    // again before this check.
    EXPECT_FALSE(enabled("16/17") || enabled("16/18") || enabled("16/19"));
    EXPECT_TRUE(screen<SNSLayer>()->isScreenShotPending());
    runFor(kDeferredSeconds);
    EXPECT_TRUE(std::filesystem::exists(GameApp::getScreenShotPath()));
    EXPECT_TRUE(shareItemsEnabled());
    ASSERT_TRUE(hostAnswers(Request::TwitterLogin, Outcome::Success));
    EXPECT_EQ(screen<SNSLayer>()->getTwitterUserName(), "Grumbo");
    EXPECT_EQ(host().lastSharedImage(), GameApp::getScreenShotPath());
    // The login alone must not bring the fairy; only a tweet that was really sent does.
    EXPECT_FALSE(fairyMet(Fairies::kShareTweet));
    ASSERT_TRUE(hostAnswers(Request::TwitterSend, Outcome::Success));
    EXPECT_EQ(dialogMessage(0), "Twitter|发信完成。");
    EXPECT_TRUE(fairyMet(Fairies::kShareTweet));
    EXPECT_NE(find("30/1"), nullptr);
    // The extra tenth of a second carries the frames past the end of the alert, which then removes
    // its node.
    runFor(ShowFairyAlert::kAlertSeconds + 0.1);
    EXPECT_EQ(find("30"), nullptr);
}

TEST_F(SNSLayerTest, WithAnExistingLoginTheFormsOpenAtOnce) {
    setPlayer({.highScore = 777});
    host().settings().twitterLoggedIn = true;
    host().settings().facebookLoggedIn = true;
    showShare(100);
    ASSERT_TRUE(share("16/17"));
    EXPECT_EQ(host().callCount("twitterLogin"), 0u);
    // The tweet stays unanswered on purpose, so the next list shows both requests in the order of
    // the taps.
    EXPECT_EQ(host().pendingSocial(), (std::vector<Request>{Request::TwitterSend}));
    ASSERT_TRUE(share("16/18"));
    EXPECT_EQ(host().callCount("facebookLogin"), 0u);
    // An existing Facebook login sends the best score as well; 777 is the stored best, not the
    // distance 100 of this run.
    EXPECT_EQ(host().facebookScore(), 777);
    EXPECT_EQ(host().pendingSocial(), (std::vector<Request>{Request::TwitterSend, Request::FacebookSend}));
    EXPECT_TRUE(shareItemsEnabled());
}

TEST_F(SNSLayerTest, AFacebookLoginSendsTheBestScoreBeforeTheForm) {
    setPlayer({.highScore = 5000});
    showShare(1234);
    ASSERT_TRUE(share("16/18"));
    ASSERT_TRUE(hostAnswers(Request::FacebookLogin, Outcome::Success));
    EXPECT_EQ(host().facebookScore(), 5000);
    EXPECT_EQ(screen<SNSLayer>()->getFacebookUserName(), "Grumbo");
    const auto& calls = host().calls();
    // Gives the index of the first call to a method, or the size of the list when there is none. A
    // score that was never sent therefore cannot count as earlier than the form.
    auto position = [&](const char* method) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].method == method)
                return i;
        }
        return calls.size();
    };
    EXPECT_LT(position("fbScoreSend"), position("showSNSSendFormDialogModeFacebook"));
    ASSERT_TRUE(hostAnswers(Request::FacebookSend, Outcome::Success));
    EXPECT_EQ(dialogMessage(0), "Facebook|发信完成。");
}

TEST_F(SNSLayerTest, EveryFailureSaysSo) {
    struct Case {
        const char* button;
        Request login;
        Request send;
        Outcome sendOutcome;
        const char* loginCancelled;
        const char* sendFailed;
    };
    // Each button is shared three times. The first login is cancelled, the second succeeds but its
    // send fails, and the third finds that login still valid and goes straight to the form. Every
    // dialog is answered before the next share, so the last check can ask for none at all.
    for (const Case& c : {Case{"16/17", Request::TwitterLogin, Request::TwitterSend, Outcome::Failure,
                               "Twitter|登陆失败", "Twitter|发信失败"},
                          Case{"16/18", Request::FacebookLogin, Request::FacebookSend, Outcome::Failure,
                               "Facebook|登陆失败", "Facebook|发信失败"}}) {
        showShare();
        ASSERT_TRUE(share(c.button));
        ASSERT_TRUE(hostAnswers(c.login, Outcome::Cancel));
        EXPECT_EQ(dialogMessage(0), c.loginCancelled);
        ASSERT_TRUE(answerDialog(0, 0));
        ASSERT_TRUE(share(c.button));
        ASSERT_TRUE(hostAnswers(c.login, Outcome::Success));
        ASSERT_TRUE(hostAnswers(c.send, c.sendOutcome));
        EXPECT_EQ(dialogMessage(0), c.sendFailed);
        ASSERT_TRUE(answerDialog(0, 0));
        // A share the player cancels ends quietly.
        ASSERT_TRUE(share(c.button));
        ASSERT_TRUE(hostAnswers(c.send, Outcome::Cancel));
        EXPECT_TRUE(host().pendingDialogs().empty());
    }
}

TEST_F(SNSLayerTest, OfflineNothingIsAsked) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    showShare();
    for (const char* button : {"16/17", "16/18"}) {
        ASSERT_TRUE(share(button));
        EXPECT_EQ(dialogMessage(0), "Offline|网络连接不上哦") << button;
        EXPECT_EQ(dialogButtons(0), (std::vector<std::string>{"Close"})) << button;
        // Both buttons use dialog number 0, so it must be closed before the second round reads its
        // own message.
        ASSERT_TRUE(answerDialog(0, 0));
    }
    EXPECT_TRUE(host().pendingSocial().empty());
    EXPECT_TRUE(shareItemsEnabled());
}

TEST_F(SNSLayerTest, LineGetsTheScreenshotWhenItIsThere) {
    ownFriendForms(4);
    showShare();
    ASSERT_TRUE(share("16/19"));
    // Without the app nothing is launched, yet the fairy comes: for LINE the tap is enough,
    // whereas a tweet has to be sent first.
    EXPECT_EQ(dialogMessage(SNSLayer::kDialogLineMissing), "|LINE下载失败！");
    EXPECT_EQ(host().callCount("launchLineApp"), 0u);
    EXPECT_TRUE(fairyMet(Fairies::kShareLine));
    ASSERT_TRUE(answerDialog(SNSLayer::kDialogLineMissing, 0));

    host().settings().installedApps = {"jp.naver.line.android"};
    ASSERT_TRUE(share("16/19"));
    ASSERT_EQ(host().callCount("launchLineApp"), 1u);
    // The launch must be the last host call of the share, after the screenshot. Its two arguments
    // are the app's address and the picture's path.
    const auto& call = host().calls().back();
    EXPECT_EQ(std::get<std::string>(call.args[0]), "line://");
    EXPECT_EQ(std::get<std::string>(call.args[1]), GameApp::getScreenShotPath());
    EXPECT_TRUE(host().pendingDialogs().empty());
    EXPECT_TRUE(shareItemsEnabled());
}

TEST_F(SNSLayerTest, ReplayNeedsAHeart) {
    ownFriendForms(4);
    // Ten seconds earn no heart, so the count is still zero when the screen opens.
    setPlayer({.hearts = 0, .periodAgo = 10});
    showShare();
    // No hearts left: the heart fairy comes, silently.
    EXPECT_TRUE(fairyMet(Fairies::kShareNoHearts));
    EXPECT_EQ(find("30"), nullptr);
    ASSERT_TRUE(press("14/15"));
    EXPECT_EQ(dialogMessage(0), "No Life|红心不足的话，是不能玩游戏的哦");
    // The frame gives a wrongly started change of screen time to happen.
    step();
    EXPECT_EQ(screenName(), "SNSLayer");
    ASSERT_TRUE(answerDialog(0, 0));

    // The record changes while the same screen stays open, so the replay tap must read the stored
    // hearts again instead of a count kept from the opening.
    setPlayer({.hearts = 1});
    ASSERT_TRUE(press("14/15"));
    step();
    EXPECT_EQ(screenName(), "RankingLayer");
}

TEST_F(SNSLayerTest, BackGoesToTheTop) {
    setPlayer({.hearts = 3});
    showShare();
    // Counterpart of the test above: with full hearts the heart fairy stays away.
    EXPECT_FALSE(fairyMet(Fairies::kShareNoHearts));
    ASSERT_TRUE(press("11/12"));
    step();
    EXPECT_EQ(screenName(), "GameTopLayer");
}

} // namespace
