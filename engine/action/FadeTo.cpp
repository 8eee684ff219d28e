/*
 * Blends from the opacity read at the start to a fixed end value.
 */
#include "engine/action/FadeTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace pk {

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->m_end = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated run begins at the opacity of that moment.
    m_start = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (m_target) {
        // The difference may be negative: from 200 to 100, progress 0.25 gives 175.
        float value = m_start + (m_end - m_start) * progress;
        m_target->setOpacity(static_cast<unsigned char>(std::lround(value)));
    }
}

} // namespace pk
