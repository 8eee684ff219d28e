/*
 * Drives DesktopHost through the same bridge calls the game makes. The fixture installs the host
 * with HostBridge::setHost, so a call such as NativeAlertView::show lands in it, and dialogs,
 * purchases and social requests wait there in pending lists. A test then plays the player by
 * answering them. The resulting callback goes through pk::MainQueue, so nothing reaches the
 * delegate before runPending is called. The recorder keeps callbacks as lines of text, and take()
 * hands them over and empties the list, which lets one test check several rounds.
 */
#include "host/DesktopHost.h"

#include "engine/base/LogCapture.h"
#include "engine/base/MainQueue.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/GoogleAnalyticsUtil.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/LobiSDK.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "support/BridgeRecorder.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace host {
namespace {

using Lines = std::vector<std::string>;

using Recorder = pk::test::BridgeRecorder;

// Gives each test its own host and recorder, and resets the static bridge state that would
// otherwise carry over into the next test.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the program start, so no real browser opens. The argument lists are kept for
        // checking, and true reports that the start worked.
        host.setLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        HostBridge::setHost(&host);
        SNSSystemUtil::setScreenShotPathSource([] { return std::string("/w/screenshot.png"); });
    }
    void TearDown() override {
        // Queued callbacks have to run while the host and the recorder still exist, so this comes
        // before the host is detached and the delegates are cleared.
        pk::MainQueue::shared().runPending();
        HostBridge::setHost(nullptr);
        // The bridge classes hold their delegates statically. A pointer left behind would dangle
        // once the fixture and its recorder are destroyed.
        NativeAlertView::forgetDelegate(NativeAlertView::delegate());
        InAppBilling::setDelegate(nullptr);
        CustomeWebUtil::forgetDelegate(CustomeWebUtil::delegate());
        SNSSystemUtil::sharedUtil()->setDelegate(nullptr);
        SNSSystemUtil::setScreenShotPathSource(nullptr);
    }

    DesktopHost host;
    Recorder recorder;
    // One argument list for each program start, with the program name first.
    std::vector<std::vector<std::string>> launched;
};

TEST_F(DesktopHostTest, DialogWaitsForAnAnswerThatReachesTheStoredDelegate) {
    int changes = 0;
    // Counts changes to the dialog list: one when the dialog is shown and one when it is answered.
    // The three refused answers add nothing, so the total below is 2.
    host.setDialogObserver([&] { ++changes; });
    // The cancel title becomes button 0. The other titles are split at the comma and trimmed, so
    // "Twitter , LINE" gives button 1 "Twitter" and button 2 "LINE".
    NativeAlertView::show("分享", "选择", 7, &recorder, "Close", "Twitter , LINE");
    ASSERT_EQ(host.pendingDialogs().size(), 1u);
    // Read this reference only before the dialog is answered, since a successful answer takes the
    // dialog off the list.
    const DesktopHost::Dialog& dialog = host.pendingDialogs()[0];
    EXPECT_EQ(dialog.tag, 7);
    EXPECT_EQ(dialog.title, "分享");
    EXPECT_EQ(dialog.message, "选择");
    EXPECT_EQ(dialog.buttons, (Lines{"Close", "Twitter", "LINE"}));

    EXPECT_FALSE(host.answerDialog(7, 3)); // no fourth button
    EXPECT_FALSE(host.answerDialog(7, -1));
    EXPECT_FALSE(host.answerDialog(8, 0)); // no such dialog
    EXPECT_TRUE(host.answerDialog(7, 2));
    EXPECT_TRUE(recorder.calls.empty()) << "answers run on the game's thread";
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(recorder.take(), Lines{"dialog 7 2"});
    EXPECT_TRUE(host.pendingDialogs().empty());
    EXPECT_EQ(changes, 2);

    // A dialog shown later takes the earlier one's answers; a cancel-only dialog has one button.
    Recorder later;
    NativeAlertView::show("a", "b", 1, &recorder, "OK", "Yes");
    NativeAlertView::show("c", "d", 2, &later, "OK", nullptr);
    EXPECT_EQ(host.pendingDialogs()[1].buttons, Lines{"OK"});
    // Dialog 1 was shown with recorder, but the second show replaced the one stored delegate, so
    // the answer goes to later, still under tag 1.
    EXPECT_TRUE(host.answerDialog(1, 1));
    pk::MainQueue::shared().runPending();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(later.take(), Lines{"dialog 1 1"});
}

