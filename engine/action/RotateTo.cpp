/*
 * Turns a node to a given angle by fixing a start and a signed delta once, then interpolating
 * between them.
 */
#include "engine/action/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace pk {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->m_end = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Normalise the start into (-360, 360) and turn by at most half a circle.
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_delta = m_end - m_start;
    // From 350 to 10 the delta is -340, which becomes 20, so the turn ends at 370, the same
    // heading as 10.
    if (m_delta > 180) {
        m_delta -= 360;
    }
    if (m_delta < -180) {
        m_delta += 360;
    }
}

void RotateTo::update(float progress) {
    if (m_target) {
        m_target->setRotation(m_start + m_delta * progress);
    }
}

} // namespace pk
