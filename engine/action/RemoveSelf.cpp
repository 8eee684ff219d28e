/*
 * Takes the target out of its parent, passing on the stored cleanup choice.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace pk {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (m_target) {
        // Cleanup may remove this very action from its node, so no member is read afterwards.
        m_target->removeFromParentAndCleanup(m_cleanup);
    }
}

} // namespace pk
