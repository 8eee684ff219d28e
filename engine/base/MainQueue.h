#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace pk {

// Work handed to the main thread: workers post completions from any thread, and the frame loop
// runs them, in the order posted, once per step.
class MainQueue {
public:
    static MainQueue& shared();

    void post(std::function<void()> job);
    // Runs the jobs posted before the call; jobs they post run at the next call. Returns how
    // many ran.
    std::size_t runPending();
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_jobs;
};

} // namespace pk
