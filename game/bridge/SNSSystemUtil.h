#pragma once

#include "game/bridge/SNSSystemUtilDelegate.h"

#include <functional>
#include <string>

// Facebook and Twitter through the host activity: requests go out as instance calls on the
// activity, outcomes come back to the one registered delegate.
class SNSSystemUtil {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/GrumboAndroid";

    static SNSSystemUtil* sharedUtil();

    // Not owned; null drops the outcomes.
    void setDelegate(SNSSystemUtilDelegate* delegate);
    SNSSystemUtilDelegate* getDelegate() const { return m_delegate; }
    // Clears the stored delegate if it is still `delegate`.
    void forgetDelegate(const SNSSystemUtilDelegate* delegate);

    // Where the share forms find the screenshot: by default the writable folder followed by
    // "screenshot.png", where the application saves it; tests point it elsewhere.
    static void setScreenShotPathSource(std::function<std::string()> source);

    bool isFacebookLogin();
    void facebookLogin();
    void facebookLogout();
    void showSNSSendFormDialogModeFacebook(const char* name);
    void fbScoreSend(int score);
    void requestFBFriendsScore();
    bool isTwitterLogin();
    void twitterLogin();
    void twitterLogout();
    void showSNSSendFormDialogModeTwitter(const char* name);

    // Host outcomes, on the game's thread: go to the delegate when one is set.
    void onFBLoginSuccess(const char* name);
    void onFBLoginCancel();
    void onFBSendComplete();
    void onFBSendError();
    void onFBRequestComplete(const char* json);
    void onFBRequestError();
    void onTWLoginSuccess(const char* name);
    void onTWLoginCancel();
    void onTWSendComplete();
    void onTWSendError();
    void onSNSSendCancel();

private:
    SNSSystemUtil() = default;

    SNSSystemUtilDelegate* m_delegate = nullptr;
};

// The calls behind the operations above, one per activity method.
bool isFacebookLoginJni();
void facebookLoginJni();
void facebookLogoutJni();
void showSNSSendFormDialogModeFacebookJni(const char* name, const char* imagePath);
void fbScoreSendJni(int score);
void requestFBFriendsScoreJni();
bool isTwitterLoginJni();
void twitterLoginJni();
void twitterLogoutJni();
void showSNSSendFormDialogModeTwitterJni(const char* name, const char* imagePath);
