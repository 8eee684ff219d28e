#pragma once

#include "engine/Forward.h"
#include "engine/scene/Layer.h"

// A layer over a screen that takes every touch while it is in the scene: its touches come one
// by one at its priority and are swallowed, so nothing beneath hears them. Menus on it sit at
// higher priorities (lower numbers) to be heard before it.
class ModalLayer : public pk::Layer {
public:
    // Takes every touch from now on at `priority`; called from the layer's init().
    void takeEveryTouch(int priority);
    // Takes the touch, which ends it for everything beneath.
    bool touchBegan(pk::Touch* touch) override;
};
