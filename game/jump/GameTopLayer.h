#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/jump/LifeLayerDelegate.h"

#include <memory>

class LifeLayer;
class ScreenFactory;
class UserModel;

// The jump game's top screen: the logo, the play button (to the ranking when a heart is left),
// the back button to the room and the heart strip; the how-to overlay until a game is played.
class GameTopLayer : public pk::Layer, public NativeAlertViewDelegate, public LifeLayerDelegate {
public:
    static constexpr const char* kScreenName = "GameTopLayer";

    static constexpr int kDialogNoHeart = 401;

    // What the buttons are waiting for; they do nothing unless it is Free.
    static constexpr int kPushFree = 0;
    static constexpr int kPushBack = 1;
    static constexpr int kPushPlay = 2;
    static constexpr int kPushStripDialog = 5;

    static constexpr float kPlayHeightShare = 0.4f;
    static constexpr float kLogoHeightShare = 0.7f;
    static constexpr float kHowToFrameSeconds = 0.5f;

    static pk::Scene* scene();
    static GameTopLayer* create();
    bool init() override;
    ~GameTopLayer() override;

    void playButtonAction(pk::Ref* sender);
    void backButtonAction(pk::Ref* sender);
    void okButtonAction(pk::Ref* sender);
    void showNoHeartAlert();

    void dialogButtonClickedCallback(int tag, int button) override;
    void getPushStates(bool open) override;

    int getPushState() const { return m_pushState; }
    LifeLayer* lifeLayer() const { return m_lifeLayer; }
    const UserModel& user() const { return *m_user; }

protected:
    GameTopLayer();

private:
    friend class ScreenFactory;

    void reloadUser();
    void storeUser();
    void addHowToOverlay();

    DelegateSlot m_delegates;
    pk::Sprite* m_logo = nullptr;
    pk::RefPtr<pk::Menu> m_playMenu;
    std::unique_ptr<UserModel> m_user;
    int m_pushState = kPushFree;
    pk::MenuItem* m_backItem = nullptr;
    LifeLayer* m_lifeLayer = nullptr;
};
