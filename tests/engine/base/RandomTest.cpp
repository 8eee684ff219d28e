#include "engine/base/Random.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// The 48-bit generator draws the same sequence for a seed on every processor (these are the C
// library's own draws on x86-64). The game seeds it with the clock, so a seed past 2038 is among
// them: only its low 32 bits count, whatever the width of `long`.
TEST(RandomTest, SeededLrandGivesTheSameSequenceEverywhere) {
    struct Case {
        std::int64_t seed;
        std::vector<long> draws;
    };
    const Case cases[] = {
        {12345, {483889296, 1973930609, 444188209, 1556452597, 1572385691, 1946656043}},
        {-1, {644300343, 97305740, 768640432, 869611528, 1265120434, 1223704054}},
        {2'300'000'000, {218359534, 1095930176, 2031671690, 90520337, 323560016, 2052051314}},
        {0, {366850414, 1610402240, 206956554, 1869309841, 1239749840, 1687491058}},
    };
    Random::reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random::srand48(static_cast<long>(c.seed));
        std::vector<long> draws;
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            draws.push_back(Random::lrand48());
        }
        EXPECT_EQ(draws, c.draws);
    }
    Random::scriptLrand48({5});
    Random::srand48(12345);
    EXPECT_EQ(Random::lrand48(), 5); // scripted values still come first
    EXPECT_EQ(Random::lrand48(), 483889296);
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
