/*
 * Drives its parts side by side with the same time step and is done when the last of them is.
 * m_finished marks the parts already stopped, so they are neither stepped nor stopped again.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

namespace pk {

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->initWithParts(actions, [](float longest, float part) { return std::max(longest, part); });
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // The size check covers a stop before any start, when m_finished is still empty.
        if (i < m_finished.size() && !m_finished[i] && m_actions[i]->getTarget()) {
            m_actions[i]->stop();
        }
    }
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    return m_done;
}

float Spawn::step(float dt) {
    if (m_done) {
        return dt;
    }
    dt = std::max(0.0f, dt);
    m_elapsed += dt;
    bool allDone = true;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        m_actions[i]->step(dt);
        // A part's step may have stopped the whole group and cleared the target; the remaining
        // parts must then be left alone.
        if (!m_target) {
            return 0;
        }
        if (m_actions[i]->isDone()) {
            m_actions[i]->stop();
            m_finished[i] = true;
        } else {
            allDone = false;
        }
    }
    if (!allDone) {
        return 0;
    }
    m_done = true;
    // What is left after the longest part.
    return static_cast<float>(std::max(0.0, m_elapsed - m_duration));
}

} // namespace pk
