/*
 * Holds a reference to each part until the group is destroyed, and turns progress into a step of
 * the missing time.
 */
#include "engine/action/ActionGroup.h"

#include <algorithm>

namespace pk {

ActionGroup::~ActionGroup() {
    for (FiniteTimeAction* action : m_actions) {
        action->release();
    }
}

void ActionGroup::initWithParts(const std::vector<FiniteTimeAction*>& actions,
                                float (*combine)(float, float)) {
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            action->retain();
            m_actions.push_back(action);
            duration = combine(duration, action->getDuration());
        }
    }
    initWithDuration(duration);
}

void ActionGroup::update(float progress) {
    // With duration 2 and 0.5 already elapsed, progress 0.5 gives target 1 and a step of 0.5.
    // Progress behind the elapsed time does nothing.
    double target = std::clamp(progress, 0.0f, 1.0f) * static_cast<double>(m_duration);
    if (progress >= 1) {
        // Finish whatever is left, whatever rounding says.
        step(static_cast<float>(std::max(0.0, target - m_elapsed)) + 1e-4f);
    } else if (target > m_elapsed) {
        step(static_cast<float>(target - m_elapsed));
    }
}

} // namespace pk
