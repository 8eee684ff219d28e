#pragma once

#include "engine/scene/Layer.h"

namespace pk {
class Scene;
}

namespace app {

// The engine demo shown until the game's screens exist: a background, a sprite on a repeating
// action, a Chinese label and a menu whose item counts its taps.
class DemoLayer : public pk::Layer {
public:
    static constexpr int kTagLayer = 1;
    static constexpr int kTagBackground = 2;
    static constexpr int kTagSprite = 3;
    static constexpr int kTagLabel = 4;
    static constexpr int kTagMenu = 5;
    static constexpr int kTagMenuItem = 6;
    static constexpr int kTagTapsLabel = 7;
    // Where the menu item sits (design points).
    static constexpr float kItemX = 320;
    static constexpr float kItemY = 260;
    static constexpr const char* kGreeting = "你好，格伦博";

    static pk::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    int taps() const { return m_taps; }

private:
    DemoLayer() = default;
    void itemTapped();

    int m_taps = 0;
};

} // namespace app
