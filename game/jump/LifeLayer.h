#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/CoinDisplay.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/InAppBillingDelegate.h"
#include "game/bridge/NativeAlertViewDelegate.h"

#include <array>
#include <memory>
#include <string>

class LifeLayerDelegate;
class ScreenFactory;
class UserModel;

// The heart strip: three hearts, the countdown to the next one, the heart "+" and the coin
// balance with its "+". It runs the refill clock while it is on screen. Every change reloads the
// player's record, changes it and stores it at once; nothing is stored when the strip goes.
class LifeLayer : public pk::Layer,
                  public NativeAlertViewDelegate,
                  public InAppBillingDelegate,
                  public CoinDisplay {
public:
    static constexpr int kDialogBuyCoins = 111;
    static constexpr int kDialogHeartOffer = 401;
    static constexpr int kDialogHeartsFullCoins = 402;
    static constexpr int kDialogTooFewCoins = 403;
    static constexpr int kDialogBoughtMoreHearts = 404;
    static constexpr int kDialogBought = 405;
    static constexpr int kDialogHeartsFull = 406;

    static constexpr float kHeartsHeightShare = 0.25f;
    static constexpr float kHeartWidthShares[3] = {0.2f, 0.3f, 0.4f};
    static constexpr float kClockWidthShare = 0.5f;
    static constexpr float kTimerLabelShare = 0.6f;
    static constexpr float kTimerLabelOffset = 50;
    static constexpr float kHeartPlusWidthShare = 0.78f;
    static constexpr float kTimerFontSize = 30;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr float kAnswerDelay = 0.01f;
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr const char* kHeartOn = "game_heart_on.png";
    static constexpr const char* kHeartOff = "game_heart_off.png";

    static LifeLayer* create();
    bool init() override;
    ~LifeLayer() override;

    void setLifeLayerDelegate(LifeLayerDelegate* delegate) { m_delegate = delegate; }
    void setBaseLayer(const std::string& name) { m_baseLayerName = name; }
    const std::string& getBaseLayer() const { return m_baseLayerName; }
    void setPushOtherbuttonFlg(bool pushed) { m_pushed = pushed; }
    bool getPushOtherbuttonFlg() const { return m_pushed; }
    // True switches touch on the coin purchase menu off.
    void btnoff(bool off);
    // Both of the strip's menus.
    void setMenusEnabled(bool enabled);

    void updateHeartSprite();
    void updateTimerLabel(float dt);
    int calcurateRepairingHeartCount() const;
    void purchaseButtonAction(pk::Ref* sender);
    void purchaseCoin(pk::Ref* sender);
    void showAlertView(int tag);
    void addHeartCountAndCoin(int hearts, int coins);

    void dialogButtonClickedCallback(int tag, int button) override;
    void onSuccess(const char* productId) override;
    void onCancel() override;
    void onSuccessDidFinish() override;
    pk::Node& coinScreen() override { return *this; }

    // Set when the app comes back to the foreground; the refill clock needs no help from it, as
    // it compares stored times.
    static void setIsUpdate(bool update) { s_isUpdate = update; }
    static bool getIsUpdate() { return s_isUpdate; }

    const UserModel& user() const { return *m_user; }

protected:
    LifeLayer();

private:
    friend class ScreenFactory;

    void reloadUser();
    // A dialog of the strip is open from here until its answer.
    void openDialog();
    void closeDialog();

    static bool s_isUpdate;

    DelegateSlot m_delegates;
    std::unique_ptr<UserModel> m_user;
    pk::RefPtr<pk::Label> m_timerLabel;
    std::string m_baseLayerName;
    pk::RefPtr<pk::Label> m_coinLabel;
    bool m_pushed = false;
    std::array<pk::RefPtr<pk::Sprite>, 3> m_hearts;
    LifeLayerDelegate* m_delegate = nullptr;
    pk::Menu* m_heartMenu = nullptr;
    pk::Menu* m_coinMenu = nullptr;
};
