#pragma once

#include "engine/scene/Layer.h"

class GamePauseLayerDelegate;

// The pause panel over a run: a grey veil with "continue" and "to the game top" buttons.
class GamePauseLayer : public pk::Layer {
public:
    static constexpr float kContinueHeightShare = 0.65f;
    static constexpr float kMainHeightShare = 0.4f;

    // `delegate` is not owned; null makes both buttons do nothing.
    static GamePauseLayer* createWithDelegate(GamePauseLayerDelegate* delegate);
    bool initWithDelegate(GamePauseLayerDelegate* delegate);

    void continueButtonAction(pk::Ref* sender);
    void mainButtonAction(pk::Ref* sender);

protected:
    GamePauseLayer() = default;

private:
    GamePauseLayerDelegate* m_delegate = nullptr;
};
