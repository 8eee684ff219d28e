/*
 * Sets the layer up for single, swallowed touches and claims each one by returning true.
 */
#include "game/util/ModalLayer.h"

void ModalLayer::takeEveryTouch(int priority) {
    setTouchMode(pk::TouchMode::OneByOne);
    setTouchPriority(priority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

bool ModalLayer::touchBegan(pk::Touch*) {
    return true;
}
