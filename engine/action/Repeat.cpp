/*
 * Drives a retained inner action through a fixed number of rounds, counted in m_completed. step
 * does the work; update, used when progress comes from outside, turns progress into elapsed time
 * and steps the difference.
 */
#include "engine/action/Repeat.h"

#include <algorithm>

namespace pk {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    action->retain();
    repeat->m_inner = action;
    repeat->m_times = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (m_inner) {
        m_inner->release();
    }
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // With zero times the inner action is not started, and isDone is true at once.
    if (m_times > 0) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (m_completed < m_times && m_inner->getTarget()) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    return m_completed >= m_times;
}

float Repeat::step(float dt) {
    float remaining = std::max(0.0f, dt);
    m_elapsed += remaining;
    while (m_completed < m_times) {
        // Left-over time feeds the next round: an inner length of 1 and a dt of 2.5 finish two
        // rounds and leave the third halfway.
        remaining = m_inner->step(remaining);
        // The inner step may have stopped this action, so the target is checked before going on.
        if (!m_target) {
            return 0;
        }
        if (!m_inner->isDone()) {
            return 0;
        }
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times) {
            m_inner->startWithTarget(m_target);
        }
    }
    m_done = true;
    return remaining;
}

void Repeat::update(float progress) {
    double target = std::clamp(progress, 0.0f, 1.0f) * static_cast<double>(m_duration);
    if (progress >= 1) {
        while (!isDone() && m_target) {
            // The small extra gets past rounding that would leave the last round just short of
            // done.
            step(static_cast<float>(std::max(0.0, target - m_elapsed)) + 1e-4f);
        }
    } else if (target > m_elapsed) {
        step(static_cast<float>(target - m_elapsed));
    }
}

} // namespace pk
