#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Runs an action again and again until stopped. An inner action of no duration runs once per
// step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    float step(float dt) override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }
    unsigned getCompletedRuns() const { return m_completed; }

protected:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_completed = 0;
};

} // namespace pk
