#pragma once

#include "engine/io/HttpTransport.h"

namespace pk {

// The real transport: one libcurl transfer per request, with the request's limits.
class CurlTransport : public HttpTransport {
public:
    HttpResponse perform(const HttpRequest& request) override;
};

} // namespace pk
