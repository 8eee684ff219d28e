#include "engine/base/Clock.h"

#include <atomic>
#include <ctime>

namespace pk {

namespace {
std::atomic<bool> g_pinned{false};
std::atomic<std::int64_t> g_pinnedSeconds{0};
} // namespace

// This file is compiled with a 64-bit time_t where the system's is 32 bits (engine/CMakeLists.txt):
// the real clock keeps counting past 2038-01-19.
static_assert(sizeof(std::time_t) >= 8, "build engine/base/Clock.cpp with a 64-bit time_t");

std::int64_t Clock::now() {
    if (g_pinned.load()) {
        return g_pinnedSeconds.load();
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Clock::pin(std::int64_t seconds) {
    // The time is stored before the flag, so a reader that sees the clock pinned does not get an
    // older time.
    g_pinnedSeconds.store(seconds);
    g_pinned.store(true);
}

void Clock::advance(std::int64_t seconds) {
    if (!g_pinned.load()) {
        pin(now());
    }
    g_pinnedSeconds.fetch_add(seconds);
}

void Clock::unpin() {
    g_pinned.store(false);
}

bool Clock::isPinned() {
    return g_pinned.load();
}

} // namespace pk
