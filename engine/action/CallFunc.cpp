/*
 * Runs a stored callback when the action updates: a member of a retained object if both are set,
 * otherwise a std::function if there is one.
 */
#include "engine/action/CallFunc.h"

#include "engine/base/RefPtr.h"

namespace pk {

CallFunc* CallFunc::create(Ref* selectorTarget, SelCallFunc selector) {
    auto* action = new CallFunc();
    action->setSelectorTarget(selectorTarget);
    action->m_selector = selector;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

CallFunc::~CallFunc() {
    if (m_selectorTarget) {
        m_selectorTarget->release();
    }
}

void CallFunc::setSelectorTarget(Ref* target) {
    // Retaining first keeps the object alive when the old and new targets are the same.
    if (target) {
        target->retain();
    }
    if (m_selectorTarget) {
        m_selectorTarget->release();
    }
    m_selectorTarget = target;
}

void CallFunc::update(float) {
    // The callback may drop the last outside reference to this action, so one is held until update
    // returns.
    RefPtr<Ref> keep(this);
    Ref* selectorTarget = m_selectorTarget;
    SelCallFunc selector = m_selector;
    if (selectorTarget && selector) {
        (selectorTarget->*selector)();
    } else if (m_function) {
        auto function = m_function;
        function();
    }
}

} // namespace pk
