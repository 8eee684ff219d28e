/*
 * Checks DateTime, which holds a moment both as epoch seconds and as local calendar fields,
 * together with its arithmetic on TimeSpan. The two halves can disagree: the field constructor and
 * the by-name setter keep out-of-range fields as given and carry only the time, while construction
 * from seconds, setTime, setDate and adding a span bring the fields back into range. Many tests
 * therefore check fields and time separately. Expected values depend on the local zone, so a
 * LocalZone is in place before any DateTime is built.
 */
#include "game/util/DateTime.h"

#include "engine/base/Clock.h"
#include "game/util/ErrorPropertyName.h"
#include "tests/game/util/LocalZone.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Fields {
    int year, month, day, hour, minute, second;
};

// Looks at the fields only. Callers compare time() themselves, since matching fields do not prove
// a matching time. Months count from 1.
void expectFields(const DateTime& t, const Fields& f) {
    EXPECT_EQ(t.year(), f.year);
    EXPECT_EQ(t.month(), f.month);
    EXPECT_EQ(t.day(), f.day);
    EXPECT_EQ(t.hour(), f.hour);
    EXPECT_EQ(t.minute(), f.minute);
    EXPECT_EQ(t.second(), f.second);
}

// 2014-01-31 00:00:00 in Shanghai (UTC+8, no daylight saving).
constexpr long kJan31 = 1391097600;

class DateTimeTest : public ::testing::Test {
protected:
    LocalZone m_zone{"Asia/Shanghai"};
};

TEST_F(DateTimeTest, DefaultIsTheEpochInLocalTime) {
    // The clock is pinned to another moment to show that the default constructor does not read it.
    // Time 0 is 08:00 in a UTC+8 zone.
    pk::Clock::pin(kJan31);
    const DateTime epoch;
    EXPECT_EQ(epoch.time(), 0);
    expectFields(epoch, {1970, 1, 1, 8, 0, 0});
    EXPECT_EQ(epoch.format("%Y/%m/%d"), "1970/01/01");
}

TEST_F(DateTimeTest, SecondsAndFieldsAgree) {
    // Each pair is checked in both directions. The cases cover the second before midnight, the
    // leap day of 2000, a negative time (-28800 is eight hours before the epoch, so local
    // midnight) and the largest signed 32-bit value.
    const struct {
        long time;
        Fields fields;
    } cases[] = {{kJan31, {2014, 1, 31, 0, 0, 0}},
                 {kJan31 - 1, {2014, 1, 30, 23, 59, 59}},
                 {951753600, {2000, 2, 29, 0, 0, 0}},
                 {-28800, {1970, 1, 1, 0, 0, 0}},
                 {2147483647, {2038, 1, 19, 11, 14, 7}}};
    for (const auto& c : cases) {
        // Adds the time to any failure message, including those raised inside expectFields, which
        // would otherwise not say which case failed.
        SCOPED_TRACE(c.time);
        const DateTime fromTime(c.time);
        EXPECT_EQ(fromTime.time(), c.time);
        expectFields(fromTime, c.fields);
        const Fields& f = c.fields;
        EXPECT_EQ(DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second).time(), c.time);
    }
}

TEST_F(DateTimeTest, FieldConstructorKeepsOutOfRangeFieldsButCarriesTheTime) {
    const DateTime t(2014, 13, 1, 0, 0, 0);
    expectFields(t, {2014, 13, 1, 0, 0, 0});
    EXPECT_EQ(t.time(), DateTime(2015, 1, 1, 0, 0, 0).time());
    // Comparisons look at the time only.
    EXPECT_TRUE(t == DateTime(2015, 1, 1, 0, 0, 0));
    EXPECT_FALSE(t < DateTime(2015, 1, 1, 0, 0, 0));
    EXPECT_TRUE(DateTime(2014, 12, 31, 23, 59, 59) < t);
}

TEST_F(DateTimeTest, NowAndTodayReadTheEngineClock) {
    // 62 seconds past 13:00 is 13:01:02; Today() drops that part and returns local midnight.
    pk::Clock::pin(kJan31 + 13 * 3600 + 62);
    EXPECT_EQ(DateTime::Now().time(), kJan31 + 13 * 3600 + 62);
    expectFields(DateTime::Now(), {2014, 1, 31, 13, 1, 2});
    const DateTime today = DateTime::Today();
    EXPECT_EQ(today.time(), kJan31);
    expectFields(today, {2014, 1, 31, 0, 0, 0});
}

