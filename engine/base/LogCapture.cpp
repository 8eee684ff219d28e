/*
 * Acts as the log's sink while it lives, storing texts without their level. Nested captures must
 * end in reverse order, since each puts back the sink it found.
 */
#include "engine/base/LogCapture.h"

namespace pk {

LogCapture::LogCapture() {
    m_previous = Log::setSink([this](Log::Level, const std::string& line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // Log calls sinks under its own mutex, so once setSink returns no thread is still inside the
    // lambda using these members.
    Log::setSink(std::move(m_previous));
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool LogCapture::contains(const std::string& fragment) const {
    return count(fragment) > 0;
}

// Counts lines, not occurrences; an empty fragment matches every line.
std::size_t LogCapture::count(const std::string& fragment) const {
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (const auto& line : m_lines) {
        if (line.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace pk
