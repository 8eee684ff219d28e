/*
 * Sends each line that reaches the minimum level to the installed sink, or to standard error when
 * there is none. One mutex guards both settings and stays held while the sink runs, so calls to
 * the sink never overlap, and a sink must neither log nor replace itself.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace pk {

namespace {
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    Log::Level minimum = Log::Level::Debug;
};

LogState& logState() {
    static LogState s;
    return s;
}

const char* levelName(Log::Level level) {
    switch (level) {
    case Log::Level::Debug:
        return "D";
    case Log::Level::Info:
        return "I";
    case Log::Level::Warning:
        return "W";
    case Log::Level::Error:
        return "E";
    }
    return "?";
}
} // namespace

void Log::write(Level level, const std::string& line) {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) {
        return;
    }
    if (s.sink) {
        s.sink(level, line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    }
}

void Log::debugf(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Cuts the text to 2047 bytes plus the terminator, so a longer line loses its end.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    debug(buffer);
}

Log::Level Log::setMinimumLevel(Level level) {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    Level previous = s.minimum;
    s.minimum = level;
    return previous;
}

Log::Sink Log::setSink(Sink sink) {
    LogState& s = logState();
    std::lock_guard lock(s.mutex);
    Sink previous = std::move(s.sink);
    s.sink = std::move(sink);
    return previous;
}

} // namespace pk
