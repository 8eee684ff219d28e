/*
 * Takes a share from the room to Twitter, LINE or Facebook and turns the answers into dialogs.
 * Twitter and Facebook go straight to the send form when the player is logged in; otherwise they
 * start a login, and the login answer opens the form. LINE is launched as an app and gives no
 * answer here. m_evolutionShare links both ends of the Twitter and LINE paths: while it is set no
 * fairy is shown at the start, and the hint dialog follows at the end.
 */
#include "game/care/RoomShare.h"

#include "engine/scene/Layer.h"
#include "game/app/GameApp.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/care/Fairies.h"
#include "game/care/Room.h"

namespace {

constexpr float kDeferSeconds = 0.01f;

} // namespace

void RoomShare::offerShare() {
    m_room.lockButtons(true);
    m_room.createScreenShot();
    m_room.dialog("", "向朋友们推荐Pebblekin吧！", RoomRules::kDialogShare, "取消", "Twitter , LINE", true);
}

// The scheduled step holds a bare `this`, so this object must still exist when the room's layer
// runs it 0.01 s later.
void RoomShare::shareOnTwitterLater() {
    m_room.layer().scheduleOnce([this](float) { shareOnTwitter(); }, "twitterShare", kDeferSeconds);
}

void RoomShare::shareOnLineLater() {
    m_room.layer().scheduleOnce([this](float) { shareOnLine(); }, "lineShare", kDeferSeconds);
}

void RoomShare::shareOnFacebookLater() {
    m_room.layer().scheduleOnce([this](float) { shareOnFacebook(); }, "facebookShare", kDeferSeconds);
}

void RoomShare::shareOnTwitter() {
    if (!m_evolutionShare) {
        m_room.showFairy(Fairies::kRoomTwitter, true);
    }
    m_room.layer().scheduleOnce([this](float) { m_room.showIndicator(); }, "twitterIndicator", kDeferSeconds);
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    // Must come before the login or the form is requested, so that a listener is in place when the
    // answer arrives.
    m_room.listenToSocial();
    if (!sns->isTwitterLogin()) {
        sns->twitterLogin();
        return;
    }
    // Already logged in: no login answer will come, so go on to the send form at once.
    sns->showSNSSendFormDialogModeTwitter(m_twitterLoginUserName.c_str());
}

void RoomShare::shareOnLine() {
    if (!m_evolutionShare) {
        m_room.showFairy(Fairies::kRoomLine, true);
    }
    // The two failures are told apart by order: a missing app ends here with dialog 202, a failed
    // launch below with 201. The hint is therefore reached only after a launch that succeeded, and
    // it does not wait for the message to be sent.
    if (!IntentUtil::appInstalledOrNot(kLinePackage)) {
        m_room.dialog("", "LINE下载失败！", 202, "OK", nullptr, true);
        return;
    }
    if (!IntentUtil::launchLineApp(kLineScheme, GameApp::getScreenShotPath().c_str())) {
        m_room.dialog("", "LINE启动失败。", 201, "OK", nullptr, true);
        return;
    }
    if (m_evolutionShare) {
        m_room.showHintDialog();
    }
}

void RoomShare::shareOnFacebook() {
    // Facebook is the one share here that checks the connection first; offline, neither the
    // listener nor the login is touched.
    if (!NetWorkUtil::isConnect()) {
        m_room.dialog("Offline", "网络连接不上哦", 0, "Close", nullptr, false);
        return;
    }
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    m_room.listenToSocial();
    if (!sns->isFacebookLogin()) {
        sns->facebookLogin();
        return;
    }
    sns->showSNSSendFormDialogModeFacebook(m_facebookUserName.c_str());
}

// --- the social answers

void RoomShare::onTWLoginSuccess(const char* name) {
    // A null name becomes an empty string, since a std::string cannot be built from null. The copy
    // is needed because the form opens in a later step, when the caller's pointer may be gone.
    m_twitterLoginUserName = name ? name : "";
    m_room.layer().scheduleOnce(
        [this](float) {
            SNSSystemUtil::sharedUtil()->showSNSSendFormDialogModeTwitter(m_twitterLoginUserName.c_str());
        },
        "twitterForm", kDeferSeconds);
}

void RoomShare::onTWLoginCancel() {
    m_room.stopIndicator();
    m_room.dialog("", "登陆失败", 0, "OK", nullptr, false);
}

void RoomShare::onTWSendComplete() {
    m_room.layer().scheduleOnce([this](float) { m_room.stopIndicator(); }, "twitterDone", kDeferSeconds);
    m_room.dialog("", "发信OK", 0, "OK", nullptr, false);
    if (m_evolutionShare) {
        m_room.showHintDialog();
    }
}

void RoomShare::onTWSendError() {
    m_room.stopIndicator();
    m_room.dialog("", "发信失败", 0, "OK", nullptr, false);
}

void RoomShare::onSNSSendCancel() {
    m_room.stopIndicator();
}

void RoomShare::onFBLoginSuccess(const char* name) {
    m_facebookUserName = name ? name : "";
    SNSSystemUtil::sharedUtil()->showSNSSendFormDialogModeFacebook(m_facebookUserName.c_str());
}

// The Facebook path starts no indicator, so its answers have none to stop.
void RoomShare::onFBLoginCancel() {
    m_room.dialog("Facebook", "登陆失败", 0, "OK", nullptr, false);
}

void RoomShare::onFBSendComplete() {
    m_room.showHintDialog();
}

void RoomShare::onFBSendError() {
    m_room.dialog("Facebook", "发信失败", 0, "OK", nullptr, false);
}
