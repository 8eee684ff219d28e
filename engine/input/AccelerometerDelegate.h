#pragma once

#include "engine/input/Acceleration.h"

namespace pk {

class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(const Acceleration& acceleration) = 0;
};

} // namespace pk
