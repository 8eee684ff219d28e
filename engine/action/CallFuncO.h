#pragma once

#include "engine/action/CallFunc.h"

namespace pk {

// Calls back with an object, retained until the action is destroyed.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Ref* selectorTarget, SelCallFuncO selector, Ref* object);
    ~CallFuncO() override;
    void update(float progress) override;
    Ref* getObject() const { return m_object; }

private:
    SelCallFuncO m_selector = nullptr;
    Ref* m_object = nullptr;
};

} // namespace pk
