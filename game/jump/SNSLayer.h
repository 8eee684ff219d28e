/*
 * Declares a screen that is built from two numbers of a run and also listens to the alert and
 * social network answers. A share passes through three stages: a button action, a show step that
 * runs once the screenshot is reported, and for Twitter and Facebook the on... callbacks. The
 * layer keeps the state these stages share: the login names, the pending screenshot and the player
 * record.
 */
#pragma once

#include "engine/Forward.h"
#include "engine/scene/Layer.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/bridge/SNSSystemUtilDelegate.h"
#include "game/jump/ShareScreenShot.h"
#include "game/util/IndicatorHelper.h"

#include <memory>
#include <string>

class LifeLayer;
class ScreenFactory;
class UserModel;

// The share screen after a run without a new best: the distance, the best score and the coins
// picked up, a screenshot shared on Twitter, Facebook or LINE, the replay button and the strip.
class SNSLayer : public pk::Layer, public NativeAlertViewDelegate, public SNSSystemUtilDelegate {
public:
    static constexpr const char* kScreenName = "SNSLayer";

    // Shared by the result, offline and no-heart dialogs, so this tag alone cannot tell them
    // apart; the two LINE failures have their own.
    static constexpr int kDialogResult = 0;
    static constexpr int kDialogLineStartFailed = 201;
    static constexpr int kDialogLineMissing = 202;

    // Height shares are multiplied by the visible height: on a view 960 high the panel is at 576,
    // the replay button at 384 and the share row at about 154.
    static constexpr float kPanelHeightShare = 0.6f;
    static constexpr float kReplayHeightShare = 0.4f;
    static constexpr float kShareHeightShare = 0.16f;
    static constexpr float kMenuPadding = 5;
    static constexpr float kScoreTitleHeightShare = 0.75f;
    static constexpr float kDistanceHeightShare = 0.65f;
    static constexpr float kBestHeightShare = 0.55f;
    static constexpr float kCoinsHeightShare = 0.5f;
    static constexpr float kCoinPictureOffset = 35;
    static constexpr float kRunCoinsOffset = 5;
    static constexpr float kScoreTitleFontSize = 70;
    static constexpr float kDistanceFontSize = 85;
    static constexpr float kBestFontSize = 45;
    static constexpr float kRunCoinsFontSize = 40;
    static constexpr float kLifeLayerY = 5;
    static constexpr float kAnswerDelay = 0.01f;
    static constexpr const char* kFontName = "SANS_SERIF";
    // The package name is used to check that LINE is installed, the scheme to launch it.
    static constexpr const char* kLinePackage = "jp.naver.line.android";
    static constexpr const char* kLineScheme = "line://";

    static pk::Scene* scene(int distance, int runCoins);
    static SNSLayer* create(int distance, int runCoins);
    // Hides the base class's init() without arguments, so the body has to call that one by its
    // qualified name.
    bool init(int distance, int runCoins);
    ~SNSLayer() override;

    void twitterButtonAction(pk::Ref* sender);
    void facebookButtonAction(pk::Ref* sender);
    void lineButtonAction(pk::Ref* sender);
    void saveScreenShot();
    void saveScreenShotDidFinishedHandler();
    // The show steps are meant to run through share(); calling one directly skips the screenshot.
    void twitterShowDialog();
    void facebookShowDialog();
    void lineShowDialog();
    void replayButtonAction(pk::Ref* sender);
    void backButtonAction(pk::Ref* sender);
    void showNoHeartAlert();
    void stopIndicator();

    void onFBLoginSuccess(const char* name) override;
    void onFBLoginCancel() override;
    void onFBSendComplete() override;
    void onFBSendError() override;
    void onTWLoginSuccess(const char* name) override;
    void onTWLoginCancel() override;
    void onTWSendComplete() override;
    void onTWSendError() override;
    void onSNSSendCancel() override;

    void dialogButtonClickedCallback(int tag, int button) override;

    bool isScreenShotPending() const { return m_screenShot.isPending(); }
    // The name getters return references to the members, so they follow later logins and are valid
    // only while the layer lives.
    const std::string& getTwitterUserName() const { return m_twitterUserName; }
    const std::string& getFacebookUserName() const { return m_facebookUserName; }

protected:
    SNSLayer();

private:
    friend class ScreenFactory;

    void reloadUser();
    void setShareItemsEnabled(bool enabled);
    void share(void (SNSLayer::*show)());
    // The share buttons are on again; false (the player is told) without a network.
    bool readyToShare();
    // Sends the best score, then opens the Facebook form.
    void sendToFacebook();
    // A result dialog: tag 0, answered by nobody.
    static void tell(const char* title, const char* message);
    void offerFairy(int fairyID);
    void scheduleStopIndicator();

    // Declared first, so it is built before the record and destroyed after it.
    DelegateSlot m_delegates;
    std::unique_ptr<UserModel> m_user;
    // The names are empty until a login answer reaches this layer.
    std::string m_twitterUserName;
    std::string m_facebookUserName;
    IndicatorHelper m_indicator{this};
    // As a member it is destroyed before the layer's node part, which keeps the rule that the
    // owner outlives it.
    ShareScreenShot m_screenShot{this};
    // Set in init() and not owned through these pointers.
    pk::MenuItem* m_twitterItem = nullptr;
    pk::MenuItem* m_facebookItem = nullptr;
    pk::MenuItem* m_lineItem = nullptr;
    LifeLayer* m_lifeLayer = nullptr;
};