TEST_F(DesktopHostTest, PurchaseEndsAsThePlayerChooses) {
    InAppBilling::setDelegate(&recorder);
    // With no purchase pending there is nothing to complete, and the call says so.
    EXPECT_FALSE(host.completePurchase(true));
    InAppBilling::purchaseForItemID(ITEM_COIN_1000);
    // The product id is chosen when the purchase is requested. The first purchase therefore keeps
    // its release id, and the second gets the test id.
    host.settings().debugBuild = true;
    InAppBilling::purchaseForItemID(ITEM_COIN_100);
    EXPECT_EQ(host.pendingPurchases(),
              (Lines{"jp.tk.zel.pebblekin.1000coin", "jp.tk.zel.grumbo.coin100.test"}));
    // Completions take the oldest purchase first: true ends the 1000-coin purchase with success,
    // false cancels the 100-coin one. The cancel callback carries no id.
    EXPECT_TRUE(host.completePurchase(true));
    EXPECT_TRUE(host.completePurchase(false));
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(recorder.take(), (Lines{"success jp.tk.zel.pebblekin.1000coin", "cancel"}));
    EXPECT_TRUE(host.pendingPurchases().empty());
}

TEST_F(DesktopHostTest, WebViewButtonsReportUntilHomeClosesIt) {
    CustomeWebUtil::showWebView("https://example.org/info", &recorder);
    EXPECT_EQ(host.webViewUrl(), "https://example.org/info");
    EXPECT_TRUE(launched.empty()) << "headless: no browser";
    // Play and DownLoad report and leave the page open. Home reports and closes it, so a second
    // Home finds no page and returns false.
    EXPECT_TRUE(host.pressWebButton(DesktopHost::WebButton::Play));
    EXPECT_TRUE(host.pressWebButton(DesktopHost::WebButton::DownLoad));
    EXPECT_TRUE(host.pressWebButton(DesktopHost::WebButton::Home));
    EXPECT_FALSE(host.pressWebButton(DesktopHost::WebButton::Home));
    CustomeWebUtil::showWebView("https://example.org/bad", &recorder);
    // A load error closes the page as Home does, but reports "web error" instead.
    EXPECT_TRUE(host.failWebView());
    EXPECT_FALSE(host.webViewUrl());
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(recorder.take(), (Lines{"play", "download", "home", "web error"}));

    host.settings().openBrowser = true;
    // A page may be shown without a delegate. With openBrowser on, it is also handed to the
    // browser through xdg-open.
    CustomeWebUtil::showWebView("https://example.org/x", nullptr);
    EXPECT_EQ(launched, (std::vector<Lines>{{"xdg-open", "https://example.org/x"}}));
}

// No server set leaves a page's address without a host: the view cannot load it, and says so as a
// load error at once, so the page goes back instead of waiting for buttons nobody sees.
TEST_F(DesktopHostTest, AnAddressThatIsNoWebPageIsALoadError) {
    // The browser is switched on here so that an empty launch list proves the addresses were
    // refused, not that the setting was off.
    host.settings().openBrowser = true;
    for (const char* url :
         {"/zel-tarvik/application/grumbo_android/inquiry/inquiry_jp.html", "", "file:///etc"}) {
        CustomeWebUtil::showWebView(url, &recorder);
        EXPECT_FALSE(host.webViewUrl()) << url;
        pk::MainQueue::shared().runPending();
        EXPECT_EQ(recorder.take(), Lines{"web error"}) << url;
    }
    EXPECT_TRUE(launched.empty());
    // None of the refused addresses left a page open, so there is no view whose Home button could
    // be pressed.
    EXPECT_FALSE(host.pressWebButton(DesktopHost::WebButton::Home));
}

