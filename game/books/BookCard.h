#pragma once

#include "engine/Forward.h"
#include "engine/ui/MenuItem.h"

class ModalLayer;

// The frame both details cards share: a dimmed screen that takes every touch, the panel at the
// centre and its close button in the top left corner.
class BookCard {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kCloseTouchPriority = -131;
    static constexpr float kCloseInset = 15;

    // Has the card take every touch and adds the frame; returns the panel.
    static pk::Sprite* frame(ModalLayer* card, const char* panel, pk::SelMenuHandler close);
};
