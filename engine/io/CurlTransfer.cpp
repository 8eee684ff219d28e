/*
 * Runs one HTTP transfer to its end on the calling thread and reports the outcome in a Result.
 * run() sets the limits on a curl easy handle, and perform() drives it, through a multi handle
 * when the transfer can be cancelled. Meanwhile onData passes body bytes to the sink and
 * onProgress checks for cancellation and the size-based deadline. Both callbacks leave their
 * reasons in a Context on run()'s stack, which run() combines with curl's code to choose the error
 * text.
 */
#include "engine/io/CurlTransfer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace pk {

namespace {

// Shared by run() and the two callbacks. The flags keep the exact reason for a stop, since curl's
// code tells only that a callback ended the transfer.
struct Context {
    const CurlTransfer::Options* options;
    const CurlTransfer::Sink* sink;
    const CurlTransfer::Progress* progress;
    std::size_t received = 0;
    bool tooLarge = false;
    bool sinkFailed = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool pastDeadline = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* context = static_cast<Context*>(user);
    std::size_t bytes = size * count;
    // received never exceeds maxBytes, so the subtraction cannot wrap. With a cap of 100 and 90
    // received, 10 more bytes pass, while 11 are refused before the sink sees them.
    if (bytes > context->options->maxBytes - context->received) {
        context->tooLarge = true;
        // Returning a count other than the one offered makes curl abort with a write error.
        return 0;
    }
    context->received += bytes;
    if (!(*context->sink)(data, bytes)) {
        context->sinkFailed = true;
        return 0;
    }
    return bytes;
}

// A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* context = static_cast<Context*>(user);
    const CurlTransfer::Options& options = *context->options;
    if (options.cancel && options.cancel->load()) {
        return 1;
    }
    // total is 0 until the length is known, so an answer without one has no such deadline. With a
    // base of 10 and 50000 bytes per second, 1000000 bytes get 10 + 20 = 30 seconds, counted from
    // the Context's creation and so including the connection.
    if (total > 0 && options.sizeDeadlineBase > 0 && options.sizeDeadlineBytesPerSecond > 0) {
        const double allowed =
            options.sizeDeadlineBase + static_cast<double>(total) / options.sizeDeadlineBytesPerSecond;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - context->start;
        if (elapsed.count() > allowed) {
            context->pastDeadline = true;
            return 1;
        }
    }
    // Calling an empty std::function would throw, and run() defaults to one.
    if (*context->progress) {
        (*context->progress)(now, total);
    }
    return 0;
}

// 2.5 gives 2500. For the whole transfer curl reads 0 as no limit, but for connecting as its own
// default time-out.
long milliseconds(double seconds) {
    return seconds <= 0 ? 0L : std::lround(seconds * 1000);
}

// Runs the transfer, looking at `cancel` at least every kCancelPollMilliseconds: libcurl's own
// progress calls slow to about one a second while no byte arrives, too slow for a quitting game.
constexpr int kCancelPollMilliseconds = 50;

CURLcode perform(CURL* handle, const std::atomic<bool>* cancel, bool& cancelled) {
    if (!cancel) {
        return curl_easy_perform(handle);
    }
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    CURLcode code = CURLE_OK;
    int running = 1;
    while (running > 0) {
        // Checked before the first step too, so a flag that is already set ends the transfer
        // before anything is sent.
        if (cancel->load()) {
            cancelled = true;
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // The poll returns early on socket activity, so the 50 ms bound only the idle waits. Once
        // nothing is running there is nothing to wait for.
        if (running > 0 &&
            curl_multi_poll(multi.get(), nullptr, 0, kCancelPollMilliseconds, nullptr) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    // curl_multi_perform reports only on the multi handle; the transfer's own result comes through
    // this message queue.
    if (running == 0) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
                code = message->data.result;
            }
        }
    }
    // The easy handle must leave the multi handle before either is cleaned up; run() still reads
    // the status from it.
    curl_multi_remove_handle(multi.get(), handle);
    return code;
}

} // namespace

CurlTransfer::Result CurlTransfer::run(const std::string& url, const Options& options, const Sink& sink,
                                       const Progress& progress) {
    static std::once_flag initialised;
    // Several threads may make the first call at once, and the global set-up must run only once.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Result result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    Context context{&options, &sink, &progress};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads: no signals for DNS time-outs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(options.connectTimeout));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, milliseconds(options.totalTimeout));
    if (options.stallTimeout > 0) {
        // Both values are kept at 1 or more, because 0 in either turns the check off. A
        // stallTimeout of 2.9 becomes 2 seconds, and 0.5 becomes 1.
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, options.minBytesPerSecond));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                         std::max(1L, milliseconds(options.stallTimeout) / 1000));
    }
    // A declared length over the cap fails before any byte is read.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Pebblekin/0.1");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &context);
    // Progress calls are off by default; without this onProgress would never run.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &context);
    if (options.post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // Set before the body is copied: curl then copies this many bytes instead of stopping at
        // the first zero byte.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(options.postBody.size()));
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, options.postBody.c_str());
    }

    bool cancelled = false;
    CURLcode code = perform(handle, options.cancel, cancelled);
    // Read after failures too; it stays 0 when no answer came.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    result.tooLarge = context.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    result.sinkFailed = context.sinkFailed;
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT || context.pastDeadline;
    // The order matters: a missed deadline also ends as CURLE_ABORTED_BY_CALLBACK and would
    // otherwise read as "cancelled", and a body over the cap would read as a plain write error.
    if (code == CURLE_OK) {
        result.completed = true;
    } else if (context.pastDeadline) {
        result.error = "not complete within the time allowed for its size";
    } else if (result.tooLarge) {
        result.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (cancelled || code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "cancelled";
    } else {
        // curl's own words for the code: they name no URL.
        result.error = curl_easy_strerror(code);
    }
    return result;
}

} // namespace pk
