/*
 * Moves the target from the position read at each start to a fixed end point.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace pk {

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->m_end = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float progress) {
    if (!m_target) {
        return;
    }
    // The end point is used as it is, so float rounding cannot leave the target slightly off.
    m_target->setPosition(progress >= 1 ? m_end : m_start + (m_end - m_start) * progress);
}

} // namespace pk
