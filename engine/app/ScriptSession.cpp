/*
 * Turns spans of virtual time into whole frames.
 */
#include "engine/app/ScriptSession.h"

#include <cmath>

namespace pk {

std::int64_t ScriptSession::framesFor(double seconds) {
    // Written this way round so that NaN also gives 0 frames.
    if (!(seconds > 0)) {
        return 0;
    }
    return std::llround(seconds / kFrameSeconds);
}

void ScriptSession::runFor(double seconds) {
    for (std::int64_t i = framesFor(seconds); i > 0; --i) {
        step();
    }
}

} // namespace pk
