/*
 * Answers requests from an ordered list of rules, without a network. perform() records the
 * request, then the first matching rule is applied in a fixed order: transfer error, size cap,
 * status. One mutex guards both lists, and requests() hands out a copy, so reading it needs no
 * lock.
 */
#include "engine/io/FakeHttpTransport.h"

namespace pk {

void FakeHttpTransport::answer(std::string urlFragment, Answer answer) {
    std::lock_guard lock(m_mutex);
    m_answers.emplace_back(std::move(urlFragment), std::move(answer));
}

void FakeHttpTransport::clearAnswers() {
    std::lock_guard lock(m_mutex);
    m_answers.clear();
}

std::vector<HttpRequest> FakeHttpTransport::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeHttpTransport::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

HttpResponse FakeHttpTransport::perform(const HttpRequest& request) {
    std::lock_guard lock(m_mutex);
    // Recorded before matching, so a request that no rule answers shows up too.
    m_requests.push_back(request.transferPart());
    HttpResponse response;
    for (const auto& [fragment, answer] : m_answers) {
        // An empty fragment matches every URL, and a later rule with the same fragment is never
        // reached.
        if (request.getUrl().find(fragment) == std::string::npos) {
            continue;
        }
        if (!answer.transferError.empty()) {
            response.error = answer.transferError;
            return response;
        }
        response.statusCode = answer.status;
        // A body of exactly the cap passes; a larger one fails but leaves the status set.
        if (answer.body.size() > request.getMaxBodyBytes()) {
            response.error =
                "the answer is larger than " + std::to_string(request.getMaxBodyBytes()) + " bytes";
            return response;
        }
        response.body = answer.body;
        response.succeed = answer.status >= 200 && answer.status <= 299;
        if (!response.succeed) {
            response.error = "HTTP status " + std::to_string(answer.status);
        }
        return response;
    }
    response.error = "Couldn't resolve host name";
    return response;
}

} // namespace pk
