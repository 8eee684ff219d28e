/*
 * Creates autoreleased Bool values; a caller that keeps one must retain it.
 */
#include "engine/base/Bool.h"

namespace pk {

Bool* Bool::create(bool value) {
    auto* v = new Bool(value);
    v->autorelease();
    return v;
}

} // namespace pk
