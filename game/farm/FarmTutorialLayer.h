#pragma once

#include "engine/Forward.h"
#include "game/farm/FarmBaseLayer.h"

// The farm as seen the first time: the same plot, driven by balloon steps. The player plants,
// watches the seed grow in seconds, harvests, buys seeds and plants again; the progress code
// keeps the place (301 planted, 303 harvested, 500 done).
class FarmTutorialLayer : public FarmBaseLayer {
public:
    static constexpr int kDialogShort = 400;
    static constexpr float kBalloonFontShare = 0.1f;
    static constexpr float kArrowBobShare = 0.3f;
    static constexpr float kArrowBobSeconds = 0.4f;
    static constexpr float kGrowSeconds = 1.0f;
    // The balloon's top place, as a share of the background's height; the last arrow, this many
    // of its widths from the left edge.
    static constexpr float kTopShare = 0.98f;
    static constexpr float kHomeArrowWidths = 1.5f;
    static constexpr int kStepDone = 15;
    static constexpr const char* kViewName = "FarmTutorialLayer";

    static pk::Scene* scene();
    static FarmTutorialLayer* create();
    bool init() override;

    // Runs the current step and moves on to the next.
    void tutorialBaloonTouchUpInside(pk::Ref* sender = nullptr);
    void setTutorialBaloon(const std::string& text, const pk::Point& at);
    void setTutorialArrow(const pk::Point& at);
    void tutorialGrawAction();
    void tutorialPlantAction(int stage);
    void tutorialHalserAction(int pose);

    void speciesButtonAction(pk::Ref* sender) override;
    void sproutTouchUpInside(pk::Ref* sender) override;

    int getStep() const { return m_step; }
    pk::Sprite* getBalloon() const { return m_balloon.get(); }
    // The step a stored progress code resumes at.
    static int startStep(int tutorial);

protected:
    friend class ScreenFactory;
    FarmTutorialLayer() = default;
    ~FarmTutorialLayer() override = default;

    void handleDialog(int tag, int button) override;
    void harvestShown() override;

private:
    void runStep(int step);
    void showBalloonButton(bool shown);
    void showBalloonAndArrow(bool shown);
    void enableSeedMenu(bool enabled);
    pk::Point centre() const;
    pk::Point top() const;
    pk::Point aboveBalloon() const;
    pk::Point belowBalloon() const;
    pk::Point atSeedButton() const;

    pk::RefPtr<pk::Sprite> m_balloon;
    pk::RefPtr<pk::Menu> m_homeMenu;
    int m_seedCount = 0;
    int m_step = 0;
};
