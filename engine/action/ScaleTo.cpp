/*
 * Moves a node's scale from the value found at the start to a fixed end value, independently on
 * each axis.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace pk {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!m_target) {
        return;
    }
    // Lands exactly on the end scale, free of float rounding, and keeps a progress above 1 from
    // overshooting.
    if (progress >= 1) {
        m_target->setScaleX(m_endX);
        m_target->setScaleY(m_endY);
        return;
    }
    m_target->setScaleX(m_startX + (m_endX - m_startX) * progress);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * progress);
}

} // namespace pk
