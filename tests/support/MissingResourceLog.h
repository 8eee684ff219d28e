#pragma once

// Collects the engine's "missing picture", "missing frame" and "missing sound" lines while it
// lives, so a screen test or a scripted run can fail on any resource the game asks for and the
// generated set lacks:
//
//     pk::test::MissingResourceLog missing;
//     ... build the screen, run the script ...
//     EXPECT_THAT(missing.lines(), ::testing::IsEmpty());
//
// Every line still reaches the sink that was installed before.

#include "engine/base/Log.h"

#include <cstdio>
#include <string>
#include <vector>

namespace pk::test {

class MissingResourceLog {
public:
    MissingResourceLog() {
        m_previous = Log::setSink([this](Log::Level level, const std::string& line) {
            if (isMissingResource(line)) {
                m_lines.push_back(line);
            }
            if (m_previous) {
                m_previous(level, line);
            } else {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
        });
    }
    ~MissingResourceLog() { Log::setSink(m_previous); }
    MissingResourceLog(const MissingResourceLog&) = delete;
    MissingResourceLog& operator=(const MissingResourceLog&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }

    static bool isMissingResource(const std::string& line) {
        for (const char* mark : {"missing picture", "missing frame", "missing sound"}) {
            if (line.find(mark) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    Log::Sink m_previous;
    std::vector<std::string> m_lines;
};

} // namespace pk::test
