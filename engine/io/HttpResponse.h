#pragma once

#include <string>

namespace pk {

// What a finished request hands its callback. `succeed` means the transfer completed and the
// status is 2xx; anything else (no connection, a time-out, a body over the cap, a refused
// address, a 404 or 500) is a failure, with `error` saying why in words that hold no secret.
struct HttpResponse {
    std::string tag;
    // As requested, not redacted: log it only through UrlRedaction.
    std::string url;
    // 0 when no answer arrived.
    long statusCode = 0;
    std::string body;
    bool succeed = false;
    std::string error;
};

} // namespace pk
