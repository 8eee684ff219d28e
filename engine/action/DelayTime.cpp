/*
 * Builds an interval action that is nothing but its duration.
 */
#include "engine/action/DelayTime.h"

namespace pk {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

} // namespace pk
