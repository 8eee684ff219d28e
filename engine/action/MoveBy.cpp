/*
 * Moves the target along an offset from the position read at each start.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace pk {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->m_delta = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float progress) {
    if (m_target) {
        // Worked out from the start, not added to the last position, so rounding errors do not
        // pile up over frames.
        m_target->setPosition(m_start + m_delta * progress);
    }
}

} // namespace pk
