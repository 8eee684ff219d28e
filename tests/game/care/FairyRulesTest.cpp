/*
 * Checks the fairy rules as pure functions of tags, draws, times and counts, with no scene or
 * store.
 */
#include "game/care/FairyRules.h"

#include <gtest/gtest.h>

namespace {

TEST(FairyRulesTest, LongPressTagsCallTheirFairies) {
    const struct {
        int tag;
        // An empty optional means that the tag calls no fairy.
        std::optional<int> fairy;
    } cases[] = {
        {49, {}}, {50, 16}, {51, 26}, {52, 17}, {53, 21}, {54, 22}, {55, 23}, {56, {}},
        {57, 24}, {58, {}}, {59, 36}, {60, 37}, {61, 34}, {62, 33}, {63, {}}, {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(FairyRules::longPressFairy(c.tag), c.fairy);
    }
}

TEST(FairyRulesTest, AFadeStopsAtNothingInsteadOfWrapping) {
    EXPECT_EQ(FairyRules::fadedOpacity(255), 250);
    EXPECT_EQ(FairyRules::fadedOpacity(5), 0);
    // A step takes 5, so 3 would become -2 and is held at 0.
    EXPECT_EQ(FairyRules::fadedOpacity(3), 0);
    EXPECT_EQ(FairyRules::fadedOpacity(0), 0);
    // From full, 51 steps reach nothing.
    int opacity = 255;
    int steps = 0;
    while (opacity > 0) {
        opacity = FairyRules::fadedOpacity(opacity);
        ++steps;
    }
    // 255 / 5 = 51.
    EXPECT_EQ(steps, 51);
}

TEST(FairyRulesTest, AFairyFliesInTheUpperLeftOfTheRoom) {
    const pk::Size window{640, 960};
    EXPECT_EQ(FairyRules::position(0, 0, window), (pk::Point{50, 912}));
    // The height falls as its draw grows, from 0.95 × 960 = 912 to 0.6 × 960 = 576. Draws stay
    // below 1, so the far corner is only approached, hence the tolerance.
    const pk::Point far = FairyRules::position(0.999f, 0.999f, window);
    EXPECT_NEAR(far.x, 280, 0.5);
    EXPECT_NEAR(far.y, 576, 0.5);
}

TEST(FairyRulesTest, ThePromotionFairyNeedsMoreThan29SecondsAway) {
    // A start time of 0 is never due, however late it is now.
    EXPECT_FALSE(FairyRules::promotionDue(0, 1000000));
    EXPECT_FALSE(FairyRules::promotionDue(1000, 1029));
    EXPECT_TRUE(FairyRules::promotionDue(1000, 1030));
    // A clock set back is no time away.
    EXPECT_FALSE(FairyRules::promotionDue(1000, 500));
}

TEST(FairyRulesTest, FriendFormsLetFairiesIn) {
    // Reaching the second number is enough, and 0 of 0 counts.
    EXPECT_TRUE(FairyRules::mayAppear(0, 0));
    EXPECT_FALSE(FairyRules::mayAppear(2, 3));
    EXPECT_TRUE(FairyRules::mayAppear(3, 3));
}

} // namespace
