/*
 * Sets opacity from the progress still to go, whatever it was before.
 */
#include "engine/action/FadeOut.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace pk {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void FadeOut::update(float progress) {
    if (m_target) {
        // Progress 0.25 gives 191.25, stored as 191.
        m_target->setOpacity(static_cast<unsigned char>(std::lround(255 * (1 - progress))));
    }
}

} // namespace pk
