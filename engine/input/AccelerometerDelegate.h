#pragma once

#include "engine/input/Acceleration.h"

namespace pk {

// Hears tilt samples while registered with the accelerometer; leaves it when destroyed.
class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate();
    virtual void didAccelerate(const Acceleration& acceleration) = 0;
};

} // namespace pk
