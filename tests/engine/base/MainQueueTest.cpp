/*
 * Tests the queue through which worker threads hand jobs to the thread that calls runPending.
 * Workers post jobs, and a token from startWork lets awaitWork hold the caller until that work has
 * posted or the wait runs out. The queue is shared, so each test clears it first.
 */
#include "engine/base/MainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace pk {
namespace {

TEST(MainQueueTest, RunsWorkerCompletionsOnTheCallingThreadInOrder) {
    MainQueue& queue = MainQueue::shared();
    queue.clear();
    constexpr int kWorkers = 4;
    constexpr int kEach = 250;
    std::vector<std::vector<int>> seen(kWorkers);
    std::vector<std::thread> workers;
    std::thread::id main = std::this_thread::get_id();
    bool allOnMain = true;
    for (int w = 0; w < kWorkers; ++w) {
        // The worker's number is copied because the loop moves on while the thread runs. The jobs
        // need no lock on seen, as they run on one thread after the joins.
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                queue.post([&, w, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == main;
                    seen[w].push_back(i);
                });
            }
        });
    }
    for (auto& t : workers) {
        t.join();
    }
    EXPECT_EQ(queue.runPending(), static_cast<std::size_t>(kWorkers * kEach));
    EXPECT_TRUE(allOnMain);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(s[i], i);
        }
    }
}

TEST(MainQueueTest, JobsPostedWhileRunningWaitForTheNextRun) {
    MainQueue& queue = MainQueue::shared();
    queue.clear();
    int runs = 0;
    queue.post([&] {
        ++runs;
        queue.post([&] { ++runs; });
    });
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.size(), 1u);
    queue.runPending();
    EXPECT_EQ(runs, 2);
    queue.post([&] { ++runs; });
    queue.clear();
    EXPECT_EQ(queue.runPending(), 0u);
}

// A run in virtual time waits for the work in flight, so a worker's answer lands at the next
// frame however slowly the worker gets going; work that outlasts the wait is not waited for again.
TEST(MainQueueTest, AwaitingWorkWaitsForItsPostsAndGivesUpOnWorkThatHangs) {
    MainQueue& queue = MainQueue::shared();
    queue.clear();
    // The closure holds the token, so the work still counts as in flight while it posts.
    std::thread quick([work = queue.startWork()] { MainQueue::shared().post([] {}); });
    queue.awaitWork(30);
    EXPECT_EQ(queue.size(), 1u) << "the answer is in before the frame";
    quick.join();

    std::promise<void> release;
    std::thread hanging([work = queue.startWork(), released = release.get_future()]() mutable {
        released.wait();
        MainQueue::shared().post([] {});
    });
    // The promise holds the thread back, so this wait runs out after 0.02 s; the next must return
    // early although it allows 30 s.
    queue.awaitWork(0.02);
    const auto before = std::chrono::steady_clock::now();
    queue.awaitWork(30);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10))
        << "hung work is waited for once";
    release.set_value();
    hanging.join();
    queue.awaitWork(30);
    // The quick worker's job was never run, so it still waits beside the late one.
    EXPECT_EQ(queue.size(), 2u);
    queue.clear();
}

} // namespace
} // namespace pk
