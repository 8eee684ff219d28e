#pragma once

#include "engine/Forward.h"
#include "game/bridge/CoinDisplay.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/InAppBillingDelegate.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/jump/GameMainLayer.h"
#include "game/jump/GamePauseLayerDelegate.h"
#include "game/jump/JumpWorld.h"

#include <array>
#include <memory>
#include <string>

class JumpGameGrumbo;
class ScreenFactory;
class UserModel;

// One run of the jump game: the world's sprites over the scrolling background, the score and
// coin labels, pause, death, the paid resurrection and the hand-over to the result. The world's
// rules live in JumpWorld, the run's in JumpRunRules; this layer shows them and wires the input.
class GameLayer : public GameMainLayer,
                  public NativeAlertViewDelegate,
                  public InAppBillingDelegate,
                  public GamePauseLayerDelegate,
                  public CoinDisplay {
public:
    static constexpr const char* kScreenName = "GameLayer";

    static constexpr float kEnemyFrameSeconds = 0.15f;

    static constexpr int kDialogResurrection = 501;
    static constexpr int kDialogBuyCoins = 401;
    static constexpr int kDialogPurchased = 0;
    static constexpr float kResultDelay = 2.0f;
    static constexpr float kAnswerDelay = 0.01f;

    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr float kLabelFontSize = 35;
    static constexpr float kLabelWidth = 350;
    static constexpr float kLabelHeight = 40;
    static constexpr float kScoreLabelWidthShare = 0.1f;
    static constexpr float kCoinLabelWidthShare = 0.57f;
    static constexpr float kLabelTopOffset = 20;
    static constexpr float kTopBarTopOffset = 50;
    static constexpr float kPauseWidthShare = 0.9f;
    static constexpr float kPauseTopOffset = 40;
    static constexpr float kResurrectionHeightShare = 0.2f;
    // Every glyph the score and coin labels show in play.
    static constexpr const char* kLabelGlyphs = "0123456789m";
    static constexpr const char* kResurrectionPicture = "game_resurrection.png";
    static constexpr const char* kResurrectionSelectedPicture = "game_resurrection_selected.png";
    static constexpr pk::Color3B kBoostTint{21, 96, 221};

    static pk::Scene* scene();
    static GameLayer* create();
    bool init() override;
    ~GameLayer() override;

    void step(float dt) override;
    void didAccelerate(const pk::Acceleration& acceleration) override;

    // The world's sprites, made once and only moved, re-pictured, shown and hidden in play.
    void initPlatforms();
    void initPlatform(const JumpWorld::Object& object);

    void startGame();
    void showRetryLayer();
    void retryButtonAction(pk::Ref* sender);
    void retryAction(float dt);
    void retryGame();
    void updateCoin();
    // Stores the run's record, with the coins picked up so far.
    void storeUser();
    void showResult(float dt);
    void showHighScoreOrSNSLayer(float dt);

    void gamePauseAction(pk::Ref* sender);
    void showPauseLayer();
    void continueAction() override;
    void mainAction() override;

    void dialogButtonClickedCallback(int tag, int button) override;
    void onSuccess(const char* productId) override;
    void onCancel() override;
    void onSuccessDidFinish() override;
    pk::Node& coinScreen() override { return *this; }

    JumpWorld& world() { return m_world; }
    const UserModel& user() const { return *m_user; }
    JumpGameGrumbo* grumbo() const { return m_grumbo.get(); }

protected:
    GameLayer();

private:
    friend class ScreenFactory;

    static pk::Size pictureSize(const std::string& picture);
    // Reads the pictures a run shows only later (a fall, a walk, the retry button) while the
    // screen opens, so that no step of the run waits for a picture file.
    static void preloadRunPictures();
    // Puts each world object's sprite where the world has it.
    void syncObjects();
    void setCoinText(const std::string& text);
    void keepScreenOn(bool on);
    // Leaves the run for the result or the game top.
    void openNextScreen(pk::Scene* next);

    DelegateSlot m_delegates;
    std::unique_ptr<UserModel> m_user;
    // Coins picked up since the run's record was last stored (a purchase stores them too).
    int m_unstoredCoins = 0;
    JumpWorld m_world;
    pk::RefPtr<JumpGameGrumbo> m_grumbo;
    pk::Label* m_coinLabel = nullptr;
    pk::Label* m_scoreLabel = nullptr;
    // What each object's sprite shows now, so a picture is only set when it changes.
    std::array<std::string, JumpWorld::kObjectCount> m_shownPictures;
    std::array<int, JumpWorld::kEnemyCount> m_enemyPlacements{};
    bool m_resultShown = false;
};
