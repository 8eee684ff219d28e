#include "game/util/LocalTimeParser.h"

#include "engine/base/Calendar.h"

#include <ctime>

namespace {

// Exactly `width` decimal digits starting at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

std::optional<std::int64_t> LocalTimeParser::parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS"
    static constexpr std::size_t kLength = 19;
    if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const std::optional<int> year = digits(text, 0, 4);
    const std::optional<int> month = digits(text, 5, 2);
    const std::optional<int> day = digits(text, 8, 2);
    const std::optional<int> hour = digits(text, 11, 2);
    const std::optional<int> minute = digits(text, 14, 2);
    const std::optional<int> second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = *year - 1900;
    fields.tm_mon = *month - 1;
    fields.tm_mday = *day;
    fields.tm_hour = *hour;
    fields.tm_min = *minute;
    fields.tm_sec = *second;
    // The text was made with localtime, daylight saving included; let mktime find it again.
    fields.tm_isdst = -1;
    const std::int64_t seconds = pk::Calendar::fromLocalFields(fields);
    // mktime's error value is also a real moment, one second before the epoch: it counts only when
    // that moment reads back as the text's fields.
    if (seconds == -1) {
        std::tm back{};
        pk::Calendar::localFields(seconds, back);
        if (back.tm_year != *year - 1900 || back.tm_mon != *month - 1 || back.tm_mday != *day ||
            back.tm_hour != *hour || back.tm_min != *minute || back.tm_sec != *second) {
            return std::nullopt;
        }
    }
    return seconds;
}
