/*
 * Passes the action's target node to a callback, reusing the retained selector target of the base
 * class.
 */
#include "engine/action/CallFuncN.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace pk {

CallFuncN* CallFuncN::create(Ref* selectorTarget, SelCallFuncN selector) {
    auto* action = new CallFuncN();
    action->setSelectorTarget(selectorTarget);
    action->m_selector = selector;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFuncN::update(float) {
    // Keeps the action, and through it the selector target, alive while the callback runs.
    RefPtr<Ref> keep(this);
    Node* sender = m_target;
    Ref* selectorTarget = m_selectorTarget;
    SelCallFuncN selector = m_selector;
    // The selector wins over the function; with neither set, the update does nothing.
    if (selectorTarget && selector) {
        (selectorTarget->*selector)(sender);
    } else if (m_function) {
        auto function = m_function;
        function(sender);
    }
}

} // namespace pk
