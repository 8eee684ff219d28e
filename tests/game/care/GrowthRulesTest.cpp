/*
 * Checks the arithmetic behind the growth display: the EXP gauge, the fade steps, the text colour
 * and the trust cover. The functions get their input as arguments, so the tests need no room,
 * stored player or clock.
 */
#include "game/care/GrowthRules.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowthRulesTest, TheExpGaugeUsesTheLevelAboveThePanelsOwn) {
    // Each number is a level's highest EXP. Level 2 with EXP 8 leaves 20 - 8 = 12 and spans 39 -
    // 20 = 19; level 4 has no row above it, which counts as 0, so its span is 0 - 61 = -61.
    const LevelTable levels = LevelTable::fromMaxExps({7, 20, 39, 61});
    const struct {
        int level0;
        int exp;
        int remaining;
        int span;
        float fraction;
    } cases[] = {
        {1, 0, 7, 13, 7.0f / 13},   {1, 7, 0, 13, 1}, // nothing remains: the cover stays whole
        {1, 8, -1, 0, 1},                             // the panel outlived a rise: the span comes out 0
        {2, 8, 12, 19, 12.0f / 19}, {3, 39, 0, 22, 1},
        {4, 50, 11, -61, 1}, // past the table: never a division by 0 or a negative share
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level0 << ", exp " << c.exp);
        const ExpGauge gauge = GrowthRules::expGauge(c.level0, c.exp, levels);
        EXPECT_EQ(gauge.remaining, c.remaining);
        EXPECT_EQ(gauge.span, c.span);
        EXPECT_FLOAT_EQ(gauge.fraction, c.fraction);
        // The share must stay within 0 to 1 even where the remaining EXP or the span is negative.
        EXPECT_GE(gauge.fraction, 0);
        EXPECT_LE(gauge.fraction, 1);
    }
}

TEST(GrowthRulesTest, FadesSaturateInsteadOfWrapping) {
    EXPECT_EQ(GrowthRules::fadeStep(0, 15), 15);
    EXPECT_EQ(GrowthRules::fadeStep(240, 15), 255);
    // 250 + 15 is 265, which a byte would wrap to 9.
    EXPECT_EQ(GrowthRules::fadeStep(250, 15), 255);
    EXPECT_EQ(GrowthRules::fadeStep(255, 15), 255);
    EXPECT_EQ(GrowthRules::fadeStep(10, -15), 0);
    EXPECT_EQ(GrowthRules::fadeStep(0, -15), 0);
    // 17 steps of 15 bring the backdrop from clear to opaque and back.
    int opacity = 0;
    int steps = 0;
    while (opacity < 255) {
        opacity = GrowthRules::fadeStep(opacity, 15);
        ++steps;
    }
    EXPECT_EQ(steps, 17);
}

TEST(GrowthRulesTest, TextTurnsBlackWithTheSecondRoomAndTrustCoversWhatIsMissing) {
    EXPECT_EQ(GrowthRules::textColour(39), pk::Color3B::white());
    EXPECT_EQ(GrowthRules::textColour(40), pk::Color3B::black());
    EXPECT_FLOAT_EQ(GrowthRules::trustCover(0), 1);
    // The cover is the missing part, 1 - 25 / 100; a trust of 150 would give -0.5 and is held at
    // 0.
    EXPECT_FLOAT_EQ(GrowthRules::trustCover(25), 0.75f);
    EXPECT_FLOAT_EQ(GrowthRules::trustCover(100), 0);
    EXPECT_FLOAT_EQ(GrowthRules::trustCover(150), 0);
}

} // namespace
