#pragma once

#include "engine/Forward.h"
#include "engine/ui/MenuItem.h"

// The back button in the top left corner of the jump screens, in a menu of its own.
class JumpBackButton {
public:
    static constexpr float kInset = 60;

    struct Tags {
        int menu;
        int item;
    };

    // Adds the menu to `parent` at `zOrder`; the button calls `handler` on `target`.
    static pk::MenuItem* add(pk::Node* parent, const Tags& tags, int zOrder, pk::Ref* target,
                             pk::SelMenuHandler handler);
};
