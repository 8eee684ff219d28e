#pragma once

#include "engine/action/ActionInterval.h"

#include <vector>

namespace pk {

// An action made of other actions, which it keeps alive for its own life.
class ActionGroup : public ActionInterval {
public:
    ~ActionGroup() override;

    // Runs the parts up to the time `progress` stands for (for containers that drive by
    // progress).
    void update(float progress) override;

protected:
    ActionGroup() = default;
    // Retains the non-null parts in order; the group's duration folds theirs with `combine`,
    // starting from zero.
    void initWithParts(const std::vector<FiniteTimeAction*>& actions, float (*combine)(float, float));

    std::vector<FiniteTimeAction*> m_actions;
};

} // namespace pk
