/*
 * Chains actions by handing the time one part leaves over to the next within a single step.
 * m_current and m_currentStarted say which part is due and whether it has its target, and
 * startWithTarget resets both for a rerun.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

namespace pk {

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->initWithParts(actions, [](float total, float part) { return total + part; });
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Parts before m_current were stopped in step() and later ones never started, so just the
    // current one can need stopping.
    if (m_currentStarted && m_current < m_actions.size() && m_actions[m_current]->getTarget()) {
        m_actions[m_current]->stop();
    }
    m_currentStarted = false;
    ActionInterval::stop();
}

bool Sequence::isDone() const {
    return m_current >= m_actions.size();
}

float Sequence::step(float dt) {
    float remaining = std::max(0.0f, dt);
    m_elapsed += remaining;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        // With parts of 1 s and 2 s, a first step of 1.5 leaves 0.5 for the second.
        remaining = action->step(remaining);
        // A callback may have stopped us (the target removed with cleanup).
        if (!m_target) {
            return 0;
        }
        if (!action->isDone()) {
            return 0;
        }
        action->stop();
        m_currentStarted = false;
        ++m_current;
    }
    m_done = true;
    return remaining;
}

} // namespace pk
