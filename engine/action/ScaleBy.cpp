/*
 * Scales a node relative to its scale at the start, which startWithTarget must capture before the
 * first update.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace pk {

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->m_factorX = factorX;
    action->m_factorY = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleBy::update(float progress) {
    if (!m_target) {
        return;
    }
    float endX = m_startX * m_factorX;
    float endY = m_startY * m_factorY;
    // The end is set directly, because the interpolation may miss it by a rounding error. Halfway
    // from 2 with factor 1.5, the line below gives 2.5.
    if (progress >= 1) {
        m_target->setScaleX(endX);
        m_target->setScaleY(endY);
        return;
    }
    m_target->setScaleX(m_startX + (endX - m_startX) * progress);
    m_target->setScaleY(m_startY + (endY - m_startY) * progress);
}

} // namespace pk
