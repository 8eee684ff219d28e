/*
 * Pins down the rules that turn an action number, a dirt grade, a scrub count and random draws
 * into pictures, timings and walks. The draws are passed in as fractions, so a test picks an
 * outcome by picking a number. A set name and a suffix join into a sheet name, and the frame
 * format follows from that. Poke counting keeps no state of its own: the caller hands back the
 * count it got from the step before.
 */
#include "game/care/GrumboMath.h"

#include <gtest/gtest.h>

namespace {

using Source = GrumboAnimationPlan::Source;
constexpr int kForever = GrumboAnimationPlan::kForever;

TEST(GrumboMathTest, EachActionNamesItsPictureSet) {
    // Several actions share a set, such as 9 and 12. Actions 15 and 16 have no pictures and give
    // an empty name, while numbers outside the table, such as 17 and -3, fall back to walking.
    const struct {
        int action;
        const char* set;
    } cases[] = {
        {0, "gr_walk"},     {1, "gr_handup"}, {2, "gr_normal"}, {3, "gr_poripori"}, {4, "gr_stretch"},
        {5, "gr_cleaning"}, {6, "gr_hungry"}, {7, "gr_fullSt"}, {8, "gr_sit"},      {9, "gr_eat"},
        {10, "gr_bow"},     {11, "gr_bath"},  {12, "gr_eat"},   {13, "gr_sit"},     {14, "gr_bath"},
        {15, ""},           {16, ""},         {17, "gr_walk"},  {-3, "gr_walk"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrumboMath::setName(c.action), c.set) << "action " << c.action;
    }
}

TEST(GrumboMathTest, SuffixFollowsTheDirtGradeExceptInTheBath) {
    // The grade is held between 0 and 5. Scrubs count only in the bath: at grade 4, four scrubs
    // still give hg4, five to nine give last, and ten or more give hg0; out of the bath ten scrubs
    // change nothing.
    const struct {
        int grade;
        bool bathing;
        int scrubs;
        const char* suffix;
    } cases[] = {
        {0, false, 1, "hg0"},  {3, false, 1, "hg3"}, {5, false, 1, "hg5"},  {9, false, 1, "hg5"},
        {-1, false, 1, "hg0"}, {4, true, 4, "hg4"},  {4, true, 5, "last"},  {4, true, 9, "last"},
        {4, true, 10, "hg0"},  {4, true, 12, "hg0"}, {4, false, 10, "hg4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrumboMath::suffix(c.grade, c.bathing, c.scrubs), c.suffix)
            << "grade " << c.grade << " bathing " << c.bathing << " scrubs " << c.scrubs;
    }
    const std::string sheet = GrumboMath::sheetName("gr_walk", GrumboMath::suffix(3, false, 1));
    EXPECT_EQ(sheet, "gr_walk_hg3");
    // The frame number stays open as %02d, so frame 7 of this sheet becomes gr_walk_hg3_07_1.png.
    EXPECT_EQ(GrumboMath::frameFormat(sheet), "gr_walk_hg3_%02d_1.png");
}

TEST(GrumboMathTest, AnimationPlansKeepTheTabledFramesDelaysAndLoops) {
    // The draw matters for actions 2 and 3. For action 2 it sets the loops, fitting 2 plus the
    // whole part of 3r: 0.5 gives 2 + 1 = 3. For action 3 it chooses between scratching and
    // standing still. In action 11 the scrub count itself is the frame, and at 10 the source
    // changes from the sheet to separate files.
    const struct {
        int action;
        float r;
        int scrubs;
        Source source;
        std::vector<int> frames;
        float delay;
        int loops;
    } cases[] = {
        {1,
         0,
         1,
         Source::Sheet,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 6, 7, 8, 9, 10, 11, 12, 5, 4, 3, 2, 1},
         0.1f,
         1},
        {2, 0.0f, 1, Source::Sheet, {2, 1}, 0.2f, 2},
        {2, 0.5f, 1, Source::Sheet, {2, 1}, 0.2f, 3},
        {2, 0.99f, 1, Source::Sheet, {2, 1}, 0.2f, 4},
        {3, 0.5f, 1, Source::Sheet, {1, 2, 3, 4, 5, 6}, 0.2f, 1},
        {3, 0.0f, 1, Source::Standing, {1}, 0.2f, 1},
        {4, 0, 1, Source::Sheet, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.15f, 1},
        {6, 0, 1, Source::Sheet, {1, 2, 3}, 0.4f, kForever},
        {7, 0, 1, Source::Sheet, {1, 2, 3}, 0.4f, kForever},
        {8, 0, 1, Source::Sheet, {1, 2, 3, 4, 5}, 0.2f, 1},
        {9, 0, 1, Source::Sheet, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.2f, 3},
        {10, 0, 1, Source::Sheet, {1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1}, 0.22f, 1},
        {11, 0, 7, Source::Sheet, {7}, 0.2f, kForever},
        {11, 0, 10, Source::OwnFiles, {10}, 0.2f, kForever},
        {12, 0, 1, Source::Sheet, {0}, 0.5f, 1},
        {13, 0, 1, Source::Sheet, {5, 4, 3, 2, 1}, 0.2f, 1},
        {14, 0, 1, Source::OwnFiles, {10, 11}, 0.2f, kForever},
        {15, 0, 1, Source::None, {}, 0, 0},
        {0, 0, 1, Source::Sheet, {1, 2}, 0.2f, kForever},
        {5, 0, 1, Source::Sheet, {1, 2}, 0.2f, kForever},
        {42, 0, 1, Source::Sheet, {1, 2}, 0.2f, kForever},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " r " << c.r);
        const GrumboAnimationPlan plan = GrumboMath::animationPlan(c.action, c.r, c.scrubs);
        EXPECT_EQ(plan.source, c.source);
        EXPECT_EQ(plan.frames, c.frames);
        EXPECT_FLOAT_EQ(plan.delay, c.delay);
        EXPECT_EQ(plan.loops, c.loops);
    }
}

