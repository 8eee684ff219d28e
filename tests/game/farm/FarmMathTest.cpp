/*
 * Checks the farm's arithmetic against tables of inputs and expected results: the growth stage
 * from two times, the pose, variety and dwarf count, the food a draw gives, the dwarves'
 * positions, the seed offers and the label texts. Times and random fractions go in as plain
 * arguments, so no clock, database or random source has to be prepared. Most tables sit on both
 * sides of a border, where an off-by-one would show.
 */
#include "game/farm/FarmMath.h"

#include <gtest/gtest.h>

namespace {

// The stage is elapsed / 600 + 1, held between 1 and 5: 1199 s gives 1 + 1 = 2, 1200 s gives 3,
// and 3000 s would give 6 but stays at 5.
TEST(FarmMathTest, StagesChangeEveryTenMinutesAndStopAtFlowering) {
    const std::int64_t planted = 1'700'000'000;
    const struct {
        std::int64_t elapsed;
        int stage;
    } cases[] = {
        {0, 1},
        {599, 1},
        {600, 2},
        {1199, 2},
        {1200, 3},
        {1799, 3},
        {1800, 4},
        {2399, 4},
        {2400, 5},
        {2999, 5},
        {3000, 5},
        {86400 * 30, 5},
        // The clock set back: the seed counts as just planted.
        {-1, 1},
        {-601, 1},
        {-3000, 1},
        {-86400, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FarmMath::growthStage(planted + c.elapsed, planted), c.stage) << "elapsed " << c.elapsed;
    }
}

TEST(FarmMathTest, HalserPoseVarietyAndDwarves) {
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_EQ(FarmMath::halserPose(stage), stage > 3 ? 2 : 1) << stage;
    }
    // The range is cut into thirds: 0.333 * 3 = 0.999 is still variety 1, while 0.334 * 3 = 1.002
    // is already variety 2.
    const struct {
        float r;
        int variety;
    } varieties[] = {{0.0f, 1}, {0.333f, 1}, {0.334f, 2}, {0.666f, 2}, {0.667f, 3}, {0.99999f, 3}};
    for (const auto& c : varieties) {
        EXPECT_EQ(FarmMath::variety(c.r), c.variety) << c.r;
    }
    EXPECT_EQ(FarmMath::varietyLetter(1), 'a');
    EXPECT_EQ(FarmMath::varietyLetter(3), 'c');
    // The second dwarf comes at level 15 and the third at level 20; level 80 shows that no more
    // follow.
    const struct {
        int level;
        int dwarves;
    } dwarves[] = {{1, 1}, {14, 1}, {15, 2}, {19, 2}, {20, 3}, {80, 3}};
    for (const auto& c : dwarves) {
        EXPECT_EQ(FarmMath::dwarfCount(c.level), c.dwarves) << c.level;
    }
}

TEST(FarmMathTest, HarvestedFoodsFollowTheUnlockedForms) {
    // These results fit 1 + floor(r * (forms - 1)): 0.5 with 5 forms is 1 + 2 = 3. The cap applies
    // to the result and not to the range, since 0.5 with 40 forms gives 1 + 19 = 20, cut to 15.
    const struct {
        float r;
        int forms;
        int food;
    } cases[] = {
        // One or two forms: always farm food 1.
        {0.0f, 0, 1},
        {0.99f, 1, 1},
        {0.0f, 2, 1},
        {0.99f, 2, 1},
        {0.0f, 5, 1},
        {0.5f, 5, 3},
        {0.99f, 5, 4},
        // Never past the last farm food, however many forms.
        {0.99f, 40, 15},
        {0.5f, 40, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FarmMath::harvestFood(c.r, c.forms), c.food) << c.r << " with " << c.forms;
    }
}

TEST(FarmMathTest, DwarvesWanderInsideTheirBand) {
    const pk::Size back{640, 960};
    // On a 640 x 960 back the band is x 64 to 576 and y 480 to 672. The last fraction stands for a
    // draw just below 1.
    for (float r : {0.0f, 0.5f, 0.99999f}) {
        const pk::Point at = FarmMath::dwarfPoint(r, r, back);
        EXPECT_GE(at.x, 0.1f * back.width);
        EXPECT_LE(at.x, 0.9f * back.width);
        EXPECT_GE(at.y, 0.5f * back.height);
        EXPECT_LE(at.y, 0.7f * back.height);
    }
}

TEST(FarmMathTest, PurchaseButtons) {
    const struct {
        int button;
        bool offered;
        int seeds;
        int coins;
    } seeds[] = {
        {0, true, 10, 300}, {1, true, 1, 30}, {2, true, 5, 150}, {3, false, 0, 0}, {-1, false, 0, 0}};
    for (const auto& c : seeds) {
        const std::optional<SeedOffer> offer = FarmMath::seedOffer(c.button);
        // Stops the test on a mismatch. A button outside 0 to 2 must give an empty optional, not
        // an offer of zero seeds.
        ASSERT_EQ(offer.has_value(), c.offered) << c.button;
        if (offer) {
            EXPECT_EQ(offer->seeds, c.seeds);
            EXPECT_EQ(offer->coins, c.coins);
        }
    }
    EXPECT_EQ(FarmMath::entryLabel(3), "✕3");
    EXPECT_EQ(FarmMath::countLabel(2), "x2");
    // A large purse once cut the message short inside a character.
    EXPECT_EQ(FarmMath::seedCountMessage(0), "选择一个喜欢的数字吧\n(现有金币数量0金币)");
    EXPECT_EQ(FarmMath::seedCountMessage(2147483647), "选择一个喜欢的数字吧\n(现有金币数量2147483647金币)");
}

} // namespace
