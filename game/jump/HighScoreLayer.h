/*
 * Declares the layer that is built from a run's distance and coin count and is itself the receiver
 * of the dialog, tweet, billing and coin display callbacks. Button handlers and answers therefore
 * meet in one object, and the overridden methods are where results come back in. The layer owns
 * its user model, a screenshot helper and an indicator; the two helpers are each handed the layer
 * itself.
 */
#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/bridge/CoinDisplay.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/InAppBillingDelegate.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/bridge/SNSSystemUtilDelegate.h"
#include "game/jump/ShareScreenShot.h"
#include "game/util/IndicatorHelper.h"

#include <memory>
#include <string>

class ScreenFactory;
class UserModel;

// After a run that set a new best: the best distance and the coins picked up, a tweet of the
// screenshot, the coin purchase, on to the share screen or back to the game top.
class HighScoreLayer : public pk::Layer,
                       public NativeAlertViewDelegate,
                       public SNSSystemUtilDelegate,
                       public InAppBillingDelegate,
                       public CoinDisplay {
public:
    static constexpr const char* kScreenName = "HighScoreLayer";

    static constexpr int kDialogResult = 0;
    static constexpr int kDialogBuyCoins = 111;

    static constexpr float kPanelOffsetX = 5;
    static constexpr float kPanelHeightShare = 0.42f;
    static constexpr float kMenuHeightShare = 0.2f;
    static constexpr float kMenuPadding = 5;
    static constexpr float kTitleHeightShare = 0.8f;
    static constexpr float kHighScoreHeightShare = 0.55f;
    static constexpr float kCoinsHeightShare = 0.42f;
    static constexpr float kCoinPictureOffset = 35;
    static constexpr float kRunCoinsOffset = 5;
    static constexpr float kHighScoreFontSize = 90;
    static constexpr float kRunCoinsFontSize = 40;
    static constexpr float kAnswerDelay = 0.01f;
    static constexpr const char* kFontName = "SANS_SERIF";

    static pk::Scene* scene(int distance, int runCoins);
    static HighScoreLayer* create(int distance, int runCoins);
    bool init(int distance, int runCoins);
    // Must be defined where UserModel is a complete type. The class is only forward declared here
    // and the unique_ptr needs its full definition to delete it, so an inline body in this header
    // would not compile.
    ~HighScoreLayer() override;

    void backButtonAction(pk::Ref* sender);
    void closeButtonAction(pk::Ref* sender);
    void twitterButtonAction(pk::Ref* sender);
    void purchaseCoin(pk::Ref* sender);
    void saveScreenShot();
    void saveScreenShotDidFinishedHandler();
    void twitterShowDialog();
    void sendMessageTwitter();
    void showIndicator();
    void stopIndicator();
    void onSuccessDidFinish() override;
    // The layer is its own coin screen, so the reference is good only while the layer lives.
    pk::Node& coinScreen() override { return *this; }

    void dialogButtonClickedCallback(int tag, int button) override;
    void onSuccess(const char* productId) override;
    void onCancel() override;
    void onTWLoginSuccess(const char* name) override;
    void onTWLoginCancel() override;
    void onTWSendComplete() override;
    void onTWSendError() override;
    void onSNSSendCancel() override;

    int getDistance() const { return m_distance; }
    int getRunCoins() const { return m_runCoins; }
    // Dereferences m_user unchecked: call it only once a user has been loaded.
    const UserModel& user() const { return *m_user; }
    bool isScreenShotPending() const { return m_screenShot.isPending(); }
    bool isIndicatorShown() const { return m_indicator.isShowing(); }

protected:
    HighScoreLayer();

private:
    friend class ScreenFactory;

    void reloadUser();
    void scheduleStopIndicator();

    DelegateSlot m_delegates;
    std::unique_ptr<UserModel> m_user;
    pk::RefPtr<pk::Label> m_coinLabel;
    std::string m_twitterUserName;
    int m_distance = 0;
    int m_runCoins = 0;
    // Both helpers get `this` while the layer is still being built, and members are built in the
    // order declared: m_screenShot does not exist yet when m_indicator is constructed. Destruction
    // runs the other way, so both helpers go before the user model and the delegate slot.
    IndicatorHelper m_indicator{this};
    ShareScreenShot m_screenShot{this};
};