TEST(GrumboMathTest, ScratchingShowsOneTimeInEleven) {
    // Evenly spaced draws stand in for chance, so the count is the same on each run: 11000 / 11 =
    // 1000, with 2 allowed for rounding at the ends of the interval.
    constexpr int kDraws = 11000;
    int scratches = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float r = static_cast<float>(i) / kDraws;
        // The comparison adds 1 when the plan plays the scratching sheet and 0 when it falls back
        // to standing.
        scratches += GrumboMath::animationPlan(GrumboMath::kPoriPori, r, 1).source == Source::Sheet;
    }
    EXPECT_NEAR(scratches, kDraws / 11, 2);
}

TEST(GrumboMathTest, IdleStepPicksAMoodOneTimeInThreeByTheStomach) {
    // A draw below 1/3 picks the mood.
    const struct {
        // The stomach limits are tested on both sides: 30 is still hungry and 31 normal, 79 still
        // normal and 80 full. A draw above 1/3 gives the random pose whatever the stomach holds.
        float r;
        int stomach;
        int action;
    } cases[] = {
        {0.0f, 30, GrumboMath::kHungry},      {0.2f, 0, GrumboMath::kHungry},
        {0.0f, 31, GrumboMath::kNormal},      {0.3f, 79, GrumboMath::kNormal},
        {0.0f, 80, GrumboMath::kFullStomach}, {0.1f, 100, GrumboMath::kFullStomach},
        {0.34f, 30, GrumboMath::kRandomPose}, {0.99f, 80, GrumboMath::kRandomPose},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GrumboMath::idleAction(c.r, c.stomach), c.action)
            << "r " << c.r << " stomach " << c.stomach;
    }
    EXPECT_EQ(GrumboMath::randomPose(0.0f), 1);
    // A draw just under 1 must still give pose 4, the last one, and not 5.
    EXPECT_EQ(GrumboMath::randomPose(0.999f), 4);
}

