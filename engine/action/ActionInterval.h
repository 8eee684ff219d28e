#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace pk {

// A timed action. Time accumulates from the first step; the action ends at the step that
// reaches its duration, with update(1) applied exactly, and hands the excess back from step().
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    float step(float dt) override;
    // Seconds run so far (may pass the duration on the last step).
    float getElapsed() const { return static_cast<float>(m_elapsed); }

protected:
    ActionInterval() = default;

    double m_elapsed = 0;
    bool m_done = false;
};

} // namespace pk
