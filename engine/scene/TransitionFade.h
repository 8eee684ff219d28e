#pragma once

#include "engine/scene/TransitionScene.h"

namespace pk {

// Fades the outgoing scene out to a colour (black unless given) over the first half, and the
// incoming scene in from it over the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    const Color3B& getColor() const { return m_color; }

    void drawTransition(Canvas& canvas, const RenderState& state, float progress) override;

protected:
    TransitionFade() = default;

private:
    Color3B m_color = Color3B::black();
};

} // namespace pk
