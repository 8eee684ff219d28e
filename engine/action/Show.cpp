/*
 * Sets the target visible at each update, whatever the progress; without a target nothing happens.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace pk {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (m_target) {
        m_target->setVisible(true);
    }
}

} // namespace pk
