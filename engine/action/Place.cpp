/*
 * Sets the target to a stored position in one update, with no movement in between.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace pk {

Place* Place::create(const Point& position) {
    auto* action = new Place();
    action->m_position = position;
    action->autorelease();
    return action;
}

void Place::update(float) {
    if (m_target) {
        m_target->setPosition(m_position);
    }
}

} // namespace pk
