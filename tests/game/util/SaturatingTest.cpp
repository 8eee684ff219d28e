/*
 * Checks integer arithmetic that stops at a limit instead of overflowing: sums and differences,
 * sums held to a given range, and narrowing from double or 64-bit values.
 */
#include "game/util/Saturating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

TEST(SaturatingTest, SumsAndDifferencesStopAtTheEnds) {
    struct Case {
        int a, b, sum, difference;
    };
    // 0 - kMin would be 2147483648, one more than kMax, so it stops there; -1 - kMin is exactly
    // kMax and needs no limiting.
    const Case cases[] = {
        {200, 10, 210, 190},        {kMax, 1, kMax, kMax - 1}, {kMax, kMax, kMax, 0},
        {kMin, -1, kMin, kMin + 1}, {kMin, 1, kMin + 1, kMin}, {0, kMin, kMin, kMax},
        {-1, kMin, kMin, kMax},     {1, kMax, kMax, kMin + 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Saturating::add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Saturating::subtract(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

TEST(SaturatingTest, AddWithinHoldsTheFieldRange) {
    // The sum must not wrap before the range is applied, or it would turn negative and end up as
    // 0.
    EXPECT_EQ(Saturating::addWithin(kMax, 100, 0, kMax), kMax);
    EXPECT_EQ(Saturating::addWithin(kMin, kMin, 0, kMax), 0);
    EXPECT_EQ(Saturating::addWithin(2, 5, 0, 3), 3);
    EXPECT_EQ(Saturating::addWithin(2, -5, 0, 3), 0);
    EXPECT_EQ(Saturating::addWithin(90, 5, 0, 100), 95);
}

TEST(SaturatingTest, DoublesAndWideValuesNarrowWithoutOverflow) {
    EXPECT_EQ(Saturating::toInt(12.9), 12);
    EXPECT_EQ(Saturating::toInt(-12.9), -12);
    EXPECT_EQ(Saturating::toInt(1e30), kMax);
    EXPECT_EQ(Saturating::toInt(-1e30), kMin);
    EXPECT_EQ(Saturating::toInt(static_cast<double>(kMax) + 0.5), kMax);
    EXPECT_EQ(Saturating::toInt(std::numeric_limits<double>::infinity()), kMax);
    // NaN is neither above nor below a limit, so it needs a result of its own.
    EXPECT_EQ(Saturating::toInt(std::nan("")), 0);
    // The low 32 bits are all zero, so a plain cast would give 0 here.
    EXPECT_EQ(Saturating::toInt(std::int64_t{1} << 40), kMax);
    EXPECT_EQ(Saturating::toInt(-(std::int64_t{1} << 40)), kMin);
    EXPECT_EQ(Saturating::toInt(std::int64_t{-7}), -7);
}

} // namespace
