/*
 * Unregisters a dying delegate through the shared director, since the accelerometer holds only a
 * raw pointer.
 */
#include "engine/input/AccelerometerDelegate.h"

#include "engine/input/Accelerometer.h"
#include "engine/scene/Director.h"

namespace pk {

AccelerometerDelegate::~AccelerometerDelegate() {
    Director::sharedDirector()->getAccelerometer()->removeDelegate(this);
}

} // namespace pk
