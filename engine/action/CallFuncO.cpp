/*
 * Passes a stored object to a selector, holding references to both the object and the selector
 * target.
 */
#include "engine/action/CallFuncO.h"

#include "engine/base/RefPtr.h"

namespace pk {

CallFuncO* CallFuncO::create(Ref* selectorTarget, SelCallFuncO selector, Ref* object) {
    auto* action = new CallFuncO();
    action->setSelectorTarget(selectorTarget);
    action->m_selector = selector;
    // Null is accepted and reaches the callback as null.
    if (object) {
        object->retain();
    }
    action->m_object = object;
    action->autorelease();
    return action;
}

CallFuncO::~CallFuncO() {
    if (m_object) {
        m_object->release();
    }
}

void CallFuncO::update(float) {
    // Also keeps m_object alive during the call, since the destructor releases it.
    RefPtr<Ref> keep(this);
    Ref* selectorTarget = m_selectorTarget;
    SelCallFuncO selector = m_selector;
    if (selectorTarget && selector) {
        (selectorTarget->*selector)(m_object);
    }
}

} // namespace pk
