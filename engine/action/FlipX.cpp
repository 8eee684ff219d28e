/*
 * Sets the target's flip to a fixed value, so running it twice does not flip back.
 */
#include "engine/action/FlipX.h"

#include "engine/scene/Node.h"

namespace pk {

FlipX* FlipX::create(bool flip) {
    auto* action = new FlipX();
    action->m_flip = flip;
    action->autorelease();
    return action;
}

void FlipX::update(float) {
    if (m_target) {
        m_target->setFlipX(m_flip);
    }
}

} // namespace pk
