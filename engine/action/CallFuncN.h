#pragma once

#include "engine/action/CallFunc.h"

namespace pk {

// Calls back with the node the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* selectorTarget, SelCallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float progress) override;

private:
    SelCallFuncN m_selector = nullptr;
    std::function<void(Node*)> m_function;
};

} // namespace pk
