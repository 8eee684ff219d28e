/*
 * Drives a retained inner action round after round, restarting it on the same target whenever it
 * is done. It has no end of its own, so stop is what ends it.
 */
#include "engine/action/RepeatForever.h"

#include <algorithm>

namespace pk {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->m_inner = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (m_inner) {
        m_inner->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->getTarget()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

float RepeatForever::step(float dt) {
    float remaining = std::max(0.0f, dt);
    m_elapsed += remaining;
    while (true) {
        remaining = m_inner->step(remaining);
        // A missing target means this action was stopped during the inner step, so the inner one
        // must not be restarted.
        if (!m_target || !m_inner->isDone()) {
            return 0;
        }
        m_inner->stop();
        ++m_completed;
        // Restarted before the time check, so the next step finds a running inner action even when
        // this one ended exactly on a round.
        m_inner->startWithTarget(m_target);
        // Nothing left to run (or a part that takes no time): go on next step.
        if (remaining <= 0 || m_inner->getDuration() <= 0) {
            return 0;
        }
    }
}

} // namespace pk
