#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pk {

// One blocking libcurl transfer with the limits every request of the engine has: http and https
// only (redirects too, at most `maxRedirects`), certificate checks on, a connect time-out, an
// optional total and stall time-out, and a byte cap. Used by the HTTP client's workers and the
// pack downloader; the only code that includes curl.
class CurlTransfer {
public:
    struct Options {
        double connectTimeout = 10;
        // 0: no limit.
        double totalTimeout = 30;
        // Fails when fewer than minBytesPerSecond arrive on average over this many seconds (whole
        // seconds, at least 1); 0: no limit.
        double stallTimeout = 0;
        long minBytesPerSecond = 1;
        // When both are set and the answer announces its length, it must be complete within
        // sizeDeadlineBase + length / sizeDeadlineBytesPerSecond seconds (and totalTimeout).
        double sizeDeadlineBase = 0;
        double sizeDeadlineBytesPerSecond = 0;
        std::size_t maxBytes = 8u << 20;
        int maxRedirects = 3;
        // A POST with this body (form-encoded) when set.
        bool post = false;
        std::string postBody;
        // Checked while the transfer runs (at least every 50 ms); true ends it as a failure
        // ("cancelled").
        const std::atomic<bool>* cancel = nullptr;
    };
    // Body bytes as they arrive; false stops the transfer (reported as a write failure).
    using Sink = std::function<bool(const char* data, std::size_t size)>;
    // Bytes so far and the expected total (0 while unknown), after each chunk.
    using Progress = std::function<void(std::int64_t received, std::int64_t total)>;

    struct Result {
        // The answer arrived in full (whatever its status).
        bool completed = false;
        long status = 0;
        // Why it did not complete; never holds the URL.
        std::string error;
        bool tooLarge = false;
        bool sinkFailed = false;
        bool timedOut = false;
    };

    static Result run(const std::string& url, const Options& options, const Sink& sink,
                      const Progress& progress = {});
};

} // namespace pk
