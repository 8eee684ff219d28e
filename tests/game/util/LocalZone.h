#pragma once

#include "engine/base/Clock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets the process time zone for one test and puts the previous one back; unpins the clock too,
// so a failing test leaves neither behind.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            m_previous = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        pk::Clock::unpin();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> m_previous;
};
