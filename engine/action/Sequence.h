#pragma once

#include "engine/action/ActionGroup.h"

#include <type_traits>
#include <vector>

namespace pk {

// Runs actions one after the other. Time an action does not need in its last step goes to the
// next one in the same step, so the whole sequence lasts exactly the sum of its parts and
// instant actions at a boundary happen in the step that reaches it.
class Sequence : public ActionGroup {
public:
    // Null arguments are skipped, so a trailing nullptr closing the list is harmless.
    template <class... Actions>
    requires(std::is_convertible_v<Actions, FiniteTimeAction*>&&...) static Sequence* create(
        Actions... actions) {
        return createWithArray({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return createWithArray({first, second});
    }
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    float step(float dt) override;

protected:
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace pk
