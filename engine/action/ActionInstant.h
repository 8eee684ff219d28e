#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace pk {

// An action that happens at once: update(1) runs at its first step, which uses no time.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    float step(float dt) override;

protected:
    ActionInstant() = default;

    bool m_done = false;
};

} // namespace pk
