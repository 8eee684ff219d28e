#pragma once

// Hears the pause layer's two buttons.
class GamePauseLayerDelegate {
public:
    virtual ~GamePauseLayerDelegate() = default;
    virtual void continueAction() {}
    virtual void mainAction() {}
};
