/*
 * Draws one of the two scenes and lays a window-sized rectangle of the chosen colour over it,
 * whose opacity rises until the midpoint and then falls.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace pk {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    transition->initWithDuration(duration, scene, color);
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    m_color = color;
    return TransitionScene::initWithDuration(duration, scene);
}

void TransitionFade::drawTransition(Canvas& canvas, const RenderState& state, float progress) {
    // At 0.25 the outgoing scene is covered by 0.25 * 2 = 0.5, and at 0.75 the incoming one by (1
    // - 0.75) * 2 = 0.5. Without an outgoing scene the second formula runs from the start and
    // gives 2 at progress 0, which the clamp holds at full colour.
    bool outgoing = progress < 0.5f && getOutScene();
    Scene* shown = outgoing ? getOutScene() : getInScene();
    if (shown) {
        shown->visit(canvas, state);
    }
    // Full colour at the midpoint, none at either end.
    float cover = std::clamp(outgoing ? progress * 2 : (1 - progress) * 2, 0.0f, 1.0f);
    Size win = Director::sharedDirector()->getWinSize();
    canvas.fillRect(state.transform, {0, 0, win.width, win.height}, {m_color.r, m_color.g, m_color.b, 255},
                    cover);
}

} // namespace pk