TEST_F(DesktopHostTest, BrowserGetsOnlyWebPagesAsOneArgument) {
    host.settings().openBrowser = true;
    // Spaces, semicolons and $(...) would matter to a shell. The address must arrive as a single,
    // unchanged argument, as the launch list below shows.
    const std::string tricky = "https://example.org/?q=a b;touch /tmp/x&$(id)";
    IntentUtil::launchBrowser(tricky.c_str());
    // The scheme is recognised whatever its case, and the address is passed on as written.
    IntentUtil::launchBrowser("HTTP://EXAMPLE.ORG");
    // Refused are other schemes, text that xdg-open could read as an option, an empty address, and
    // a web address with a line break in it.
    for (const char* refused :
         {"file:///etc/passwd", "--help", "javascript:alert(1)", "", "https://a\nb", "ftp://x"}) {
        IntentUtil::launchBrowser(refused);
    }
    EXPECT_EQ(launched, (std::vector<Lines>{{"xdg-open", tricky}, {"xdg-open", "HTTP://EXAMPLE.ORG"}}));
    EXPECT_EQ(host.openedUrls(), (Lines{tricky, "HTTP://EXAMPLE.ORG"}));
}

TEST_F(DesktopHostTest, LoggedAddressesHideTheirSecrets) {
    // A text that occurs nowhere else, so one match in the log would mean that a masked part got
    // through.
    const std::string canary = "Zq81canary";
    pk::LogCapture log;
    // openBrowser is still off, yet the request is logged. This address carries the text twice, in
    // the user part and in the api_key parameter, and both come out as ***.
    IntentUtil::launchBrowser(("https://user:" + canary + "@example.org/p?api_key=" + canary).c_str());
    // A refused address is logged as well, so that message needs the same masking.
    IntentUtil::launchBrowser(("javascript:x?api_key=" + canary).c_str());
    host.settings().openBrowser = true;
    // A launcher that fails leads to the third message, the one for a browser that did not start.
    host.setLauncher([](const std::vector<std::string>&) { return false; });
    IntentUtil::launchBrowser(("https://example.org/q?api_key=" + canary).c_str());
    EXPECT_EQ(log.count(canary), 0u);
    EXPECT_TRUE(log.contains("host: browser https://***@example.org/p?api_key=***"));
    EXPECT_TRUE(log.contains("not opened: javascript:x?api_key=***"));
    EXPECT_TRUE(log.contains("could not start the browser for https://example.org/q?api_key=***"));
}

TEST_F(DesktopHostTest, InstalledAppsComeFromTheSettings) {
    // No app counts as installed until the settings list its package name.
    EXPECT_FALSE(IntentUtil::appInstalledOrNot("jp.naver.line.android"));
    EXPECT_FALSE(IntentUtil::launchLineApp("line://", "/w/screenshot.png"));
    host.settings().installedApps = {"jp.naver.line.android", "jp.example.game"};
    EXPECT_TRUE(IntentUtil::appInstalledOrNot("jp.naver.line.android"));
    EXPECT_TRUE(IntentUtil::launchLineApp("line://", "/w/screenshot.png"));

    // An installed target opens itself; otherwise its page opens.
    IntentUtil::launchApplication("jp.example.game", "https://example.org/game");
    IntentUtil::launchApplication("jp.example.other", "https://example.org/other");
    host.settings().promotionUrl = "https://example.org/apps";
    IntentUtil::showAppliPromotion();
    // The installed game opened without its page, so its address is missing here. The other two
    // entries are the page of the app that is not installed and the promotion page from the
    // settings.
    EXPECT_EQ(host.openedUrls(), (Lines{"https://example.org/other", "https://example.org/apps"}));
}

