/*
 * Checks the seed rules on plain numbers, without a database: what a purchase does to coins and
 * stock, and what planting leaves.
 */
#include "game/farm/FarmRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A refused purchase returns the coins and the stock as they were. A negative stock counts as 0
// before adding, so -3 + 5 seeds gives 5, and a sum past INT_MAX is cut to INT_MAX while the full
// price is still taken.
TEST(FarmRulesTest, ASeedPurchaseNeedsTheCoinsAndNeverOverflowsTheStock) {
    const struct {
        const char* name;
        int coins;
        int seeds;
        SeedOffer offer;
        SeedPurchase expected;
    } cases[] = {
        {"one coin short", 29, 4, {1, 30}, {false, 4, 29}},
        {"exactly enough", 300, 4, {10, 300}, {true, 14, 0}},
        {"a stock below zero is none", 50, -3, {5, 50}, {true, 5, 0}},
        {"a full stock stays full", 30, INT_MAX - 1, {10, 30}, {true, INT_MAX, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SeedPurchase got = FarmRules::buySeeds(c.coins, c.seeds, c.offer);
        EXPECT_EQ(got.bought, c.expected.bought);
        EXPECT_EQ(got.seeds, c.expected.seeds);
        EXPECT_EQ(got.coins, c.expected.coins);
    }
}

TEST(FarmRulesTest, PlantingNeverLeavesTheStockBelowZero) {
    EXPECT_EQ(FarmRules::seedsAfterPlanting(3), 2);
    EXPECT_EQ(FarmRules::seedsAfterPlanting(0), 0);
    EXPECT_EQ(FarmRules::seedsAfterPlanting(-2), 0);
}

} // namespace
