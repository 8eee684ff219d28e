/*
 * Passes the action's target node and a stored pointer to a selector on a retained object.
 */
#include "engine/action/CallFuncND.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace pk {

CallFuncND* CallFuncND::create(Ref* selectorTarget, SelCallFuncND selector, void* data) {
    auto* action = new CallFuncND();
    action->setSelectorTarget(selectorTarget);
    action->m_selector = selector;
    // Kept as a bare pointer and not freed here, so it must stay valid for as long as the action
    // may run.
    action->m_data = data;
    action->autorelease();
    return action;
}

void CallFuncND::update(float) {
    RefPtr<Ref> keep(this);
    // Locals: the call may release this action.
    Ref* selectorTarget = m_selectorTarget;
    SelCallFuncND selector = m_selector;
    if (selectorTarget && selector) {
        (selectorTarget->*selector)(m_target, m_data);
    }
}

} // namespace pk
