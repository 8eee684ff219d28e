/*
 * Sets opacity straight from progress, whatever the target's opacity was before.
 */
#include "engine/action/FadeIn.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace pk {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void FadeIn::update(float progress) {
    if (m_target) {
        // Rounds to the nearest step: progress 0.5 gives 127.5, stored as 128.
        m_target->setOpacity(static_cast<unsigned char>(std::lround(255 * progress)));
    }
}

} // namespace pk
