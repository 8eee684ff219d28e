#pragma once

#include "engine/io/HttpTransport.h"

#include <atomic>

namespace pk {

// The real transport: one libcurl transfer per request, with the request's limits.
class CurlTransport : public HttpTransport {
public:
    HttpResponse perform(const HttpRequest& request) override;
    void cancelTransfers(bool cancel) override { m_cancel = cancel; }

private:
    std::atomic<bool> m_cancel{false};
};

} // namespace pk
