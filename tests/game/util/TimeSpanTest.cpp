/*
 * Checks TimeSpan: how a count of seconds splits into components, how components given one by one
 * are kept, and how spans are negated, scaled, read by name, printed, added and compared.
 * expectParts is the shared check and reads the six components and the sign through the accessors.
 * The sign stands apart from the magnitudes, so a negative span here still shows positive
 * component values. Splitting and scaling need no date, but sums and comparisons are worked out
 * from the current date, so those tests use a fixture that fixes the time zone and then pins
 * pk::Clock.
 */
#include "game/util/TimeSpan.h"

#include "engine/base/Clock.h"
#include "game/util/DateTime.h"
#include "tests/game/util/LocalZone.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

namespace {

struct Parts {
    int years, months, days, hours, minutes, seconds;
    bool positive;
};

// EXPECT does not stop the function, so one call reports all the components that differ. The
// failure line points in here, not at the calling test.
void expectParts(const TimeSpan& span, const Parts& p) {
    EXPECT_EQ(span.years(), p.years);
    EXPECT_EQ(span.months(), p.months);
    EXPECT_EQ(span.days(), p.days);
    EXPECT_EQ(span.hours(), p.hours);
    EXPECT_EQ(span.minutes(), p.minutes);
    EXPECT_EQ(span.seconds(), p.seconds);
    EXPECT_EQ(span.positive(), p.positive);
}

struct SecondsCase {
    long seconds;
    Parts parts;
    const char* text;
};

class TimeSpanSeconds : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(TimeSpanSeconds, NormalisesUpToDaysAndPrintsNonZeroComponents) {
    const SecondsCase c = GetParam();
    const TimeSpan span(c.seconds);
    expectParts(span, c.parts);
    EXPECT_EQ(span.toString(), c.text);
    std::ostringstream out;
    out << span;
    EXPECT_EQ(out.str(), c.text);
}

// 3725 splits as 3600 + 2 * 60 + 5, giving 1 hour, 2 minutes, 5 seconds. For -61 the magnitude 61
// is split and the sign is printed in front. Zero has no component to print, so its text is
// "equal".
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeSpanSeconds,
    ::testing::Values(SecondsCase{0, {0, 0, 0, 0, 0, 0, true}, "equal"},
                      SecondsCase{59, {0, 0, 0, 0, 0, 59, true}, "59 Seconds "},
                      SecondsCase{3725, {0, 0, 0, 1, 2, 5, true}, "1 Hours 2 Minutes 5 Seconds "},
                      SecondsCase{25 * 3600, {0, 0, 1, 1, 0, 0, true}, "1 Days 1 Hours "},
                      // Days never carry into months or years.
                      SecondsCase{400 * 86400L, {0, 0, 400, 0, 0, 0, true}, "400 Days "},
                      SecondsCase{-61, {0, 0, 0, 0, 1, 1, false}, "- 1 Minutes 1 Seconds "},
                      SecondsCase{-86400, {0, 0, 1, 0, 0, 0, false}, "- 1 Days "}));

TEST(TimeSpan, ComponentConstructorKeepsValuesAsGiven) {
    // 14 months and 75 minutes stay uncarried, unlike in the seconds constructor. The zero days
    // and seconds are left out of the text.
    const TimeSpan span(1, 14, 0, 30, 75, 0);
    expectParts(span, {1, 14, 0, 30, 75, 0, true});
    EXPECT_EQ(span.toString(), "1 Years 14 Months 30 Hours 75 Minutes ");
    expectParts(TimeSpan(), {0, 0, 0, 0, 0, 0, true});
}

TEST(TimeSpan, ConstantsAreSingleUnits) {
    expectParts(TimeSpan::YEAR, {1, 0, 0, 0, 0, 0, true});
    expectParts(TimeSpan::MONTH, {0, 1, 0, 0, 0, 0, true});
    expectParts(TimeSpan::DAY, {0, 0, 1, 0, 0, 0, true});
    expectParts(TimeSpan::HOUR, {0, 0, 0, 1, 0, 0, true});
    expectParts(TimeSpan::MINUTE, {0, 0, 0, 0, 1, 0, true});
    expectParts(TimeSpan::SECOND, {0, 0, 0, 0, 0, 1, true});
}

TEST(TimeSpan, NegationFlipsOnlyTheSign) {
    expectParts(-TimeSpan(3725), {0, 0, 0, 1, 2, 5, false});
    expectParts(-TimeSpan(-61), {0, 0, 0, 0, 1, 1, true});
    // A negated zero span is a negative zero span.
    EXPECT_EQ((-TimeSpan()).toString(), "- ");
}

TEST(TimeSpan, MultiplicationScalesEveryComponentAndKeepsTheSign) {
    expectParts(TimeSpan(1, 2, 3, 4, 5, 6) * 3u, {3, 6, 9, 12, 15, 18, true});
    expectParts(TimeSpan(-61) * 2u, {0, 0, 0, 0, 2, 2, false});
    expectParts(TimeSpan::DAY * 0u, {0, 0, 0, 0, 0, 0, true});
    // The factor is unsigned: a product past the int range wraps as an unsigned product does.
    EXPECT_EQ((TimeSpan(0, 0, 0, 0, 0, 3) * 1000000000u).seconds(), static_cast<int>(3000000000u));
}

