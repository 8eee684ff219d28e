#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Runs an action `times` times in a row, restarting it on the target each time (so a MoveBy
// repeated three times moves three offsets). Left-over time runs into the next round.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;
    void update(float progress) override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }
    unsigned getCompletedRuns() const { return m_completed; }

protected:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 0;
    unsigned m_completed = 0;
};

} // namespace pk
