/*
 * Keeps two sets of state under separate mutexes: the posted jobs, and the ids of background work
 * still going. A worker holds a Work handle, posts its completions and lets the handle go, while
 * the main thread waits in awaitWork and then calls runPending.
 */
#include "engine/base/MainQueue.h"

#include <algorithm>
#include <chrono>

namespace pk {

MainQueue::Work::Work(Work&& other) noexcept : m_queue(other.m_queue), m_id(other.m_id) {
    other.m_queue = nullptr;
}

MainQueue::Work& MainQueue::Work::operator=(Work&& other) noexcept {
    if (this != &other) {
        end();
        m_queue = other.m_queue;
        m_id = other.m_id;
        other.m_queue = nullptr;
    }
    return *this;
}

MainQueue::Work::~Work() {
    end();
}

void MainQueue::Work::end() {
    if (m_queue) {
        m_queue->endWork(m_id);
        m_queue = nullptr;
    }
}

MainQueue::Work MainQueue::startWork() {
    std::lock_guard lock(m_workMutex);
    const std::uint64_t id = m_nextWork++;
    m_working.insert(id);
    return Work(this, id);
}

void MainQueue::endWork(std::uint64_t id) {
    {
        std::lock_guard lock(m_workMutex);
        m_working.erase(id);
        m_late.erase(id);
    }
    m_workEnded.notify_all();
}

void MainQueue::awaitWork(double seconds) {
    std::unique_lock lock(m_workMutex);
    // With 3 and 5 working and 3 late, the wait lasts until 5 ends; on timeout the ids still
    // working become the late ones.
    auto onlyLate = [this] {
        return std::includes(m_late.begin(), m_late.end(), m_working.begin(), m_working.end());
    };
    if (!m_workEnded.wait_for(lock, std::chrono::duration<double>(seconds), onlyLate)) {
        m_late = m_working;
    }
}

MainQueue& MainQueue::shared() {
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
        // Jobs run from the swapped-out list without the lock, so a job may post without deadlock
        // and its post lands in the next batch.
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
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(m_mutex);
        // The dropped jobs are destroyed after unlocking, since destroying what they captured may
        // call back into the queue.
        jobs.swap(m_jobs);
    }
}

} // namespace pk
