/*
 * Hands requests to worker threads and brings their answers back to the game thread. send() splits
 * a request in two: the full one waits in m_pending under its id, while a copy without callback
 * and owner travels to a worker through m_jobs. A worker's answer, like a refusal or an inline
 * one, goes through post() and the main queue to complete(), which finds the waiting request by
 * id. m_mutex guards the jobs, the worker list, the stopping flag and the current transport.
 */
#include "engine/io/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/UrlRedaction.h"

namespace pk {

HttpClient* HttpClient::getInstance() {
    // Not deleted here, so the raw `this` held by workers and queued answers does not dangle.
    static HttpClient* instance = new HttpClient();
    return instance;
}

HttpClient::HttpClient() : m_realTransport(std::make_shared<CurlTransport>()) {
    m_transport = m_realTransport;
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    std::lock_guard lock(m_mutex);
    m_transport = transport ? std::move(transport) : m_realTransport;
}

std::shared_ptr<HttpTransport> HttpClient::getTransport() const {
    std::lock_guard lock(m_mutex);
    return m_transport;
}

void HttpClient::send(HttpRequest request) {
    const std::uint64_t id = m_nextId++;
    // Taken before the next line moves the request away. That line comes before every post(),
    // because complete() drops an id it cannot find.
    HttpRequest transfer = request.transferPart();
    m_pending.emplace(id, Pending{std::move(request)});
    if (!UrlCoding::isHttpUrl(transfer.getUrl())) {
        HttpResponse refused;
        refused.error = "refused: not an http or https address";
        post(id, std::move(refused));
        return;
    }
    std::shared_ptr<HttpTransport> transport = getTransport();
    if (transport->runsInline()) {
        post(id, transport->perform(transfer));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // True at the first send and again after shutdown(), which empties the list.
        if (m_workers.empty()) {
            startWorkers();
        }
        m_jobs.push_back(Job{id, std::move(transfer), std::move(transport), MainQueue::shared().startWork()});
    }
    m_wake.notify_one();
}

// The caller holds m_mutex. Clearing the flag first keeps new workers from leaving at once after
// an earlier shutdown().
void HttpClient::startWorkers() {
    m_stopping = false;
    for (int i = 0; i < kWorkerCount; ++i) {
        m_workers.emplace_back([this] { workerLoop(); });
    }
}

void HttpClient::workerLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // The queue is tested, not the flag: a worker told to stop still carries out a job it
            // finds waiting.
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs without the lock, so a blocking transfer holds up neither send() nor the other
        // workers.
        HttpResponse response = job.transport->perform(job.request);
        bool stopping = false;
        {
            std::lock_guard lock(m_mutex);
            stopping = m_stopping;
        }
        // No frame step runs after a shutdown to log it as the answers are: say it here.
        if (stopping && !response.succeed) {
            Log::debug(std::string("HttpClient: ") + job.request.methodName() + " " +
                       UrlRedaction::redact(job.request.getUrl()) + " ended at quit: " + response.error);
        }
        post(job.id, std::move(response));
    }
}

void HttpClient::post(std::uint64_t id, HttpResponse response) {
    MainQueue::shared().post(
        [this, id, response = std::move(response)]() mutable { complete(id, response); });
}

void HttpClient::complete(std::uint64_t id, HttpResponse& response) {
    auto found = m_pending.find(id);
    // An answer that arrives after cancelAll() ends here, without log line or callback.
    if (found == m_pending.end()) {
        return;
    }
    // Out of the table first: the callback may send the next request.
    HttpRequest request = std::move(found->second.request);
    m_pending.erase(found);
    response.tag = request.getTag();
    response.url = request.getUrl();
    std::string line =
        std::string("HttpClient: ") + request.methodName() + " " + UrlRedaction::redact(request.getUrl());
    if (response.succeed) {
        line += " -> " + std::to_string(response.statusCode) + ", " + std::to_string(response.body.size()) +
                " bytes";
    } else {
        line += " failed: " + response.error;
    }
    Log::debug(line);
    if (request.ownerGone() || !request.getCallback()) {
        return;
    }
    request.getCallback()(response);
}

std::size_t HttpClient::pendingCount() const {
    return m_pending.size();
}

void HttpClient::cancelAll() {
    m_pending.clear();
}

void HttpClient::shutdown() {
    std::vector<std::thread> workers;
    std::vector<std::shared_ptr<HttpTransport>> transports;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Swapped out so that the joins below run without the lock, which a worker needs to finish
        // its loop.
        workers.swap(m_workers);
        transports.push_back(m_transport);
        // A worker may take one of these jobs before the queue is emptied below, so their
        // transports are cancelled too.
        for (const Job& job : m_jobs) {
            transports.push_back(job.transport);
        }
        if (m_realTransport != m_transport) {
            transports.push_back(m_realTransport);
        }
    }
    // Queued requests are not sent: they fail as cancelled.
    std::deque<Job> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_jobs);
    }
    for (const Job& job : dropped) {
        HttpResponse cancelled;
        cancelled.error = "cancelled";
        post(job.id, std::move(cancelled));
    }
    // Transfers check the flag several times a second, so the workers end promptly.
    for (const auto& transport : transports) {
        transport->cancelTransfers(true);
    }
    m_wake.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Lifted only after the joins, so that the old workers' transfers stay cancelled while later
    // sends work again.
    for (const auto& transport : transports) {
        transport->cancelTransfers(false);
    }
}

} // namespace pk
