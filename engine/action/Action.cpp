/*
 * Supplies the defaults an action inherits: step uses no time and update changes nothing.
 */
#include "engine/action/Action.h"

namespace pk {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() {
    m_target = nullptr;
}

float Action::step(float dt) {
    return dt;
}

void Action::update(float) {}

} // namespace pk
