/*
 * Checks the wrappers around the Java side when there is no host or one that answers nothing, and
 * the rule that each bridge keeps a single delegate. A call goes from a wrapper through HostBridge
 * to the current host; std::nullopt coming back makes the wrapper fall back to false or an empty
 * string. Callbacks go the other way, to whichever delegate registered last.
 */
#include "game/bridge/HostBridge.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/GameFeatController_Jni.h"
#include "game/bridge/GoogleAnalyticsUtil.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/LobiSDK.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A host with no entries at all: a build without any of the Java classes. It counts the calls
// that reach it.
class EmptyHost : public HostBridge {
public:
    // Shows that the wrappers really got as far as the host, which their fallback answers alone
    // could not tell.
    int calls = 0;
    std::optional<Value> callStatic(const std::string&, const std::string&, const std::string&,
                                    const Args&) override {
        ++calls;
        return std::nullopt;
    }
    std::optional<Value> callActivity(const std::string&, const std::string&, const std::string&,
                                      const Args&) override {
        ++calls;
        return std::nullopt;
    }
};

// A new wrapper belongs in this list, and the expected call count below grows with it.
void callEveryWrapper() {
    NativeAlertView::show("t", "m", 1, nullptr, "OK", "A,B");
    InAppBilling::purchaseForItemID(ITEM_COIN_100);
    CustomeWebUtil::showWebView("https://example.org", nullptr);
    IntentUtil::launchApplication("s", "https://example.org");
    IntentUtil::launchBrowser("https://example.org");
    IntentUtil::showAppliPromotion();
    GoogleAnalyticsUtil::sendView("MainLayer");
    BuildConfigUtil::setNotAutoSleepMode(true);
    lobisdk::LobiSDK::showChatViewWithSetNewAccountBaseName("n");
    lobisdk::LobiSDK::showChatView();
    lobisdk::LobiSDK::openChatWithGroupId("g", "n");
    lobisdk::LobiSDK::debugReset();
    BannerAdViewController_Jni::showBannerAdView();
    BannerAdViewController_Jni::hideBannerAdView();
    GameFeatController_Jni::showOfferWallGameFeat();
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    sns->facebookLogin();
    sns->facebookLogout();
    sns->showSNSSendFormDialogModeFacebook("n");
    sns->fbScoreSend(10);
    sns->requestFBFriendsScore();
    sns->twitterLogin();
    sns->twitterLogout();
    sns->showSNSSendFormDialogModeTwitter("n");

    // These wrappers return something, so they need a fallback of their own when the host has no
    // answer.
    EXPECT_FALSE(IntentUtil::appInstalledOrNot("jp.naver.line.android"));
    EXPECT_FALSE(IntentUtil::launchLineApp("line://", "/tmp/x.png"));
    EXPECT_FALSE(BuildConfigUtil::isDebug());
    EXPECT_FALSE(NetWorkUtil::isConnect());
    EXPECT_EQ(MiscUtil::getApplicationVersion(), "");
    EXPECT_FALSE(sns->isFacebookLogin());
    EXPECT_FALSE(sns->isTwitterLogin());
}

TEST(HostBridgeTest, WrappersDoNothingWithoutHostOrWithAnEmptyOne) {
    // Both send-form wrappers get the path of the picture from this source.
    SNSSystemUtil::setScreenShotPathSource([] { return std::string("/tmp/screenshot.png"); });
    // No host is tried first, then the empty one; the wrappers must behave the same in both cases.
    HostBridge::setHost(nullptr);
    callEveryWrapper();

    EmptyHost host;
    HostBridge::setHost(&host);
    callEveryWrapper();
    // The purchase asks for the build type first, so there is one call more than wrappers.
    EXPECT_EQ(host.calls, 31);
    // The host is a local variable, so it has to be unregistered before the test returns.
    HostBridge::setHost(nullptr);
    SNSSystemUtil::setScreenShotPathSource(nullptr);
    NativeAlertView::forgetDelegate(nullptr);
}

// Callbacks go to the last registration, none after a null one, and a destroyed screen's
// forgetDelegate only clears its own registration.
TEST(HostBridgeTest, OneStoredDelegatePerBridge) {
    struct Dialogs : NativeAlertViewDelegate {
        std::vector<std::string> seen;
        void dialogButtonClickedCallback(int tag, int button) override {
            seen.push_back(std::to_string(tag) + ":" + std::to_string(button));
        }
    } first, second;
    struct Billing : InAppBillingDelegate {
        std::vector<std::string> seen;
        void onSuccess(const char* id) override { seen.push_back(id); }
        void onCancel() override { seen.push_back("cancel"); }
    } shop, other;

    NativeAlertView::show("a", "b", 1, &first, "OK", nullptr);
    NativeAlertView::show("a", "b", 2, &second, "OK", nullptr);
    // Tag 1 belongs to the first dialog, but the second show() replaced the delegate, so the
    // answer lands with the second one as "1:0".
    NativeAlertView::dialogButtonClickedCallback(1, 0);
    // The first delegate is no longer the registered one, so this must change nothing: the next
    // answer still arrives.
    NativeAlertView::forgetDelegate(&first);
    NativeAlertView::dialogButtonClickedCallback(2, 1);
    NativeAlertView::forgetDelegate(&second);
    // Nobody is registered now and the answer is dropped, which is why the list below ends at
    // "2:1".
    NativeAlertView::dialogButtonClickedCallback(2, 0);
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, (std::vector<std::string>{"1:0", "2:1"}));

    InAppBilling::setDelegate(&other);
    InAppBilling::setDelegate(&shop);
    InAppBilling::onSuccess("p");
    // A null product reaches the delegate as an empty string; push_back on a null pointer would be
    // undefined behaviour.
    InAppBilling::onSuccess(nullptr);
    InAppBilling::setDelegate(nullptr);
    // Comes after the delegate was cleared, so no "cancel" may appear in the list.
    InAppBilling::onCancel();
    EXPECT_EQ(shop.seen, (std::vector<std::string>{"p", ""}));
    EXPECT_TRUE(other.seen.empty());
}

} // namespace
