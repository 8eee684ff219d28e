#include "engine/action/CallFuncND.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace pk {

CallFuncND* CallFuncND::create(Ref* selectorTarget, SelCallFuncND selector, void* data) {
    auto* action = new CallFuncND();
    action->setSelectorTarget(selectorTarget);
    action->m_selector = selector;
    action->m_data = data;
    action->autorelease();
    return action;
}

void CallFuncND::update(float) {
    RefPtr<Ref> keep(this);
    if (m_selectorTarget && m_selector) {
        (m_selectorTarget->*m_selector)(m_target, m_data);
    }
}

} // namespace pk
