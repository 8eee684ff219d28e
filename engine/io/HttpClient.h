#pragma once

#include "engine/base/MainQueue.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpTransport.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pk {

// Sends requests on a small fixed pool of worker threads and runs every callback on the game
// thread, inside the frame step (through the main queue), in completion order. Call send() and
// the rest from the game thread only. Each request's outcome is logged once, at debug level,
// with its URL redacted.
class HttpClient {
public:
    static constexpr int kWorkerCount = 4;

    static HttpClient* getInstance();

    // A request with an address other than http(s) fails without being sent; its callback still
    // runs, at the next frame step, as every callback does.
    void send(HttpRequest request);

    // Replaces the transport for the requests sent from now on (null: the real one).
    void setTransport(std::shared_ptr<HttpTransport> transport);
    std::shared_ptr<HttpTransport> getTransport() const;

    // Requests whose callback has not run yet.
    std::size_t pendingCount() const;
    // Drops every pending callback (their transfers end unseen): used when the game tears down.
    void cancelAll();
    // Ends the transfers under way (a request in flight must not keep a quitting game alive
    // until its time-out), drops the queued ones, waits for the workers and ends them; the next
    // send starts them again.
    void shutdown();

private:
    struct Job {
        std::uint64_t id;
        HttpRequest request;
        std::shared_ptr<HttpTransport> transport;
        // Ends once the answer is posted.
        MainQueue::Work work;
    };
    struct Pending {
        HttpRequest request;
    };

    HttpClient();
    void startWorkers();
    void workerLoop();
    void post(std::uint64_t id, HttpResponse response);
    void complete(std::uint64_t id, HttpResponse& response);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
    std::shared_ptr<HttpTransport> m_transport;
    std::shared_ptr<HttpTransport> m_realTransport;
    // Game thread only.
    std::map<std::uint64_t, Pending> m_pending;
    std::uint64_t m_nextId = 1;
};

} // namespace pk