TEST_F(DesktopHostTest, SocialRequestsWaitForTheirOutcome) {
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    sns->setDelegate(&recorder);
    host.settings().facebookName = "王小明";
    host.settings().facebookFriendsJson = R"({"data":[{"score":12}]})";

    EXPECT_FALSE(sns->isFacebookLogin());
    sns->facebookLogin();
    // The login waits in the list, and the player counts as logged in only after a Success answer.
    EXPECT_EQ(host.pendingSocial(),
              std::vector<DesktopHost::SocialRequest>{DesktopHost::SocialRequest::FacebookLogin});
    // An answer must name a kind of request that is pending. This one does not match, so it is
    // refused and the Facebook login keeps waiting.
    EXPECT_FALSE(
        host.answerSocial(DesktopHost::SocialRequest::TwitterLogin, DesktopHost::SocialOutcome::Success));
    EXPECT_TRUE(
        host.answerSocial(DesktopHost::SocialRequest::FacebookLogin, DesktopHost::SocialOutcome::Success));
    EXPECT_TRUE(sns->isFacebookLogin());
    // Logged in already: the login request is answered at once.
    sns->facebookLogin();
    EXPECT_TRUE(host.pendingSocial().empty());
    // Sending a score needs no answer: the host stores the value straight away.
    sns->fbScoreSend(4321);
    EXPECT_EQ(host.facebookScore(), 4321);
    sns->showSNSSendFormDialogModeFacebook("王小明");
    // The image path comes from the screenshot source that SetUp installed.
    EXPECT_EQ(host.lastSharedImage(), "/w/screenshot.png");
    sns->requestFBFriendsScore();
    // The send and the friends request are pending together, and each is answered by its kind.
    EXPECT_TRUE(
        host.answerSocial(DesktopHost::SocialRequest::FacebookSend, DesktopHost::SocialOutcome::Success));
    EXPECT_TRUE(
        host.answerSocial(DesktopHost::SocialRequest::FacebookFriends, DesktopHost::SocialOutcome::Success));
    // Logging out takes effect at once and has no callback, so it adds no line to the list below.
    sns->facebookLogout();
    EXPECT_FALSE(sns->isFacebookLogin());
    pk::MainQueue::shared().runPending();
    // The first login line comes from the answered request, the second from the login made while
    // already logged in.
    EXPECT_EQ(recorder.take(), (Lines{"onFBLoginSuccess 王小明", "onFBLoginSuccess 王小明",
                                      "onFBSendComplete", R"(onFBRequestComplete {"data":[{"score":12}]})"}));

    // Every other outcome, one request each.
    using R = DesktopHost::SocialRequest;
    using O = DesktopHost::SocialOutcome;
    // A row holds the request to make, the kind and outcome to answer it with, and the one
    // callback expected.
    struct Case {
        std::function<void()> request;
        R kind;
        O outcome;
        std::string callback;
    };
    // The order of the login rows matters. Failure and Cancel leave the player logged out, so the
    // next row can ask again. After the first Twitter Success the player stays logged in, and the
    // following row is answered without waiting.
    const Case cases[] = {
        {[sns] { sns->facebookLogin(); }, R::FacebookLogin, O::Failure, "onFBLoginCancel"},
        {[sns] { sns->facebookLogin(); }, R::FacebookLogin, O::Cancel, "onFBLoginCancel"},
        {[sns] { sns->showSNSSendFormDialogModeFacebook("n"); }, R::FacebookSend, O::Failure,
         "onFBSendError"},
        {[sns] { sns->showSNSSendFormDialogModeFacebook("n"); }, R::FacebookSend, O::Cancel,
         "onSNSSendCancel"},
        {[sns] { sns->requestFBFriendsScore(); }, R::FacebookFriends, O::Failure, "onFBRequestError"},
        {[sns] { sns->twitterLogin(); }, R::TwitterLogin, O::Cancel, "onTWLoginCancel"},
        {[sns] { sns->twitterLogin(); }, R::TwitterLogin, O::Success, "onTWLoginSuccess Grumbo"},
        {[sns] { sns->twitterLogin(); }, R::TwitterLogin, O::Success, "onTWLoginSuccess Grumbo"}, // at once
        {[sns] { sns->showSNSSendFormDialogModeTwitter("n"); }, R::TwitterSend, O::Success,
         "onTWSendComplete"},
        {[sns] { sns->showSNSSendFormDialogModeTwitter("n"); }, R::TwitterSend, O::Failure, "onTWSendError"},
        {[sns] { sns->showSNSSendFormDialogModeTwitter("n"); }, R::TwitterSend, O::Cancel, "onSNSSendCancel"},
    };
    for (const Case& c : cases) {
        c.request();
        // The result is not checked, because the second successful Twitter login has nothing
        // pending and the answer is refused there.
        host.answerSocial(c.kind, c.outcome);
        pk::MainQueue::shared().runPending();
        EXPECT_EQ(recorder.take(), Lines{c.callback}) << c.callback;
        EXPECT_TRUE(host.pendingSocial().empty()) << c.callback;
    }
}

