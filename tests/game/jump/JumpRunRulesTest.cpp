/*
 * Checks the small rules around a run: which fairies a distance earns, the counter texts, the
 * price of a resurrection and what counts as a record.
 */
#include "game/jump/JumpRunRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fairies = std::vector<int>;

// Milestones add up: 50000 gives 8 and still 7, and each limit is reached at the exact value.
TEST(JumpRunRulesTest, MilestonesEachApplyOnTheirOwn) {
    struct Case {
        int distance;
        Fairies expected;
    };
    for (const Case& c : {Case{24999, {}}, Case{25000, {7}}, Case{49999, {7}}, Case{50000, {7, 8}},
                          Case{74999, {7, 8}}, Case{75000, {7, 8, 9}}})
        EXPECT_EQ(JumpRunRules::milestoneFairies(c.distance), c.expected) << c.distance;
}

TEST(JumpRunRulesTest, TextsAndPrices) {
    EXPECT_EQ(JumpRunRules::startCoinText(7), "金币    7枚");
    EXPECT_EQ(JumpRunRules::coinText(30), "金币 30枚");
    EXPECT_EQ(JumpRunRules::distanceText(445), "445m");
    EXPECT_FALSE(JumpRunRules::canResurrect(29));
    EXPECT_TRUE(JumpRunRules::canResurrect(30));
    // Equalling the old score is not a new record.
    EXPECT_FALSE(JumpRunRules::isNewHighScore(500, 500));
    EXPECT_TRUE(JumpRunRules::isNewHighScore(500, 501));
}

} // namespace
