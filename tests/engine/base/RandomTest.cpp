/*
 * Checks that queued values replace random draws in order until they run out, that a seed makes
 * draws repeatable, and that a pinned clock stands still between advances.
 */
#include "engine/base/Random.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(RandomTest, ScriptedValuesComeFirstThenRealDraws) {
    Random::reset();
    // A fraction is the value over 2^32, so 2147483648 gives 0.5. The last value divided in float
    // would round to exactly 1, outside the range.
    Random::scriptUniform({0u, 2147483648u, 4294967295u});
    EXPECT_EQ(Random::fraction(), 0.0f);
    EXPECT_EQ(Random::fraction(), 0.5f);
    EXPECT_LT(Random::fraction(), 1.0f); // the top value must not round up to 1
    EXPECT_EQ(Random::pendingUniform(), 0u);
    Random::scriptLrand48({7, 9});
    EXPECT_EQ(Random::lrand48(), 7);
    EXPECT_EQ(Random::lrand48(), 9);
    EXPECT_GE(Random::lrand48(), 0);
}

TEST(RandomTest, ScriptedFractionsRoundTrip) {
    Random::reset();
    const std::vector<float> fractions = {0.0f, 0.25f, 0.3f, 0.999f};
    Random::scriptFractions(fractions);
    for (float r : fractions) {
        EXPECT_FLOAT_EQ(Random::fraction(), r);
    }
}

TEST(RandomTest, SeededLrandRepeats) {
    Random::reset();
    Random::srand48(12345);
    long first = Random::lrand48();
    Random::srand48(12345);
    EXPECT_EQ(Random::lrand48(), first);
}

TEST(ClockTest, PinnedClockMovesOnlyWhenAdvanced) {
    Clock::pin(1'700'000'000);
    EXPECT_EQ(Clock::now(), 1'700'000'000);
    Clock::advance(1800);
    EXPECT_EQ(Clock::now(), 1'700'001'800);
    Clock::advance(-3600);
    EXPECT_EQ(Clock::now(), 1'699'998'200);
    Clock::unpin();
    // Unpinned, the clock reads real time, which is already past the pinned value.
    EXPECT_GT(Clock::now(), 1'700'000'000);
}

} // namespace
} // namespace pk