TEST_F(DesktopHostTest, InTheWindowThePlayerAnswersPurchasesAndSocialRequests) {
    // With this set, a request that waits for the player also appears as a dialog under
    // kHostDialogTag, and its button decides the outcome.
    host.settings().askInDialogs = true;
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    sns->setDelegate(&recorder);
    sns->twitterLogin();
    ASSERT_EQ(host.pendingDialogs().size(), 1u);
    // The position in this list is the number given to answerDialog: 0 is Cancel, 1 Success, 2
    // Failure.
    EXPECT_EQ(host.pendingDialogs().front().buttons, (Lines{"Cancel", "Success", "Failure"}));
    ASSERT_TRUE(host.answerDialog(DesktopHost::kHostDialogTag, 1));
    // The request is settled and the login state changed as soon as the dialog is answered; the
    // callback alone waits for the queue.
    EXPECT_TRUE(host.pendingSocial().empty());
    EXPECT_TRUE(host.twitterLoggedIn());
    sns->showSNSSendFormDialogModeTwitter("n");
    ASSERT_TRUE(host.answerDialog(DesktopHost::kHostDialogTag, 2));
    sns->requestFBFriendsScore();
    // The friends request reports button 0 as onFBRequestError, the same callback that a Failure
    // gives.
    ASSERT_TRUE(host.answerDialog(DesktopHost::kHostDialogTag, 0));
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(recorder.take(), (Lines{"onTWLoginSuccess Grumbo", "onTWSendError", "onFBRequestError"}));

    InAppBilling::setDelegate(&recorder);
    InAppBilling::purchaseForItemID(ITEM_COIN_100);
    // Button 1 completes the purchase. debugBuild is off in this test, so the release id is
    // reported.
    ASSERT_TRUE(host.answerDialog(DesktopHost::kHostDialogTag, 1));
    EXPECT_TRUE(host.pendingPurchases().empty());
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(recorder.take(), (Lines{"success jp.tk.zel.pebblekin.100coin"}));
    // The game's dialogs still reach the game.
    EXPECT_TRUE(host.pendingDialogs().empty());
}

