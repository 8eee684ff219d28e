/*
 * Turns a node relative to where it stood at the start: each update sets start plus delta times
 * progress, so rounding errors do not build up.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace pk {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->m_delta = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    if (m_target) {
        m_target->setRotation(m_start + m_delta * progress);
    }
}

} // namespace pk
