/*
 * Keeps a moment in two forms, seconds in m_time and six local calendar fields, and converts
 * between them through pk::Calendar. Code that changes fields calls timeFromFields() to bring the
 * seconds up to date; setTime(), setDate() and the span operators then call fieldsFromTime() to
 * read the fields back from the result. Formatting, the weekday and differences work from the
 * seconds.
 */
#include "game/util/DateTime.h"

#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "game/util/ErrorPropertyName.h"

#include <ctime>

namespace {

std::tm localFields(std::int64_t t) {
    std::tm tm{};
    pk::Calendar::localFields(t, tm);
    return tm;
}

} // namespace

DateTime::DateTime() {
    fieldsFromTime();
}

DateTime::DateTime(std::int64_t t) : m_time(t) {
    fieldsFromTime();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second) {
    timeFromFields();
}

DateTime DateTime::Now() {
    return DateTime(pk::Clock::now());
}

DateTime DateTime::Today() {
    DateTime today = Now();
    today.setTime(0, 0, 0);
    return today;
}

void DateTime::fieldsFromTime() {
    const std::tm tm = localFields(m_time);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1;
    // timeFromFields() takes the same offsets off again.
    m_year = tm.tm_year + 1900;
    m_month = tm.tm_mon + 1;
    m_day = tm.tm_mday;
    m_hour = tm.tm_hour;
    m_minute = tm.tm_min;
    m_second = tm.tm_sec;
}

void DateTime::timeFromFields() {
    std::tm tm{};
    tm.tm_year = m_year - 1900;
    tm.tm_mon = m_month - 1;
    tm.tm_mday = m_day;
    tm.tm_hour = m_hour;
    tm.tm_min = m_minute;
    tm.tm_sec = m_second;
    tm.tm_isdst = 0;
    m_time = pk::Calendar::fromLocalFields(tm);
}

void DateTime::setTime(int hour, int minute, int second) {
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    // The order matters: the seconds must be rebuilt from the new fields first, or reading the
    // fields back would undo the change.
    timeFromFields();
    fieldsFromTime();
}

void DateTime::setDate(int year, int month, int day) {
    m_year = year;
    m_month = month;
    m_day = day;
    timeFromFields();
    fieldsFromTime();
}

std::string DateTime::toString() const {
    return format("%c");
}

std::string DateTime::format(const std::string& pattern) const {
    if (pattern.empty()) {
        return {};
    }
    const std::tm tm = localFields(m_time);
    char buffer[1024];
    // strftime gives 0 when the text and its terminator do not fit in the buffer, so an overlong
    // result comes back as an empty string.
    const std::size_t length = std::strftime(buffer, sizeof buffer, pattern.c_str(), &tm);
    return std::string(buffer, length);
}

DateTime DateTime::operator+(const TimeSpan& span) const {
    DateTime result = *this;
    // The sign is kept apart from the span's parts and applied to each of them.
    const int s = span.positive() ? 1 : -1;
    result.m_year += s * span.years();
    result.m_month += s * span.months();
    result.m_day += s * span.days();
    result.m_hour += s * span.hours();
    result.m_minute += s * span.minutes();
    result.m_second += s * span.seconds();
    // All parts are added before the single conversion, which is relied on to carry overflow:
    // January 31 plus one month and one day is February 32, which in 2024 means March 3.
    result.timeFromFields();
    result.fieldsFromTime();
    return result;
}

DateTime DateTime::operator-(const TimeSpan& span) const {
    return *this + (-span);
}

TimeSpan DateTime::operator-(const DateTime& other) const {
    // The span is built from the plain difference in seconds, negative when the other moment is
    // later.
    return TimeSpan(m_time - other.m_time);
}

// Gives a pointer to the member, which the getter and setter apply to their own object; null marks
// an unknown name.
int DateTime::*DateTime::fieldFor(const std::string& name) {
    if (name == "year") {
        return &DateTime::m_year;
    }
    if (name == "mon" || name == "month") {
        return &DateTime::m_month;
    }
    if (name == "day") {
        return &DateTime::m_day;
    }
    if (name == "hour") {
        return &DateTime::m_hour;
    }
    if (name == "min" || name == "minute") {
        return &DateTime::m_minute;
    }
    if (name == "sec" || name == "second") {
        return &DateTime::m_second;
    }
    return nullptr;
}

int DateTime::_getter(const std::string& name) const {
    if (name == "weekday") {
        // The weekday, 0 for Sunday, is worked out from the time and has no member, so it can be
        // read by name but setting it throws.
        return localFields(m_time).tm_wday;
    }
    const auto f = fieldFor(name);
    if (f == nullptr) {
        throw ErrorPropertyName(name);
    }
    return this->*f;
}

void DateTime::_setter(const std::string& name, int value) {
    const auto f = fieldFor(name);
    if (f == nullptr) {
        throw ErrorPropertyName(name);
    }
    this->*f = value;
    // The fields are not read back here, so the one just set keeps exactly the value given.
    timeFromFields();
}