TEST_F(DesktopHostTest, NetworkIsForcedOrProbed) {
    host.settings().network = DesktopHostSettings::Network::Online;
    EXPECT_TRUE(NetWorkUtil::isConnect());
    host.settings().network = DesktopHostSettings::Network::Offline;
    EXPECT_FALSE(NetWorkUtil::isConnect());

    // Probe mode tries the hosts in networkHosts, so an empty list means no connection.
    host.settings().network = DesktopHostSettings::Network::Probe;
    EXPECT_FALSE(NetWorkUtil::isConnect()) << "no hosts configured";
    // The port is left at 0, so the system picks a free one at bind, and getsockname then reads it
    // back. This avoids a clash with ports already in use.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Listening is enough for a probe to connect: the system completes the handshake without a
    // call to accept.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string open = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    host.settings().networkHosts = {open};
    EXPECT_TRUE(NetWorkUtil::isConnect());
    close(listener);
    EXPECT_FALSE(NetWorkUtil::isConnect()) << "nobody listens any more";

    // An IPv6 address with a port is bracketed.
    int listener6 = socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_addr = in6addr_loopback;
    // A machine without IPv6 loopback skips the rest, after the IPv4 checks have run. GTEST_SKIP
    // leaves the test at once, so an opened socket is closed first.
    if (listener6 < 0 || bind(listener6, reinterpret_cast<sockaddr*>(&address6), sizeof address6) != 0) {
        if (listener6 >= 0) {
            close(listener6);
        }
        GTEST_SKIP() << "no IPv6 loopback";
    }
    ASSERT_EQ(listen(listener6, 4), 0);
    // getsockname reads this as the buffer size and writes back the size used. It must be set
    // again, because the IPv6 structure is larger than the IPv4 one.
    length = sizeof address6;
    getsockname(listener6, reinterpret_cast<sockaddr*>(&address6), &length);
    host.settings().networkHosts = {"[::1]:" + std::to_string(ntohs(address6.sin6_port))};
    EXPECT_TRUE(NetWorkUtil::isConnect());
    // An unclosed bracket, text after the bracket that is no port, and an empty address all count
    // as unreachable, even while the listener is still open.
    for (const char* malformed : {"[::1", "[::1]x", "[]:80"}) {
        host.settings().networkHosts = {malformed};
        EXPECT_FALSE(NetWorkUtil::isConnect()) << malformed;
    }
    close(listener6);
}

TEST_F(DesktopHostTest, RecordsEveryCallAndKnowsOnlyTheDeviceEntries) {
    pk::LogCapture log;
    GoogleAnalyticsUtil::sendView("MainLayer");
    BannerAdViewController_Jni::showBannerAdView();
    EXPECT_TRUE(host.bannerShown());
    BuildConfigUtil::setNotAutoSleepMode(true);
    EXPECT_TRUE(host.keepsScreenAwake());
    lobisdk::LobiSDK::showChatViewWithSetNewAccountBaseName("Grumbo");
    host.settings().applicationVersion = "2.0.1";
    EXPECT_EQ(MiscUtil::getApplicationVersion(), "2.0.1");
    EXPECT_TRUE(log.contains("analytics: view MainLayer"));
    EXPECT_TRUE(log.contains("advert: banner shown"));
    EXPECT_TRUE(log.contains("chat: open as Grumbo"));

    // The five bridge calls above, one entry each. Reading the application version counts too.
    ASSERT_EQ(host.calls().size(), 5u);
    const DesktopHost::Call& first = host.calls()[0];
    EXPECT_EQ(first.classPath, "jp/tk/zel/pebblekin/GrumboAndroid");
    EXPECT_EQ(first.method, "sendView");
    EXPECT_EQ(first.signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(first.args, HostBridge::Args{std::string("MainLayer")});
    EXPECT_EQ(host.callCount("showBannerAdView"), 1u);

    // Entries the device lacks, or calls whose arguments do not fit, fail as on the device.
    EXPECT_EQ(host.callStatic("jp/tk/zel/pebblekin/GrumboAndroid", "isDebug", "()I", {}), std::nullopt);
    // Here the class is unknown. The next call passes an int where the signature wants a string,
    // and the last one calls a static entry on the activity.
    EXPECT_EQ(host.callStatic("jp/tk/zel/pebblekin/Missing", "isDebug", "()Z", {}), std::nullopt);
    EXPECT_EQ(host.callStatic("jp/tk/zel/pebblekin/GrumboAndroid", "sendView", "(Ljava/lang/String;)V", {1}),
              std::nullopt);
    EXPECT_EQ(host.callActivity("jp/tk/zel/pebblekin/GrumboAndroid", "sendView", "(Ljava/lang/String;)V",
                                {std::string("x")}),
              std::nullopt);
    // Five calls from before plus these four: a call that fails is recorded as well.
    EXPECT_EQ(host.calls().size(), 9u);
    EXPECT_TRUE(host.calls().back().onActivity);
}

} // namespace
} // namespace host
