/*
 * Checks the pure rules for cleaning the room: cockroach dashes, fly headings and moves, bath
 * scrubs and tool locks. The rules take their random draws as arguments, so each case feeds a
 * fixed draw and compares plain return values. Only the fly heading carries state, which the
 * caller hands back in on the next call.
 */
#include "game/care/CleanRules.h"

#include <gtest/gtest.h>

namespace {

TEST(CleanRulesTest, TheCockroachDashesByItsDraw) {
    const float w = 640;
    const struct {
        int a;
        bool runs;
        float startX;
        bool mirrored;
        // Both distances scale with the width passed in: 1.17 × 640 = 748.8 for the right-hand
        // start and 1.5 × 640 = 960 for the dash. The rows sit on both sides of each switch: 1 and
        // 2, 2 and 3, 10 and 11, 14 and 15.
        float dx;
    } cases[] = {
        {0, false, 0, false, 0},        {1, false, 0, false, 0},         {2, true, 0, true, 960},
        {3, true, 0, true, -960},       {10, true, 0, true, -960},       {11, true, 748.8f, false, 960},
        {14, true, 748.8f, false, 960}, {15, true, 748.8f, false, -960}, {19, true, 748.8f, false, -960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        const std::optional<CockroachRun> run = CleanRules::cockroachRun(c.a, 300, w);
        // Fatal on purpose: a mismatch here makes the remaining checks of the table pointless.
        ASSERT_EQ(run.has_value(), c.runs);
        if (run) {
            EXPECT_FLOAT_EQ(run->start.x, c.startX);
            EXPECT_FLOAT_EQ(run->start.y, 300);
            EXPECT_EQ(run->mirrored, c.mirrored);
            EXPECT_FLOAT_EQ(run->dx, c.dx);
        }
    }
    EXPECT_FLOAT_EQ(CleanRules::cockroachHeight(0, 1000), 100);
    EXPECT_FLOAT_EQ(CleanRules::cockroachHeight(0.5f, 1000), 500);
    EXPECT_FLOAT_EQ(CleanRules::cockroachPeriod(0.25f), 2.25f);
}

// Each call takes the heading returned by the one before, so the order of these steps matters. A
// position that decides one pair of flags leaves the other pair as it was, and the middle of the
// area clears all four.
TEST(CleanRulesTest, FliesTurnAtTheEdgesAndKeepTheOtherPairOfFlags) {
    FlyHeading heading = CleanRules::flyHeading({}, {250, 350});
    EXPECT_TRUE(heading.left);
    EXPECT_FALSE(heading.right);
    EXPECT_FALSE(heading.down) << "a fly at the side turns only left or right";
    heading = CleanRules::flyHeading(heading, {150, 350});
    EXPECT_TRUE(heading.left) << "kept from the fly before";
    EXPECT_TRUE(heading.down);
    heading = CleanRules::flyHeading(heading, {50, 50});
    EXPECT_TRUE(heading.right);
    EXPECT_FALSE(heading.left);
    EXPECT_TRUE(heading.down);
    heading = CleanRules::flyHeading(heading, {150, 50});
    EXPECT_TRUE(heading.up);
    EXPECT_FALSE(heading.down);
    heading = CleanRules::flyHeading(heading, {150, 200});
    EXPECT_FALSE(heading.left || heading.right || heading.up || heading.down);
}

TEST(CleanRulesTest, FlyMovesStayInTheirRangesAndAreWholeNumbers) {
    const struct {
        FlyHeading heading;
        float rx, ry;
        // The expected moves fit a truncation toward zero after the range is shifted. With the
        // first flag, 0.999 × 60 = 59.94 gives 59; with the second, 59.94 - 60 = -0.06 gives 0,
        // not -1.
        pk::Point move;
    } cases[] = {
        {{true, false, false, false}, 0.0f, 0.0f, {0, -40}},
        {{true, false, false, false}, 0.999f, 0.5f, {59, 0}},
        {{false, true, false, false}, 0.0f, 0.5f, {-60, 0}},
        {{false, true, false, false}, 0.999f, 0.5f, {0, 0}},
        {{false, false, true, false}, 0.5f, 0.999f, {0, 39}},
        {{false, false, false, true}, 0.5f, 0.0f, {0, -40}},
        {{false, false, false, true}, 0.25f, 0.999f, {-30, 0}},
    };
    for (const auto& c : cases) {
        const pk::Point move = CleanRules::flyMove(c.heading, c.rx, c.ry);
        EXPECT_FLOAT_EQ(move.x, c.move.x);
        EXPECT_FLOAT_EQ(move.y, c.move.y);
    }
    EXPECT_FLOAT_EQ(CleanRules::flySeconds(0), 0.1f);
    EXPECT_FLOAT_EQ(CleanRules::flyStart(0, 1).x, -40);
    EXPECT_FLOAT_EQ(CleanRules::flyStart(0, 1).y, 400);
}

// The second argument must stay below 11, so counts 0 to 10 make the eleven scrubs. A first
// argument of 0 stops scrubbing even at count 0.
TEST(CleanRulesTest, ABathTakesElevenScrubsAndIsRefusedWhenGrumboIsClean) {
    EXPECT_TRUE(CleanRules::scrubs(1, 0));
    EXPECT_TRUE(CleanRules::scrubs(5, 10));
    EXPECT_FALSE(CleanRules::scrubs(1, 11));
    EXPECT_FALSE(CleanRules::scrubs(0, 0));
    EXPECT_TRUE(CleanRules::refusesBath(0));
    EXPECT_FALSE(CleanRules::refusesBath(1));
}

TEST(CleanRulesTest, TheFirstBathAndTheFirstCleaningLockTheOtherTool) {
    EXPECT_TRUE(CleanRules::menuLocks(201).broomLocked);
    EXPECT_FALSE(CleanRules::menuLocks(201).bathLocked);
    EXPECT_TRUE(CleanRules::menuLocks(202).bathLocked);
    EXPECT_FALSE(CleanRules::menuLocks(202).broomLocked);
    EXPECT_FALSE(CleanRules::menuLocks(1000).bathLocked || CleanRules::menuLocks(1000).broomLocked);
}

} // namespace
