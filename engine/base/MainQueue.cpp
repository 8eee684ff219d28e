/*
 * Keeps jobs in a locked vector and runs them in batches, outside the lock.
 */
#include "engine/base/MainQueue.h"

namespace pk {

MainQueue& MainQueue::shared() {
    // Never deleted, so threads still posting during process exit don't reach a destroyed queue.
    static MainQueue* queue = new MainQueue();
    return *queue;
}

void MainQueue::post(std::function<void()> job) {
    if (!job) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
}

std::size_t MainQueue::runPending() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole batch first lets a running job call post without deadlock; the new job
        // lands in the emptied m_jobs.
        jobs.swap(m_jobs);
    }
    for (auto& job : jobs) {
        job();
    }
    return jobs.size();
}

std::size_t MainQueue::size() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

void MainQueue::clear() {
    // Declared outside the locked block so that dropped jobs, and whatever they captured, are
    // destroyed after the mutex is free.
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(m_mutex);
        jobs.swap(m_jobs);
    }
}

} // namespace pk
