#pragma once

#include "engine/io/HttpTransport.h"

#include <mutex>
#include <string>
#include <vector>

namespace pk {

// A transport for tests of request code: answers at once from a table of rules and records
// every request. The first rule whose fragment occurs in the URL answers; a URL no rule matches
// fails as an unreachable host would.
class FakeHttpTransport : public HttpTransport {
public:
    struct Answer {
        long status = 200;
        std::string body;
        // Set: the transfer itself fails with this reason (no status).
        std::string transferError;
    };

    void answer(std::string urlFragment, Answer answer);
    void answer(std::string urlFragment, long status, std::string body) {
        this->answer(std::move(urlFragment), Answer{status, std::move(body), {}});
    }
    void clearAnswers();

    std::vector<HttpRequest> requests() const;
    void clearRequests();

    HttpResponse perform(const HttpRequest& request) override;
    bool runsInline() const override { return true; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, Answer>> m_answers;
    std::vector<HttpRequest> m_requests;
};

} // namespace pk