TEST(GrumboMathTest, WalkEdgesFromPositionSizeAndFloor) {
    // The position is the middle of the figure across the width. With half of 200 on each side,
    // the right edge is passed above 640 - 100 = 540 and the left one below 100; exactly 540 is
    // still inside. The bottom edge is set below the floor, at 399 for a floor of 400.
    const pk::Size window{640, 960};
    const pk::Size grumbo{200, 260};
    const float floor = 400;
    const struct {
        pk::Point at;
        bool right, left, top, bottom;
    } cases[] = {
        {{320, 500}, false, false, false, false}, {{541, 500}, true, false, false, false},
        {{540, 500}, false, false, false, false}, {{99, 500}, false, true, false, false},
        {{320, 661}, false, false, true, false},  {{320, 399}, false, false, false, true},
        {{320, -5}, false, false, false, true},   {{600, 700}, true, false, true, false},
    };
    for (const auto& c : cases) {
        const WalkEdges edges = GrumboMath::walkEdges(c.at, grumbo, window, floor);
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
        EXPECT_EQ(edges.right, c.right);
        EXPECT_EQ(edges.left, c.left);
        EXPECT_EQ(edges.top, c.top);
        EXPECT_EQ(edges.bottom, c.bottom);
    }
}

TEST(GrumboMathTest, WalksStayInTheirRangesAndTurnAwayFromEdges) {
    const WalkEdges open;
    WalkEdges rightTop;
    rightTop.right = rightTop.top = true;
    WalkEdges leftBottom;
    leftBottom.left = leftBottom.bottom = true;
    WalkEdges both;
    both.top = both.bottom = true;
    // The draws go to dx, dy and the duration in that order. Starting at 1 leaves out r = 0, where
    // a walk away from an edge can have no length and so no move comes back.
    for (int i = 1; i < 100; ++i) {
        const float r = i / 100.0f;
        SCOPED_TRACE(testing::Message() << "r " << r);
        // With no edge near, a draw of 0.5 gives dx 0 and no move, so there would be nothing to
        // dereference.
        if (i != 50) {
            const WalkMove free = *GrumboMath::walkMove(open, r, r, r);
            EXPECT_GE(free.delta.x, -100);
            EXPECT_LT(free.delta.x, 100);
            EXPECT_GE(free.seconds, 0.3f);
            EXPECT_LE(free.seconds, 2.0f);
        }
        const WalkMove corner = *GrumboMath::walkMove(rightTop, r, r, r);
        EXPECT_LT(corner.delta.x, 0);
        EXPECT_LT(corner.delta.y, 0);
        const WalkMove other = *GrumboMath::walkMove(leftBottom, r, r, r);
        EXPECT_GT(other.delta.x, 0);
        EXPECT_GT(other.delta.y, 0);
        // The dx draw is fixed at 0.3 because top and bottom leave dx free, and r = 0.5 would give
        // no move.
        EXPECT_LT(GrumboMath::walkMove(both, 0.3f, r, r)->delta.y, 0) << "top wins";
    }
    EXPECT_FALSE(GrumboMath::walkMove(open, 0.5f, 0.2f, 0.2f)) << "dx of exactly 0 is no move";
    EXPECT_FALSE(GrumboMath::walkMove(leftBottom, 0.3f, 0.0f, 0.2f)) << "dy of exactly 0 is no move";
}

TEST(GrumboMathTest, TwentiethPokeBringsTheFairyAndRestarts) {
    int count = 0;
    for (int poke = 1; poke <= 19; ++poke) {
        const PokeStep step = GrumboMath::poke(count);
        // Only the first poke asks for the reset timer, so the time allowed runs from the first
        // poke and is not extended by later ones.
        EXPECT_EQ(step.startResetTimer, poke == 1);
        EXPECT_FALSE(step.fairy);
        count = step.count;
    }
    const PokeStep twentieth = GrumboMath::poke(count);
    EXPECT_TRUE(twentieth.fairy);
    EXPECT_EQ(twentieth.count, 0);
    // The fairy sets the count back to 0, so the next poke counts as a first one and asks for the
    // timer again.
    EXPECT_TRUE(GrumboMath::poke(twentieth.count).startResetTimer);
}

} // namespace
