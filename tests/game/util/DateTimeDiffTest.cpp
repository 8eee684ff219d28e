/*
 * Checks how the distance between two moments is split into days, hours, minutes and seconds,
 * while the returned value keeps its sign. Each case runs in both directions: swapping the
 * arguments flips the result but leaves the parts unchanged.
 */
#include "game/util/DateTimeDiff.h"

#include <gtest/gtest.h>

namespace {

struct DiffCase {
    long delta; // last − start
    int days, hours, minutes, seconds;
};

class DateTimeDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DateTimeDiffTest, SplitsTheMagnitudeAndReturnsTheSignedDifference) {
    const DiffCase c = GetParam();
    const std::int64_t start = 1400000000;
    for (const int sign : {1, -1}) {
        // Starting from -1 proves that each part is written, even when it is 0.
        int d = -1, h = -1, m = -1, s = -1;
        const double result = sign > 0 ? dateTimeDiff(start + c.delta, start, &d, &h, &m, &s)
                                       : dateTimeDiff(start, start + c.delta, &d, &h, &m, &s);
        EXPECT_DOUBLE_EQ(result, sign * static_cast<double>(c.delta));
        EXPECT_EQ(d, c.days);
        EXPECT_EQ(h, c.hours);
        EXPECT_EQ(m, c.minutes);
        EXPECT_EQ(s, c.seconds);
    }
}

// 90061 is 86400 + 3600 + 60 + 1, one of each unit; 86399 and 86400 lie on either side of a full
// day.
INSTANTIATE_TEST_SUITE_P(Differences, DateTimeDiffTest,
                         ::testing::Values(DiffCase{0, 0, 0, 0, 0}, DiffCase{90061, 1, 1, 1, 1},
                                           DiffCase{119, 0, 0, 1, 59}, DiffCase{86399, 0, 23, 59, 59},
                                           DiffCase{86400, 1, 0, 0, 0}, DiffCase{3600, 0, 1, 0, 0},
                                           DiffCase{40 * 86400 + 7, 40, 0, 0, 7}));

TEST(DateTimeDiff, NullOutputsAreSkipped) {
    EXPECT_DOUBLE_EQ(dateTimeDiff(1000, 1061, nullptr, nullptr, nullptr, nullptr), -61.0);
    int minutes = -1;
    // The parts are independent: minutes are still 1 when the outputs around them are null.
    EXPECT_DOUBLE_EQ(dateTimeDiff(1061, 1000, nullptr, nullptr, &minutes, nullptr), 61.0);
    EXPECT_EQ(minutes, 1);
}

} // namespace