TEST_F(DateTimeTest, SetTimeAndSetDateRenormalise) {
    DateTime t(kJan31);
    // Hour 25 becomes 01:00 on the next day, and the carried values are written back to the
    // fields, unlike in the constructor.
    t.setTime(25, 0, 0);
    expectFields(t, {2014, 2, 1, 1, 0, 0});
    EXPECT_EQ(t.time(), kJan31 + 25 * 3600);
    // The time of day survives a date change. 30 February 2014 is two days past the 28th, so it
    // becomes 2 March.
    t.setDate(2014, 2, 30);
    expectFields(t, {2014, 3, 2, 1, 0, 0});
    // Month 0 counts back to December of the previous year.
    t.setDate(2014, 0, 1);
    expectFields(t, {2013, 12, 1, 1, 0, 0});
}

struct AddCase {
    Fields start;
    TimeSpan span;
    Fields expected;
};

class DateTimeAddition : public ::testing::TestWithParam<AddCase> {
protected:
    LocalZone m_zone{"Asia/Shanghai"};
};

TEST_P(DateTimeAddition, AddsComponentsAndLetsTheCalendarCarry) {
    const AddCase c = GetParam();
    const Fields& s = c.start;
    const DateTime start(s.year, s.month, s.day, s.hour, s.minute, s.second);
    const DateTime sum = start + c.span;
    // The sum must be normalised as well as right in time, so fields and seconds are both
    // compared.
    expectFields(sum, c.expected);
    const Fields& e = c.expected;
    EXPECT_EQ(sum.time(), DateTime(e.year, e.month, e.day, e.hour, e.minute, e.second).time());
    // Subtracting is adding the negated span.
    EXPECT_EQ((start - c.span).time(), (start + -c.span).time());
}

// Months and years are added to the field and the day then overflows; it is not clamped to the
// month's end. 31 January plus a month is "31 February", which lands on 3 March in 2014 but on 2
// March in the leap year 2016. In the same way, 29 February 2016 plus a year gives 1 March 2017.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateTimeAddition,
    ::testing::Values(AddCase{{2014, 1, 31, 0, 0, 0}, TimeSpan::MONTH, {2014, 3, 3, 0, 0, 0}},
                      AddCase{{2016, 1, 31, 0, 0, 0}, TimeSpan::MONTH, {2016, 3, 2, 0, 0, 0}},
                      AddCase{{2014, 1, 31, 0, 0, 0}, -TimeSpan::MONTH, {2013, 12, 31, 0, 0, 0}},
                      AddCase{{2014, 3, 1, 0, 0, 0}, -TimeSpan::DAY, {2014, 2, 28, 0, 0, 0}},
                      AddCase{{2014, 12, 31, 23, 59, 59}, TimeSpan::SECOND, {2015, 1, 1, 0, 0, 0}},
                      AddCase{{2016, 2, 29, 12, 0, 0}, TimeSpan::YEAR, {2017, 3, 1, 12, 0, 0}},
                      AddCase{{2014, 1, 1, 0, 0, 0}, TimeSpan(90061), {2014, 1, 2, 1, 1, 1}},
                      AddCase{{2014, 1, 1, 0, 0, 0}, TimeSpan(1, 1, 1, 1, 1, 1), {2015, 2, 2, 1, 1, 1}},
                      // Fields left out of range by the constructor take part as they are.
                      AddCase{{2014, 13, 1, 0, 0, 0}, TimeSpan::DAY, {2015, 1, 2, 0, 0, 0}}));

TEST_F(DateTimeTest, DifferenceOfTwoMomentsIsASpan) {
    const DateTime a(kJan31);
    const DateTime b(kJan31 + 90061);
    const TimeSpan forward = b - a;
    EXPECT_TRUE(forward.positive());
    EXPECT_EQ(forward.get("time"), 90061);
    EXPECT_EQ((a - b).get("time"), -90061);
    EXPECT_EQ((a - a).toString(), "equal");
}

