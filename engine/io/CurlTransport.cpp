/*
 * Translates an HttpRequest into CurlTransfer options, runs the transfer while collecting the body
 * in memory, and turns the result into an HttpResponse that succeeds only with a 2xx status.
 */
#include "engine/io/CurlTransport.h"

#include "engine/io/CurlTransfer.h"

namespace pk {

HttpResponse CurlTransport::perform(const HttpRequest& request) {
    HttpResponse response;
    CurlTransfer::Options options;
    options.connectTimeout = request.getConnectTimeout();
    options.totalTimeout = request.getTimeout();
    options.maxBytes = request.getMaxBodyBytes();
    options.maxRedirects = request.getMaxRedirects();
    options.stallTimeout = request.getSpeedWindow();
    options.minBytesPerSecond = request.getMinBytesPerSecond();
    // One flag serves every request on this transport and stays in force until
    // cancelTransfers(false).
    options.cancel = &m_cancel;
    if (request.getMethod() == HttpRequest::Method::Post) {
        options.post = true;
        options.postBody = request.formBody();
    }
    CurlTransfer::Result result =
        CurlTransfer::run(request.getUrl(), options, [&](const char* data, std::size_t size) {
            response.body.append(data, size);
            return true;
        });
    response.statusCode = result.status;
    if (!result.completed) {
        // A broken transfer may have delivered part of the body, which is dropped; a complete
        // answer with status 404 keeps its body.
        response.body.clear();
        response.error = result.error;
    } else if (result.status < 200 || result.status > 299) {
        response.error = "HTTP status " + std::to_string(result.status);
    } else {
        response.succeed = true;
    }
    return response;
}

} // namespace pk
