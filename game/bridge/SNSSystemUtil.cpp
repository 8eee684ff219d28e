/*
 * Carries Facebook and Twitter requests to the host activity and hands the outcomes to one
 * delegate. A request passes from an SNSSystemUtil method to the matching free function, which
 * names the Java method and its signature for HostBridge. The answer does not come back through
 * that call, except for the two login queries: the host side later calls one of the on... methods,
 * which forwards to the delegate set at that moment or drops the outcome.
 */
#include "game/bridge/SNSSystemUtil.h"

#include "engine/io/FileUtils.h"
#include "game/bridge/HostBridge.h"

namespace {
constexpr const char* kClass = SNSSystemUtil::kJavaClass;
constexpr const char* kFormSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

// A function-local static is built on first use, so a source can be set even during the start-up
// of other static objects.
std::function<std::string()>& screenShotPathSource() {
    static std::function<std::string()> source;
    return source;
}

// Evaluated for each share form, so a source set later, or one whose path changes, takes effect at
// the next form.
std::string screenShotPath() {
    if (screenShotPathSource()) {
        return screenShotPathSource()();
    }
    return pk::FileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
}

// Spares delegates a null check: a missing name or JSON text arrives as "".
const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}
} // namespace

bool isFacebookLoginJni() {
    // An instance call on the activity, so it depends on the host class handing out its activity
    // object.
    return HostBridge::activityBool(kClass, "isFacebookLogin", "()Z");
}

void facebookLoginJni() {
    HostBridge::invokeActivity(kClass, "facebookLogin", "()V");
}

void facebookLogoutJni() {
    HostBridge::invokeActivity(kClass, "facebookLogout", "()V");
}

void showSNSSendFormDialogModeFacebookJni(const char* name, const char* imagePath) {
    HostBridge::invokeActivity(kClass, "showSNSSendFormDialogModeFacebook", kFormSignature,
                               {HostBridge::string(name), HostBridge::string(imagePath)});
}

void fbScoreSendJni(int score) {
    // The explicit std::int32_t selects the variant type that the "I" in the signature stands for.
    HostBridge::invokeActivity(kClass, "fbScoreSend", "(I)V", {std::int32_t{score}});
}

void requestFBFriendsScoreJni() {
    HostBridge::invokeActivity(kClass, "requestFBFriendsScore", "()V");
}

bool isTwitterLoginJni() {
    return HostBridge::activityBool(kClass, "isTwitterLogin", "()Z");
}

void twitterLoginJni() {
    HostBridge::invokeActivity(kClass, "twitterLogin", "()V");
}

void twitterLogoutJni() {
    HostBridge::invokeActivity(kClass, "twitterLogout", "()V");
}

void showSNSSendFormDialogModeTwitterJni(const char* name, const char* imagePath) {
    HostBridge::invokeActivity(kClass, "showSNSSendFormDialogModeTwitter", kFormSignature,
                               {HostBridge::string(name), HostBridge::string(imagePath)});
}

SNSSystemUtil* SNSSystemUtil::sharedUtil() {
    // Created on first use and never deleted, so late host outcomes still find a valid object.
    static SNSSystemUtil* util = new SNSSystemUtil();
    return util;
}

void SNSSystemUtil::setDelegate(SNSSystemUtilDelegate* delegate) {
    m_delegate = delegate;
}

void SNSSystemUtil::forgetDelegate(const SNSSystemUtilDelegate* delegate) {
    // Does nothing when another delegate has registered since, so screens may be destroyed in any
    // order.
    if (m_delegate == delegate) {
        m_delegate = nullptr;
    }
}

void SNSSystemUtil::setScreenShotPathSource(std::function<std::string()> source) {
    // An empty function restores the default path, because screenShotPath tests the source before
    // calling it.
    screenShotPathSource() = std::move(source);
}

bool SNSSystemUtil::isFacebookLogin() {
    return isFacebookLoginJni();
}

void SNSSystemUtil::facebookLogin() {
    facebookLoginJni();
}

void SNSSystemUtil::facebookLogout() {
    facebookLogoutJni();
}

void SNSSystemUtil::showSNSSendFormDialogModeFacebook(const char* name) {
    // The temporary path string lives until the end of this statement, which covers the whole
    // call. The screenshot must already be saved, as nothing here creates it.
    showSNSSendFormDialogModeFacebookJni(name, screenShotPath().c_str());
}

void SNSSystemUtil::fbScoreSend(int score) {
    fbScoreSendJni(score);
}

void SNSSystemUtil::requestFBFriendsScore() {
    requestFBFriendsScoreJni();
}

bool SNSSystemUtil::isTwitterLogin() {
    return isTwitterLoginJni();
}

void SNSSystemUtil::twitterLogin() {
    twitterLoginJni();
}

void SNSSystemUtil::twitterLogout() {
    twitterLogoutJni();
}

void SNSSystemUtil::showSNSSendFormDialogModeTwitter(const char* name) {
    showSNSSendFormDialogModeTwitterJni(name, screenShotPath().c_str());
}

void SNSSystemUtil::onFBLoginSuccess(const char* name) {
    if (m_delegate != nullptr) {
        m_delegate->onFBLoginSuccess(orEmpty(name));
    }
}

void SNSSystemUtil::onFBLoginCancel() {
    if (m_delegate != nullptr) {
        m_delegate->onFBLoginCancel();
    }
}

void SNSSystemUtil::onFBSendComplete() {
    if (m_delegate != nullptr) {
        m_delegate->onFBSendComplete();
    }
}

void SNSSystemUtil::onFBSendError() {
    if (m_delegate != nullptr) {
        m_delegate->onFBSendError();
    }
}

void SNSSystemUtil::onFBRequestComplete(const char* json) {
    // The JSON text is passed on unparsed; reading it is up to the delegate.
    if (m_delegate != nullptr) {
        m_delegate->onFBRequestComplete(orEmpty(json));
    }
}

void SNSSystemUtil::onFBRequestError() {
    if (m_delegate != nullptr) {
        m_delegate->onFBRequestError();
    }
}

void SNSSystemUtil::onTWLoginSuccess(const char* name) {
    if (m_delegate != nullptr) {
        m_delegate->onTWLoginSuccess(orEmpty(name));
    }
}

void SNSSystemUtil::onTWLoginCancel() {
    if (m_delegate != nullptr) {
        m_delegate->onTWLoginCancel();
    }
}

void SNSSystemUtil::onTWSendComplete() {
    if (m_delegate != nullptr) {
        m_delegate->onTWSendComplete();
    }
}

void SNSSystemUtil::onTWSendError() {
    if (m_delegate != nullptr) {
        m_delegate->onTWSendError();
    }
}

// Carries no hint of the network, so a delegate that needs to know which form was cancelled has to
// remember what it opened.
void SNSSystemUtil::onSNSSendCancel() {
    if (m_delegate != nullptr) {
        m_delegate->onSNSSendCancel();
    }
}