TEST_F(DateTimeTest, FormatFollowsStrftimeInLocalTime) {
    const DateTime t(kJan31 + 9 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(t.format("%Y/%m/%d"), "2014/01/31");
    EXPECT_EQ(t.format("%H:%M:%S"), "09:05:07");
    EXPECT_EQ(t.format(""), "");
    // The "%c" text depends on the locale, so it is compared with format() instead of a fixed
    // string.
    EXPECT_EQ(t.toString(), t.format("%c"));
    EXPECT_FALSE(t.toString().empty());
}

TEST_F(DateTimeTest, FormatResultsLongerThan1023CharactersAreEmpty) {
    const DateTime t(kJan31);
    // The limit applies to the result, not to the pattern: 1023 characters still come back whole,
    // and one more yields an empty string instead of a cut one.
    const std::string fits(1023, 'x');
    EXPECT_EQ(t.format(fits), fits);
    EXPECT_EQ(t.format(std::string(1024, 'x')), "");
    std::string expanding;
    for (int i = 0; i < 256; ++i) {
        expanding += "%Y"; // 512 pattern bytes, 1024 result bytes
    }
    EXPECT_EQ(t.format(expanding), "");
}

TEST_F(DateTimeTest, GetterAndSetterByName) {
    DateTime t(2014, 1, 31, 9, 5, 7);
    const struct {
        const char* name;
        int value;
    } names[] = {{"year", 2014}, {"mon", 1},    {"month", 1}, {"day", 31},   {"hour", 9},
                 {"min", 5},     {"minute", 5}, {"sec", 7},   {"second", 7}, {"weekday", 5}}; // a Friday
    for (const auto& n : names) {
        EXPECT_EQ(t._getter(n.name), n.value) << n.name;
    }

    // The setter moves the time but leaves the fields as set.
    t._setter("month", 13);
    EXPECT_EQ(t._getter("month"), 13);
    EXPECT_EQ(t.time(), DateTime(2015, 1, 31, 9, 5, 7).time());
    // The weekday is derived from the carried time, not from the stored month 13.
    EXPECT_EQ(t._getter("weekday"), 6); // 31 January 2015, a Saturday
    // Month 13 is still stored and takes part again, so both the month and the seconds carry into
    // the time.
    t._setter("sec", 60);
    EXPECT_EQ(t.second(), 60);
    EXPECT_EQ(t.time(), DateTime(2015, 1, 31, 9, 6, 0).time());
}

TEST_F(DateTimeTest, UnknownNamesThrowWithTheName) {
    DateTime t(kJan31);
    // Names match exactly, including case; near misses such as "months" are refused.
    for (const char* name : {"Year", "weekdays", "", "months"}) {
        try {
            (void)t._getter(name);
            // Without this line, a getter that returned normally would let the loop pass.
            ADD_FAILURE() << "no throw for " << name;
        } catch (const ErrorPropertyName& e) {
            EXPECT_EQ(e.name(), name);
            // what() carries only the base class text, so the offending name has to be read from
            // name().
            EXPECT_STREQ(e.what(), std::exception().what());
        }
    }
    // The weekday can be read but not set, because it follows from the date.
    EXPECT_THROW(t._setter("weekday", 1), ErrorPropertyName);
    EXPECT_THROW(t._setter("MONTH", 1), ErrorPropertyName);
    EXPECT_EQ(t.time(), kJan31);
}

TEST(DateTimeDaylightSaving, FieldsAreReadAsStandardTime) {
    // Sets its own zone and so does not use the Shanghai fixture.
    LocalZone zone("Europe/Berlin");
    // Noon on 1 July taken as standard time (UTC+1) is 11:00 UTC, which is 13:00 summer time.
    const DateTime summer(2014, 7, 1, 12, 0, 0);
    EXPECT_EQ(summer.time(), 1404212400);
    DateTime renormalised = summer;
    // Hour 12 is again read as standard time, but the fields are then refilled from the resulting
    // moment, which local summer time shows as 13.
    renormalised.setTime(12, 0, 0);
    EXPECT_EQ(renormalised.hour(), 13);
    EXPECT_EQ(DateTime(2014, 1, 15, 12, 0, 0).time(), 1389783600);
}

} // namespace
