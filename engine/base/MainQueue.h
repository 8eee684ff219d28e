#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace pk {

// Work handed to the main thread: workers post completions from any thread, and the frame loop
// runs them, in the order posted, once per step.
class MainQueue {
public:
    // Background work that will post here, held from its start until after its last post. A run in
    // virtual time waits for it before a frame (awaitWork), so its outcome lands at the same frame
    // however busy the machine is.
    class Work {
    public:
        Work() = default;
        Work(Work&& other) noexcept;
        Work& operator=(Work&& other) noexcept;
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;
        ~Work();

    private:
        friend class MainQueue;
        Work(MainQueue* queue, std::uint64_t id) : m_queue(queue), m_id(id) {}
        void end();

        MainQueue* m_queue = nullptr;
        std::uint64_t m_id = 0;
    };

    static MainQueue& shared();

    Work startWork();
    // Waits, up to `seconds` of real time, until the work started so far has ended. Work still
    // going then (a server that never answers) is not waited for again.
    void awaitWork(double seconds);

    void post(std::function<void()> job);
    // Runs the jobs posted before the call; jobs they post run at the next call. Returns how
    // many ran.
    std::size_t runPending();
    std::size_t size() const;
    void clear();

private:
    void endWork(std::uint64_t id);

    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_jobs;
    std::mutex m_workMutex;
    std::condition_variable m_workEnded;
    std::uint64_t m_nextWork = 1;
    std::set<std::uint64_t> m_working;
    std::set<std::uint64_t> m_late;
};

} // namespace pk
