#pragma once

#include "engine/scene/Layer.h"

class ScreenFactory;

namespace pk {
class Scene;
}

// Stands in for the jump game's top screen, which is not built yet: its logo and a play button
// that starts a run at once (no heart is taken). Runs return here from their result and pause.
class GameTopStandInLayer : public pk::Layer {
public:
    static constexpr int kTagMenu = 10;
    static constexpr int kTagPlay = 11;
    static constexpr int kTagLogo = 12;
    static constexpr float kLogoHeightShare = 0.7f;
    static constexpr float kPlayHeightShare = 0.35f;

    static pk::Scene* scene();
    static GameTopStandInLayer* create();
    bool init() override;

    void playButtonAction(pk::Ref* sender);

protected:
    GameTopStandInLayer() = default;

private:
    friend class ScreenFactory;
};
