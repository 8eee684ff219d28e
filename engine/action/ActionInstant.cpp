/*
 * Runs update(1) once per start: startWithTarget clears m_done and the first step sets it.
 */
#include "engine/action/ActionInstant.h"

namespace pk {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

float ActionInstant::step(float dt) {
    if (!m_done) {
        m_done = true;
        update(1.0f);
    }
    return dt;
}

} // namespace pk
