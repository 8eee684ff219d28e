#pragma once

#include <cstdint>
#include <ostream>
#include <string>

// A signed span of calendar components. The components hold magnitudes; the sign is kept apart,
// so a negative zero span exists (its text is "- ").
class TimeSpan {
public:
    static const TimeSpan YEAR;
    static const TimeSpan MONTH;
    static const TimeSpan DAY;
    static const TimeSpan HOUR;
    static const TimeSpan MINUTE;
    static const TimeSpan SECOND;

    TimeSpan() = default;
    // Components as given, not normalised.
    TimeSpan(int years, int months, int days, int hours, int minutes, int seconds);
    // Splits |seconds| into days, hours, minutes and seconds; days are never carried further.
    explicit TimeSpan(std::int64_t seconds);

    int years() const { return m_years; }
    int months() const { return m_months; }
    int days() const { return m_days; }
    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }
    bool positive() const { return m_positive; }

    std::string toString() const;
    // "years" … "seconds" or "time" (total seconds without years and months), any case; signed
    // by the span's sign. Unknown names give 0.
    int get(const std::string& name) const;

    // Sums and comparisons are taken against the current moment, so spans with months or years
    // depend on today's date.
    TimeSpan operator+(const TimeSpan& other) const;
    bool operator==(const TimeSpan& other) const;
    bool operator<(const TimeSpan& other) const;
    TimeSpan operator*(unsigned n) const;
    TimeSpan operator-() const;

private:
    int m_years = 0;
    int m_months = 0;
    int m_days = 0;
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    bool m_positive = true;
};

std::ostream& operator<<(std::ostream& out, const TimeSpan& span);
