#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// What the farm and its tutorial share: the backdrop, the wandering dwarves, the seed button, the
// plot with its stages, the halser, the harvest show with its pop-up and the seed purchase
// dialogs. The two screens decide when each runs.
class FarmBaseLayer : public pk::Layer, public NativeAlertViewDelegate {
public:
    // The dwarves and the halser wander under the buttons: they hear a touch only after every menu.
    static constexpr int kDecorationTouchPriority = -127;

    static constexpr int kDialogBuy = 10;
    static constexpr int kDialogSeedCount = 11;
    static constexpr int kDialogCoinOffer = 12;
    static constexpr int kDialogFailed = 400;
    static constexpr float kAnswerDelay = 0.1f;

    static constexpr float kPlotDown = 60;
    static constexpr float kSeedDropFrom = 100;
    static constexpr float kSeedDropTo = 140;
    static constexpr float kPipSeconds = 0.1f;
    static constexpr float kDropSeconds = 0.7f;
    static constexpr float kEarthSeconds = 0.7f;
    static constexpr int kEarthFrames = 5;
    static constexpr float kPlantFrameSeconds = 0.5f;
    static constexpr float kHalserFrameSeconds = 0.5f;
    static constexpr float kHarvestFrameSeconds = 0.6f;
    static constexpr int kHarvestLoops = 3;
    static constexpr float kDwarfFrameSeconds = 0.1f;
    static constexpr float kPreviewFadeSeconds = 0.1f;
    static constexpr float kSeedLabelShare = 0.26f;
    // Places as shares of the background (corners of the buttons and the halser) or of the
    // parent picture (the label on the seed button, the preview and OK on the pop-up).
    static constexpr pk::Point kSeedCorner{0.99f, 0.1f};
    static constexpr pk::Point kHomeCorner{0.01f, 0.99f};
    static constexpr pk::Point kHalserCorner{0.93f, 0.9f};
    static constexpr float kHintRaise = 0.1f;
    static constexpr pk::Point kSeedLabelAt{0.7f, 0.5f};
    static constexpr pk::Point kPreviewAt{0.5f, 0.6f};
    static constexpr pk::Point kOkAt{0.5f, 0.2f};
    static constexpr pk::Point kHarvestFoodAt[3] = {{0.5f, 0.35f}, {0.35f, 0.65f}, {0.65f, 0.63f}};
    static constexpr pk::Color4B kShade{51, 51, 51, 150};
    static constexpr const char* kFont = "SANS_SERIF";
    static constexpr const char* kPlantGrowthKey = "plantGrowthID";

    // --- shared steps (the names the screens' own steps call)
    void plantAction(int stage);
    void halserAction(int pose);
    void harvestAnimFoodSet();
    void harvestAnimFoodRemove();
    void harvestAction();
    void foodOkButtonTouchUp(pk::Ref* sender);
    void dwarfAnimation(pk::Node* dwarf);
    void mainButtonAction(pk::Ref* sender);
    void halserTouchUpInside(pk::Ref* sender);
    virtual void dwarfTouchDown(pk::Ref* sender);
    virtual void speciesButtonAction(pk::Ref* sender) = 0;
    virtual void sproutTouchUpInside(pk::Ref* sender);

    void dialogButtonClickedCallback(int tag, int button) override;
    void dialogButtonClickedCallbackSchedule();

    // --- what the tests read
    int getPlotStage() const { return m_plotStage; }
    int getHalserPose() const { return m_halserPose; }
    bool isBusy() const { return m_busy; }
    bool isHomeEnabled() const { return m_homeEnabled; }
    int getFoodsLeft() const { return m_foodsLeft; }
    const std::array<int, 3>& getHarvestedFoods() const { return m_harvestedFoods; }
    pk::Sprite* getPlotSprite() const { return m_plotSprite.get(); }
    pk::Sprite* getHalserSprite() const { return m_halserSprite.get(); }
    pk::Sprite* getArrowSprite() const { return m_arrowSprite.get(); }
    pk::Menu* getSeedMenu() const { return m_seedMenu.get(); }
    pk::Label* getSeedLabel() const { return m_seedLabel.get(); }
    const std::vector<pk::RefPtr<pk::Sprite>>& getDwarves() const { return m_dwarves; }

protected:
    FarmBaseLayer() = default;
    ~FarmBaseLayer() override = default;

    // The screens' parts.
    void addBackground();
    void addDwarves();
    // Puts `item` (tagged as the seed button) in the seed menu at its place, with the label.
    void addSeedMenu(pk::MenuItem* item, const std::string& label);
    // The home button in a menu tagged `menuTag`.
    pk::Menu* addHomeMenu(int menuTag);
    void addArrow();
    void setSeedLabel(const std::string& text);

    // The falling seed and its burial; `afterDrop` runs when the seed has landed, `afterBurial`
    // when its earth frames are done.
    void runPlantingShow(std::function<void()> afterDrop, std::function<void()> afterBurial);
    // The harvest show for variety `letter` with `foods` (farm food numbers): the ripe plant,
    // the sparkle with the foods on it, then the pop-up.
    void runHarvestShow(char letter, const std::array<int, 3>& foods);

    // Shows the dialog with this screen as the receiver of its answer.
    void dialog(const char* title, const std::string& message, int tag, const char* cancel,
                const char* others = nullptr);
    // The seed purchase's second dialog, with the current coins.
    void showSeedCountDialog();
    // The deferred answer, on the game thread.
    virtual void handleDialog(int tag, int button) = 0;
    // After the pop-up's last OK.
    virtual void harvestShown() {}
    // Whether the plot answers taps (the farm's does, the tutorial's does not).
    virtual bool plotTappable() const { return false; }

    pk::Point atBackground(float fx, float fy) const;
    pk::Size backgroundSize() const;
    pk::Point plotPlace() const;
    // The store's seed count, never below 0.
    int seedAmount() const;

    DelegateSlot m_delegates;
    pk::RefPtr<pk::Menu> m_seedMenu;
    pk::RefPtr<pk::Label> m_seedLabel;
    pk::RefPtr<pk::Sprite> m_plotSprite;
    pk::RefPtr<pk::Sprite> m_foodPopup;
    pk::RefPtr<pk::Sprite> m_foodPreview;
    pk::RefPtr<pk::Menu> m_foodOkMenu;
    pk::RefPtr<pk::Sprite> m_halserSprite;
    pk::RefPtr<pk::Sprite> m_arrowSprite;
    std::vector<pk::RefPtr<pk::Sprite>> m_dwarves;
    pk::RefPtr<pk::Sprite> m_background;
    bool m_homeEnabled = false;
    int m_halserPose = 0;
    int m_plotStage = 0;
    bool m_busy = false;
    int m_foodsLeft = 0;
    std::array<int, 3> m_harvestedFoods{};
    int m_dialogTag = -1;
    int m_dialogButton = -1;
    // Whether halserAction(3) shows the harvest hint (the tutorial's halser never does).
    bool m_harvestHint = true;

private:
    pk::Sprite* makePlot(const pk::Point& at);
    pk::Menu* addInvisibleButton(pk::Node* owner, int menuTag, int itemTag,
                                 std::function<void(pk::Ref*)> action);
};
