#pragma once

#include <functional>

// Reports from the platform side (dialog answers, purchases, social results) may arrive on any
// thread; they are queued here and run on the game's thread inside the frame step, where the
// delegates may touch scenes and records.
class HostCallbacks {
public:
    // Thread-safe.
    static void post(std::function<void()> task);
    // Runs what was posted so far, in order; returns how many ran.
    static int runPending();
};
