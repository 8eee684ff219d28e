/*
 * Creates integer values whose first reference already belongs to the autorelease pool.
 */
#include "engine/base/Integer.h"

namespace pk {

Integer* Integer::create(long long value) {
    auto* v = new Integer(value);
    v->autorelease();
    return v;
}

} // namespace pk
