#pragma once

#include "engine/action/ActionGroup.h"

#include <type_traits>
#include <vector>

namespace pk {

// Runs actions at the same time; it lasts as long as the longest.
class Spawn : public ActionGroup {
public:
    // Null arguments are skipped.
    template <class... Actions>
    requires(std::is_convertible_v<Actions, FiniteTimeAction*>&&...) static Spawn* create(
        Actions... actions) {
        return createWithArray({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return createWithArray({first, second});
    }
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;

protected:
    std::vector<bool> m_finished;
};

} // namespace pk
