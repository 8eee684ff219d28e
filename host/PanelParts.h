#pragma once

#include "engine/Forward.h"
#include "engine/scene/LayerColor.h"

#include <functional>
#include <string>

namespace host {

// What the desktop host's panels are drawn with: a backdrop that claims every touch reaching it
// (nothing under a panel hears one), the panel's box and its buttons.
class PanelParts {
public:
    static constexpr const char* kFont = "SANS_SERIF";
    static constexpr float kMargin = 30;
    static constexpr float kButtonHeight = 72;
    static constexpr float kButtonGap = 12;

    // Dimmed, swallowing every touch at `touchPriority`.
    static pk::LayerColor* backdrop(int touchPriority);
    // The panel's light box.
    static pk::LayerColor* box(float width, float height);
    // A button `width` wide that says `title`; `pressed` runs from the main queue, since the press
    // arrives inside the menu's own touch handling and may remove the menu.
    static pk::MenuItem* button(const std::string& title, float width, std::function<void()> pressed);
};

} // namespace host
