/*
 * Sums step times in a double and passes them to update as a fraction of the duration, with
 * negative times counted as zero.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace pk {

namespace {

// Summed float frame times fall a hair short of round durations.
constexpr double kTimeEpsilon = 1e-5;

} // namespace

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

bool ActionInterval::isDone() const {
    return m_done;
}

float ActionInterval::step(float dt) {
    if (m_done) {
        return dt;
    }
    m_elapsed += std::max(0.0f, dt);
    // A zero duration ends here, so the division below never sees it. Duration 0.5 with 0.6
    // elapsed returns 0.1.
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_done = true;
        update(1.0f);
        return static_cast<float>(std::max(0.0, m_elapsed - m_duration));
    }
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

} // namespace pk
