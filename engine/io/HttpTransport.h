#pragma once

#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"

namespace pk {

// Carries out one request and returns its answer. The real transport (CurlTransport) blocks and
// runs on the client's workers; a test transport may answer at once on the game thread.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // `request` has no callback; the answer's tag and url are filled in by the client.
    virtual HttpResponse perform(const HttpRequest& request) = 0;
    // True: the client calls perform() inside send() instead of on a worker.
    virtual bool runsInline() const { return false; }
    // True: transfers under way end at once as failures, and new ones fail, until called with
    // false. Used when the game quits.
    virtual void cancelTransfers(bool) {}
};

} // namespace pk
