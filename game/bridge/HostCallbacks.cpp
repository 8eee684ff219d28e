/*
 * Keeps a mutex-guarded queue of tasks that runPending drains in posting order.
 */
#include "game/bridge/HostCallbacks.h"

#include <mutex>
#include <vector>

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
} // namespace

void HostCallbacks::post(std::function<void()> task) {
    std::lock_guard lock(g_mutex);
    g_pending.push_back(std::move(task));
}

int HostCallbacks::runPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(g_mutex);
        // Swapped out so that tasks run without the lock; one that posts again does not deadlock,
        // and its task waits for the next call.
        tasks.swap(g_pending);
    }
    for (auto& task : tasks) {
        task();
    }
    return static_cast<int>(tasks.size());
}
