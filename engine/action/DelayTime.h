#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Does nothing for a while; the usual first step of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

} // namespace pk
