/*
 * Holds a span as separate calendar components and a sign, and turns it into text, single values
 * and other spans. Scaling and negation work on the components directly. Adding and comparing
 * cannot, because a month has no fixed length, so they apply the spans to the current moment
 * through DateTime and work with the moments that result.
 */
#include "game/util/TimeSpan.h"

#include "game/util/DateTime.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

const TimeSpan TimeSpan::YEAR(1, 0, 0, 0, 0, 0);
const TimeSpan TimeSpan::MONTH(0, 1, 0, 0, 0, 0);
const TimeSpan TimeSpan::DAY(0, 0, 1, 0, 0, 0);
const TimeSpan TimeSpan::HOUR(0, 0, 0, 1, 0, 0);
const TimeSpan TimeSpan::MINUTE(0, 0, 0, 0, 1, 0);
const TimeSpan TimeSpan::SECOND(0, 0, 0, 0, 0, 1);

TimeSpan::TimeSpan(int years, int months, int days, int hours, int minutes, int seconds)
    : m_years(years), m_months(months), m_days(days), m_hours(hours), m_minutes(minutes), m_seconds(seconds) {
}

TimeSpan::TimeSpan(std::int64_t seconds) : m_positive(seconds >= 0) {
    // The magnitude is split in wide unsigned arithmetic so that no value overflows
    // before it is divided down.
    const std::uint64_t a = seconds >= 0 ? static_cast<std::uint64_t>(seconds)
                                         : std::uint64_t{0} - static_cast<std::uint64_t>(seconds);
    // Years and months stay 0. For -90061 the magnitude 90061 gives 1 second, 1 minute, 1 hour and
    // 1 day, and the sign is left to m_positive.
    m_seconds = static_cast<int>(a % 60);
    m_minutes = static_cast<int>(a / 60 % 60);
    m_hours = static_cast<int>(a / 3600 % 24);
    m_days = static_cast<int>(a / 86400);
}

std::string TimeSpan::toString() const {
    std::string text = m_positive ? "" : "- ";
    const struct {
        int value;
        const char* format;
    } parts[] = {{m_years, "%d Years "}, {m_months, "%d Months "},   {m_days, "%d Days "},
                 {m_hours, "%d Hours "}, {m_minutes, "%d Minutes "}, {m_seconds, "%d Seconds "}};
    // Components that are zero or negative are left out, so 1 day and 5 seconds reads "1 Days 5
    // Seconds " with its trailing space.
    for (const auto& part : parts) {
        if (part.value > 0) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, part.format, part.value);
            text += buffer;
        }
    }
    // Empty only for a positive span with nothing to print; a negative one still has its "- ".
    return text.empty() ? "equal" : text;
}

int TimeSpan::get(const std::string& name) const {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Wide, so that the total of a very long span wraps like the int it is returned as.
    std::int64_t value = 0;
    if (key == "years") {
        value = m_years;
    } else if (key == "months") {
        value = m_months;
    } else if (key == "days") {
        value = m_days;
    } else if (key == "hours") {
        value = m_hours;
    } else if (key == "minutes") {
        value = m_minutes;
    } else if (key == "seconds") {
        value = m_seconds;
    } else if (key == "time") {
        value = std::int64_t{m_days} * 86400 + std::int64_t{m_hours} * 3600 + std::int64_t{m_minutes} * 60 +
                m_seconds;
    } else {
        return 0;
    }
    // The components carry no sign of their own, so it is put on here: a negative span of 2 hours
    // gives -2 for "hours".
    return static_cast<int>(m_positive ? value : -value);
}

TimeSpan TimeSpan::operator+(const TimeSpan& other) const {
    const DateTime now = DateTime::Now();
    // One reading of the clock serves both as the start and as what is subtracted, so a tick
    // between two readings cannot slip into the sum.
    return (now + *this + other) - now;
}

bool TimeSpan::operator==(const TimeSpan& other) const {
    const DateTime now = DateTime::Now();
    // Equal means landing on the same second from now: 12 months equal 1 year, while 1 month
    // equals 30 days just when the calendar makes it so.
    return now + *this == now + other;
}

bool TimeSpan::operator<(const TimeSpan& other) const {
    const DateTime now = DateTime::Now();
    return now + *this < now + other;
}

TimeSpan TimeSpan::operator*(unsigned n) const {
    // Unsigned products, so a large factor wraps instead of overflowing a signed int.
    auto times = [n](int component) { return static_cast<int>(static_cast<unsigned>(component) * n); };
    TimeSpan result(times(m_years), times(m_months), times(m_days), times(m_hours), times(m_minutes),
                    times(m_seconds));
    // The constructor used above leaves the sign positive, so it has to be copied over.
    result.m_positive = m_positive;
    return result;
}

TimeSpan TimeSpan::operator-() const {
    TimeSpan result = *this;
    result.m_positive = !m_positive;
    return result;
}

std::ostream& operator<<(std::ostream& out, const TimeSpan& span) {
    return out << span.toString();
}
