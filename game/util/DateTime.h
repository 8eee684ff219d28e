#pragma once

#include "game/util/TimeSpan.h"

#include <cstdint>
#include <string>

// A moment in Unix seconds (64-bit, so past 2038) together with its local calendar fields. Fields are turned
// into seconds with daylight saving cleared (standard time).
class DateTime {
public:
    // The Unix epoch, not the current moment.
    DateTime();
    explicit DateTime(std::int64_t t);
    // Keeps the fields as given; the time carries out-of-range values over (month 13 is January
    // of the next year).
    DateTime(int year, int month, int day, int hour, int minute, int second);

    static DateTime Now();
    // Local midnight of the current day.
    static DateTime Today();

    std::int64_t time() const { return m_time; }
    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }

    // Both set the fields, recompute the time and then renormalise the fields from it.
    void setTime(int hour, int minute, int second);
    void setDate(int year, int month, int day);

    std::string toString() const;
    // strftime in local time; empty for an empty pattern or a result over 1023 characters.
    std::string format(const std::string& pattern) const;

    bool operator<(const DateTime& other) const { return m_time < other.m_time; }
    bool operator==(const DateTime& other) const { return m_time == other.m_time; }

    // Calendar addition: components are added to the fields and the C library carries overflows,
    // so 31 January plus a month is 3 March (2 March in a leap year).
    DateTime operator+(const TimeSpan& span) const;
    DateTime operator-(const TimeSpan& span) const;
    TimeSpan operator-(const DateTime& other) const;

    // Field access by exact lower-case name: "year", "mon"/"month", "day", "hour", "min"/"minute",
    // "sec"/"second"; the getter also knows "weekday" (0 = Sunday). The setter recomputes the time
    // but leaves the other fields as they are. Unknown names throw ErrorPropertyName.
    int _getter(const std::string& name) const;
    void _setter(const std::string& name, int value);

private:
    void fieldsFromTime();
    void timeFromFields();
    static int DateTime::*fieldFor(const std::string& name);

    std::int64_t m_time = 0;
    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};
