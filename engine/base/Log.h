#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pk {

// Levelled log. Lines go to standard error by default; tests install a capturing sink.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void debug(const std::string& line) { write(Level::Debug, line); }
    static void info(const std::string& line) { write(Level::Info, line); }
    static void warning(const std::string& line) { write(Level::Warning, line); }
    static void error(const std::string& line) { write(Level::Error, line); }
    static void write(Level level, const std::string& line);
    // printf-style convenience for debug lines.
    static void debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Lines below this level are dropped (default: Debug, everything is written). Returns the
    // previous level.
    static Level setMinimumLevel(Level level);
    // Replaces the sink; an empty sink restores standard error. Returns the previous sink.
    static Sink setSink(Sink sink);
};

} // namespace pk
