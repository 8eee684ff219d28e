/*
 * Declares the callback action together with the member pointer types and macros used to name its
 * selectors. The four signatures differ in what the callback receives: nothing, a node, a node
 * with an untyped pointer, or an object.
 */
#pragma once

#include "engine/action/ActionInstant.h"

#include <functional>

namespace pk {

class Node;

using SelCallFunc = void (Ref::*)();
using SelCallFuncN = void (Ref::*)(Node*);
using SelCallFuncND = void (Ref::*)(Node*, void*);
using SelCallFuncO = void (Ref::*)(Ref*);

} // namespace pk

#ifndef callfunc_selector
// The cast turns a member of a class derived from Ref into a Ref member pointer and picks the
// overload with this signature. The object it is called on must really be of that class.
#define callfunc_selector(SELECTOR) static_cast<pk::SelCallFunc>(&SELECTOR)
#endif
#ifndef callfuncN_selector
#define callfuncN_selector(SELECTOR) static_cast<pk::SelCallFuncN>(&SELECTOR)
#endif
#ifndef callfuncND_selector
#define callfuncND_selector(SELECTOR) static_cast<pk::SelCallFuncND>(&SELECTOR)
#endif
#ifndef callfuncO_selector
#define callfuncO_selector(SELECTOR) static_cast<pk::SelCallFuncO>(&SELECTOR)
#endif

namespace pk {

// Calls a member of a target object (retained until the action is destroyed) or a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* selectorTarget, SelCallFunc selector);
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;
    void update(float progress) override;

protected:
    CallFunc() = default;
    void setSelectorTarget(Ref* target);

    // Holds one reference, swapped in setSelectorTarget and given up in the destructor.
    Ref* m_selectorTarget = nullptr;

private:
    SelCallFunc m_selector = nullptr;
    std::function<void()> m_function;
};

} // namespace pk
