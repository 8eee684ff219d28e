#pragma once

#include "engine/action/CallFunc.h"

namespace pk {

// Calls back with the node the action runs on and an untyped pointer the caller keeps alive.
class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(Ref* selectorTarget, SelCallFuncND selector, void* data);
    void update(float progress) override;

private:
    SelCallFuncND m_selector = nullptr;
    void* m_data = nullptr;
};

} // namespace pk
