#pragma once

#include "engine/base/MainQueue.h"

#include <chrono>
#include <functional>
#include <thread>

namespace pk::test {

// Runs the main queue, as the frame step does, until `done` holds or `seconds` of real time have
// passed; for answers that come from real sockets. True when `done` held.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        MainQueue::shared().runPending();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace pk::test
