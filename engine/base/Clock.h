#pragma once

#include <cstdint>

namespace pk {

// The wall clock: Unix seconds. Every "now" of the engine and the game comes from here, so tests
// pin it and move it instead of sleeping.
class Clock {
public:
    static std::int64_t now();

    // Freezes the clock at `seconds`; it stays there until advanced or unpinned.
    static void pin(std::int64_t seconds);
    // Moves a pinned clock (negative values set it back). Pins at the current time first when
    // the clock was running.
    static void advance(std::int64_t seconds);
    static void unpin();
    static bool isPinned();
};

} // namespace pk
