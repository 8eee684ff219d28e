/*
 * Sets the target invisible at each update, whatever the progress; without a target nothing
 * happens.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace pk {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (m_target) {
        m_target->setVisible(false);
    }
}

} // namespace pk
