/*
 * Supplies do-nothing callbacks and unregisters on destruction, which matters for delegates that
 * aren't Ref objects, as the dispatcher doesn't retain those.
 */
#include "engine/input/TouchDelegate.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace pk {

TouchDelegate::~TouchDelegate() {
    Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool TouchDelegate::touchBegan(Touch*) {
    // Without an override nothing is claimed, so the dispatcher never runs the other callbacks.
    return false;
}
void TouchDelegate::touchMoved(Touch*) {}
void TouchDelegate::touchEnded(Touch*) {}
void TouchDelegate::touchCancelled(Touch*) {}

} // namespace pk