TEST(TimeSpan, ExtremeSecondCountsDoNotOverflowTheSplit) {
    // The cast widens INT_MAX before 1 is added, as the sum would overflow an int. 2147483648 is
    // 24855 * 86400 + 11648, and 11648 seconds are 3 hours, 14 minutes and 8 seconds.
    const TimeSpan span(static_cast<std::int64_t>(INT_MAX) + 1);
    EXPECT_EQ(span.days(), 24855);
    EXPECT_EQ(span.seconds(), 8);
    // The total no longer fits an int and wraps like one.
    EXPECT_EQ(span.get("time"), INT_MIN);
    // The magnitude is 2^31 for both signs, and +2^31 and -2^31 wrap to the same int.
    EXPECT_EQ((-span).get("time"), INT_MIN);
    // The magnitude of LONG_MIN does not fit a signed long, so the split cannot simply negate the
    // value.
    const TimeSpan smallest(LONG_MIN);
    EXPECT_FALSE(smallest.positive());
    EXPECT_EQ(smallest.seconds(), 8); // 2^63 mod 60
}

TEST(TimeSpan, GetByNameIgnoresCaseAndCarriesTheSign) {
    // "time" counts days and below: 86400 + 3600 + 60 + 1 = 90061. The 2 years and 3 months add
    // nothing, having no fixed length in seconds.
    const TimeSpan span(2, 3, 1, 1, 1, 1);
    const TimeSpan negative = -span;
    // Names match whole and in the plural, so "year" gives 0 like any unknown name.
    const struct {
        const char* name;
        int value;
    } cases[] = {{"years", 2},    {"MONTHS", 3},   {"Days", 1}, {"hours", 1}, {"minutes", 1}, {"seconds", 1},
                 {"time", 90061}, {"TIME", 90061}, {"year", 0}, {"", 0},      {"weekday", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(span.get(c.name), c.value) << c.name;
        EXPECT_EQ(negative.get(c.name), -c.value) << c.name;
    }
    EXPECT_EQ(TimeSpan(-61).get("TIME"), -61);
}

// Sums and comparisons depend on the current date, so they run with the clock pinned.
class TimeSpanAgainstNow : public ::testing::Test {
protected:
    // Built before the test body runs, so pinAt already converts its local date in this zone.
    // Shanghai had no daylight saving time in the years used, which keeps a calendar day at 86400
    // seconds.
    LocalZone m_zone{"Asia/Shanghai"};

    static void pinAt(int year, int month, int day) {
        pk::Clock::pin(DateTime(year, month, day, 12, 0, 0).time());
    }
};

TEST_F(TimeSpanAgainstNow, SumIsTheSecondsFromNowToNowPlusBoth) {
    pinAt(2014, 1, 31);
    expectParts(TimeSpan::HOUR + TimeSpan::MINUTE, {0, 0, 0, 1, 1, 0, true});
    // 31 January + 1 month is 3 March; one day more is 4 March, 32 days on.
    expectParts(TimeSpan::MONTH + TimeSpan::DAY, {0, 0, 32, 0, 0, 0, true});
    expectParts(TimeSpan::DAY + -TimeSpan(3 * 86400), {0, 0, 2, 0, 0, 0, false});
    // The sum comes back through seconds, so a year returns as days: 365 from 31 January 2014.
    expectParts(TimeSpan(1, 0, 0, 0, 0, 0) + TimeSpan(), {0, 0, 365, 0, 0, 0, true});

    // The year from 1 June 2015 crosses 29 February 2016, hence 366 days.
    pinAt(2015, 6, 1);
    expectParts(TimeSpan::YEAR + TimeSpan(), {0, 0, 366, 0, 0, 0, true});
}

TEST_F(TimeSpanAgainstNow, ComparisonsFollowTheCalendar) {
    const TimeSpan thirtyDays = TimeSpan::DAY * 30u;
    pinAt(2014, 1, 10); // January has 31 days
    EXPECT_TRUE(thirtyDays < TimeSpan::MONTH);
    EXPECT_FALSE(TimeSpan::MONTH < thirtyDays);
    EXPECT_FALSE(thirtyDays == TimeSpan::MONTH);

    pinAt(2014, 2, 10); // February 2014 has 28
    EXPECT_TRUE(TimeSpan::MONTH < thirtyDays);
    // This equality holds for the pinned date; from 10 January a month would be 31 days.
    EXPECT_TRUE(TimeSpan::DAY * 28u == TimeSpan::MONTH);

    EXPECT_TRUE(TimeSpan(86400) == TimeSpan::DAY);
    // Equality compares lengths, not components: 90 minutes equal the 1 hour 30 minutes that 5400
    // seconds split into.
    EXPECT_TRUE(TimeSpan(0, 0, 0, 0, 90, 0) == TimeSpan(5400));
    EXPECT_TRUE(-TimeSpan::HOUR < TimeSpan());
    EXPECT_FALSE(TimeSpan() < TimeSpan());
}

} // namespace
