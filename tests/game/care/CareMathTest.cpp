/*
 * Checks the arithmetic behind feeding, washing, cleaning and growth on plain numbers, with the
 * time passed in as an argument and no database involved. Stomach, dirt, gain and trust come back
 * as small result records, while trash and sweep change the CareState handed to them. That state
 * holds the target, the occupied slots and the armed thresholds, so the order of calls matters in
 * the trash tests: trash sets a target, slotsToFill lists the slots still needed, the caller
 * occupies them, and sweep frees a slot and lowers the target. Tables of values on both sides of a
 * limit cover the rules that have steps.
 */
#include "game/care/CareMath.h"

#include <gtest/gtest.h>

namespace {

// Only differences from this value matter here, since the functions never read a clock themselves.
constexpr std::int64_t kNow = 1700000000;

// Each full 1800 s takes 10 points and the result is clamped to 0..100. For 4 h and 1799 s that is
// 8 full half hours, so 100 - 80 = 20. A negative age adds by the same step: 95 with an eat time
// one hour ahead would be 115 and stops at 100.
TEST(CareMathTest, StomachFallsTenPerFullHalfHourAndRisesWhenTheClockWentBack) {
    const struct {
        int stomach;
        std::int64_t secondsAgo;
        bool changed;
        int after;
    } cases[] = {
        {50, 1799, false, 50},
        {50, 1800, true, 40},
        {50, 3599, true, 40},
        {100, 5 * 3600, true, 0},
        {100, 5 * 3600 + 59 * 60, true, 0},
        {100, 4 * 3600 + 1799, true, 20},
        {30, 0, false, 30},
        {30, -1799, false, 30},
        {30, -1800, true, 40},
        {95, -3600, true, 100},
        {0, -100 * 3600, true, 100},
        {120, 100, false, 120}, // out-of-range value left alone while nothing is due
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stomach " << c.stomach << ", " << c.secondsAgo << " s ago");
        const std::int64_t eatTime = kNow - c.secondsAgo;
        const StomachStep step = CareMath::stomachDecay(c.stomach, eatTime, kNow);
        EXPECT_EQ(step.changed, c.changed);
        EXPECT_EQ(step.stomach, c.after);
        // A change moves the eat time to now and drops the remainder, so 3599 s costs 10 points
        // and the odd 1799 s are lost. Without a change the old time must stay, or frequent checks
        // would keep restarting the half hour and the stomach would never fall.
        EXPECT_EQ(step.eatTime, c.changed ? kNow : eatTime);
    }
}

// A meal adds 40 and clamps, so 70 gives 100 rather than 110. An empty optional means refused,
// which is different from a meal that adds little: 99 is still accepted and gains one point.
TEST(CareMathTest, MealAddsFortyUpToFullAndIsRefusedWhenFull) {
    EXPECT_EQ(CareMath::stomachAfterMeal(0, 251), 40);
    EXPECT_EQ(CareMath::stomachAfterMeal(59, 251), 99);
    EXPECT_EQ(CareMath::stomachAfterMeal(70, 251), 100);
    EXPECT_EQ(CareMath::stomachAfterMeal(99, 251), 100);
    EXPECT_FALSE(CareMath::stomachAfterMeal(100, 251).has_value());
    EXPECT_FALSE(CareMath::stomachAfterMeal(130, 201).has_value());
    // The tutorial's first meal is all the player may do: a clock set back that filled him up
    // must not refuse it.
    EXPECT_EQ(CareMath::stomachAfterMeal(100, 200), 100);
}

// Dividing seconds by 60 drops the fraction on both sides of zero. A time up to 59 s in the future
// therefore counts as 0 minutes, and 61 s ahead gives -1, not -2.
TEST(CareMathTest, WholeMinutesTruncateTowardZero) {
    EXPECT_EQ(CareMath::wholeMinutes(kNow - 359, kNow), 5);
    EXPECT_EQ(CareMath::wholeMinutes(kNow - 360, kNow), 6);
    EXPECT_EQ(CareMath::wholeMinutes(kNow + 59, kNow), 0);
    EXPECT_EQ(CareMath::wholeMinutes(kNow + 61, kNow), -1);
}

// Both sides of each limit are listed: the grade goes up at 6, 11, 30, 60 and 90 minutes and stays
// at 5 from then on. Flies come at 135 and disease at 240, so both can only be seen on the top
// grade. A negative time counts as freshly washed.
TEST(CareMathTest, DirtGradeFliesAndDiseaseByMinutesSinceTheBath) {
    const struct {
        std::int64_t minutes;
        int grade;
        bool flies;
        bool disease;
    } cases[] = {
        {-30, 0, false, false}, {5, 0, false, false},  {6, 1, false, false},  {10, 1, false, false},
        {11, 2, false, false},  {29, 2, false, false}, {30, 3, false, false}, {59, 3, false, false},
        {60, 4, false, false},  {89, 4, false, false}, {90, 5, false, false}, {134, 5, false, false},
        {135, 5, true, false},  {239, 5, true, false}, {240, 5, true, true},  {100000, 5, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " min");
        const DirtStep step = CareMath::dirt(c.minutes, 201);
        EXPECT_EQ(step.grade, c.grade);
        EXPECT_EQ(step.flies, c.flies);
        EXPECT_EQ(step.disease, c.disease);
        EXPECT_TRUE(step.rearm);
    }
}

// 1000 minutes would give grade 5 with flies and disease at tutorial 201, the value used above. At
// 100 and 200 the elapsed time is ignored altogether, and rearm is false as well.
TEST(CareMathTest, NoDirtUntilTheFirstMealIsEaten) {
    for (int tutorial : {100, 200}) {
        const DirtStep step = CareMath::dirt(1000, tutorial);
        EXPECT_EQ(step.grade, 0);
        EXPECT_FALSE(step.flies);
        EXPECT_FALSE(step.disease);
        EXPECT_FALSE(step.rearm);
    }
}

// The target is the one belonging to the highest threshold passed, not a sum: 60 minutes passes
// three thresholds and gives 6, not 1 + 2 + 6. The last step differs from the others in that 720
// minutes still gives 15, and only 721 brings 20 and the cockroach.
TEST(CareMathTest, FirstTrashStepSetsTheTargetOfTheHighestPassedThreshold) {
    const struct {
        std::int64_t minutes;
        int target;
        bool cockroach;
    } cases[] = {{-10, 0, false}, {4, 0, false},    {5, 1, false},    {30, 2, false}, {60, 6, false},
                 {180, 9, false}, {360, 15, false}, {720, 15, false}, {721, 20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " min");
        // Each row needs a fresh state, because a threshold that has fired is used up and would
        // not fire again for a later row.
        CareState state;
        const TrashStep step = CareMath::trash(state, c.minutes, 250);
        EXPECT_EQ(state.trashTarget, c.target);
        EXPECT_EQ(step.cockroach, c.cockroach);
        EXPECT_TRUE(step.rearm);
    }
}

// Fills the slots the way the room does after each step.
void fill(CareState& state) {
    // trash only sets the target; occupying the slots is left to the caller. Without this step
    // trashCount would stay at 0 and sweep would find nothing to take.
    for (int slot : CareMath::slotsToFill(state)) {
        state.slotOccupied[slot] = true;
    }
}

// Sweeping lowers the target along with the count, otherwise the next step would refill the slot
// at once. The piece returns only after a step has seen the minutes fall back below the first
// threshold and a later one reaches 5 again.
TEST(CareMathTest, SweepingTheFirstPieceWaitsForTheNextCleaningToRearm) {
    CareState state;
    CareMath::trash(state, 5, 250);
    fill(state);
    ASSERT_EQ(state.trashCount(), 1);
    ASSERT_TRUE(CareMath::sweep(state, 0));
    EXPECT_EQ(state.trashTarget, 0);

    // Without a cleaning the first threshold has been used up.
    CareMath::trash(state, 20, 250);
    EXPECT_EQ(state.trashTarget, 0);

    // A completed cleaning moves the clock back into the re-arming window.
    CareMath::trash(state, 0, 250);
    CareMath::trash(state, 4, 250);
    EXPECT_EQ(state.trashTarget, 0);
    CareMath::trash(state, 5, 250);
    EXPECT_EQ(state.trashTarget, 1);
}

// 300 minutes has used up the thresholds at 5, 30, 60 and 180, so only the one at 360 can raise
// the target again.
TEST(CareMathTest, PartialSweepHoldsUntilTheNextThreshold) {
    CareState state;
    CareMath::trash(state, 300, 250);
    fill(state);
    ASSERT_EQ(state.trashCount(), 9);
    for (int slot : {1, 3, 4, 7}) {
        ASSERT_TRUE(CareMath::sweep(state, slot));
    }
    // A refused sweep must leave the target alone: four successful sweeps bring 9 down to 5, and a
    // fifth deduction here would give 4.
    EXPECT_FALSE(CareMath::sweep(state, 3)); // already empty
    EXPECT_EQ(state.trashTarget, 5);
    EXPECT_EQ(state.trashCount(), 5);

    CareMath::trash(state, 359, 250);
    EXPECT_TRUE(CareMath::slotsToFill(state).empty());

    CareMath::trash(state, 360, 250);
    EXPECT_EQ(state.trashTarget, 15);
    // Free slots are filled from the lowest number up: the four swept ones first, then 9 to 14.
    // With the five pieces still lying there that makes 15.
    EXPECT_EQ(CareMath::slotsToFill(state), (std::vector<int>{1, 3, 4, 7, 9, 10, 11, 12, 13, 14}));
}

// The cockroach is tied to the threshold firing, not to the number of pieces, so a step an hour
// later with 20 pieces still on the floor does not report it again.
TEST(CareMathTest, CockroachComesOnceWithTwentyPieces) {
    CareState state;
    TrashStep step = CareMath::trash(state, 12 * 60 + 1, 250);
    EXPECT_TRUE(step.cockroach);
    EXPECT_EQ(CareMath::slotsToFill(state).size(), 20u);
    fill(state);
    step = CareMath::trash(state, 13 * 60, 250);
    EXPECT_FALSE(step.cockroach);
    EXPECT_TRUE(CareMath::slotsToFill(state).empty());
}

TEST(CareMathTest, NoTrashBeforeOrDuringTheFirstMealAndBath) {
    // 100: the room entered for the first time, a day after the first launch.
    for (int tutorial : {100, 200, 201}) {
        CareState state;
        // All thresholds start disarmed to show that the step itself arms them. Time spent in
        // these tutorial stages thus uses up no threshold, although 800 minutes would pass all
        // six.
        state.thresholdArmed.fill(false);
        const TrashStep step = CareMath::trash(state, 800, tutorial);
        EXPECT_FALSE(step.rearm);
        EXPECT_FALSE(step.cockroach);
        EXPECT_EQ(state.trashTarget, 0);
        EXPECT_EQ(state.thresholdArmed,
                  (std::array<bool, CareState::kThresholds>{true, true, true, true, true, true}));
    }
    // From 202 on trash counts as usual, and 300 minutes gives the normal 9.
    CareState state;
    CareMath::trash(state, 300, 202);
    EXPECT_EQ(state.trashTarget, 9);
}

TEST(CareMathTest, SweepNeverTakesTheTargetBelowZero) {
    CareState state;
    // The target is deliberately smaller than the two occupied slots, so the second sweep succeeds
    // with the target already at 0 and has to clamp instead of reaching -1.
    state.trashTarget = 1;
    state.slotOccupied[0] = state.slotOccupied[1] = true;
    EXPECT_TRUE(CareMath::sweep(state, 0));
    EXPECT_TRUE(CareMath::sweep(state, 1));
    EXPECT_EQ(state.trashTarget, 0);
    // Slots run from 0 to 19; numbers outside that range are refused, not used as an index.
    EXPECT_FALSE(CareMath::sweep(state, 20));
    EXPECT_FALSE(CareMath::sweep(state, -1));
}

// The fractions map to x = 40 + 560 f and y = 200 + 640 f, so 0.5 and 0.25 give 320 and 360.
TEST(CareMathTest, TrashPositionsSpanTheFloor) {
    EXPECT_EQ(CareMath::trashPosition(0.0f, 0.0f), (pk::Point{40.0f, 200.0f}));
    EXPECT_EQ(CareMath::trashPosition(0.5f, 0.25f), (pk::Point{320.0f, 360.0f}));
    // This is the largest float below 1. The far edges are exclusive, and float rounding must not
    // push the result onto 600 or 840.
    const pk::Point top = CareMath::trashPosition(0.99999994f, 0.99999994f);
    EXPECT_LT(top.x, 600.0f);
    EXPECT_LT(top.y, 840.0f);
}

// Levels 1 to 10 span 10 EXP each, 11 to 15 span 100, the last runs to the EXP limit.
const LevelTable& levels() {
    static const LevelTable table =
        LevelTable::fromMaxExps({9, 19, 29, 39, 49, 59, 69, 79, 89, 99, 199, 299, 399, 499, 599, 7420});
    return table;
}

// The basic gain is 10. From level 12 on it is scaled by trust in percent, rounded down but at
// least 1: trust 33 gives 3, and trust 9 gives 1 instead of 0. A rise stops at the first EXP of
// the next level, so 95 + 10 becomes 100. The action matching the tutorial stage (meal 200, bath
// 201, cleaning 202) goes straight to that point, which takes 150 to 200.
TEST(CareMathTest, CareGainByLevelTrustAndTutorial) {
    const struct {
        const char* name;
        CareAction action;
        int tutorial;
        int exp;
        int trust;
        int expAfter;
        bool rose;
    } cases[] = {
        {"level 11 trust 9", CareAction::Meal, 1000, 150, 9, 160, false},
        {"level 11 trust 50", CareAction::Bath, 1000, 150, 50, 160, false},
        {"level 12 trust 9", CareAction::Meal, 1000, 250, 9, 251, false},
        {"level 12 trust 10", CareAction::Meal, 1000, 250, 10, 251, false},
        {"level 12 trust 33", CareAction::Cleaning, 1000, 250, 33, 253, false},
        {"level 12 trust 50", CareAction::Meal, 1000, 250, 50, 255, false},
        {"level 12 trust 100", CareAction::Meal, 1000, 250, 100, 260, false},
        {"capped at the limit", CareAction::Meal, 1000, 7415, 100, 7420, false},
        {"at the limit", CareAction::Meal, 1000, 7420, 5, 7420, false},
        {"rise stops at the next level", CareAction::Meal, 250, 95, 0, 100, true},
        {"first meal", CareAction::Meal, 200, 0, 0, 10, true},
        {"first bath", CareAction::Bath, 201, 12, 0, 20, true},
        {"first cleaning", CareAction::Cleaning, 202, 25, 0, 30, true},
        {"the tutorial action gives a whole level", CareAction::Meal, 200, 150, 0, 200, true},
        {"another action during the tutorial", CareAction::Bath, 200, 150, 0, 160, false},
        {"meal at the cleaning tutorial", CareAction::Meal, 202, 150, 0, 160, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dirt grade 0 and no friend level mean that nothing can hold these gains back.
        const CareGain gain =
            CareMath::careGain({c.action, c.tutorial, c.exp, c.trust, 0, 10.0f}, levels(), std::nullopt);
        EXPECT_EQ(gain.exp, c.expAfter);
        EXPECT_EQ(gain.levelRose, c.rose);
        EXPECT_EQ(gain.levelAfter, levels().levelFor(c.expAfter));
        EXPECT_FALSE(gain.heldBack);
    }
}

// Level 2 covers only 10 to 12 here, so 5 + 10 = 15 would land in level 3. One action raises at
// most one level, and the surplus is dropped.
TEST(CareMathTest, GainAcrossTwoLevelsStopsAtTheFirstExpOfTheNext) {
    const LevelTable narrow = LevelTable::fromMaxExps({9, 12, 15, 100});
    const CareGain gain = CareMath::careGain({CareAction::Meal, 1000, 5, 0, 0, 10.0f}, narrow, std::nullopt);
    EXPECT_EQ(gain.exp, 10);
    EXPECT_EQ(gain.levelBefore, 1);
    EXPECT_EQ(gain.levelAfter, 2);
    EXPECT_TRUE(gain.levelRose);
}

// A held gain is dropped entirely: 395 stays 395 and is not filled up to 399. It takes a rise, a
// dirty Grumbo and a new level equal to the friend level, and even then level 8 is exempt.
TEST(CareMathTest, RiseToAFriendLevelWaitsForABath) {
    const struct {
        const char* name;
        int exp;
        int dirtGrade;
        int friendLevel;
        int expAfter;
        bool held;
    } cases[] = {
        {"13 to friend 14, dirty", 395, 2, 14, 395, true},
        {"13 to friend 14, clean", 395, 0, 14, 400, false},
        {"7 to friend 8 is never held", 65, 3, 8, 70, false},
        {"rise to a plain level", 295, 5, 14, 300, false},
        {"no rise, friend level ahead", 305, 5, 14, 315, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CareGain gain = CareMath::careGain({CareAction::Meal, 1000, c.exp, 100, c.dirtGrade, 10.0f},
                                                 levels(), c.friendLevel);
        EXPECT_EQ(gain.exp, c.expAfter);
        EXPECT_EQ(gain.heldBack, c.held);
        EXPECT_EQ(gain.levelRose, !c.held && levels().levelFor(c.expAfter) > levels().levelFor(c.exp));
    }
}

// With an empty table an ordinary action still adds its full 10, even at trust 0. The tutorial
// action aims at the start of the next level, and with no such level it adds nothing.
TEST(CareMathTest, WithoutALevelTableNothingRises) {
    const CareGain meal = CareMath::careGain({CareAction::Meal, 1000, 40, 0, 0, 10.0f}, LevelTable(), 1);
    EXPECT_EQ(meal.exp, 50);
    EXPECT_FALSE(meal.levelRose);
    const CareGain tutorial = CareMath::careGain({CareAction::Meal, 200, 0, 0, 0, 10.0f}, LevelTable(), 1);
    EXPECT_EQ(tutorial.exp, 0);
    EXPECT_FALSE(tutorial.levelRose);
}

// The stage depends on both the current value and the level. 999 drops to 500 at level 12, so the
// value does not only grow, while 500 at level 11 is not pulled back to 251. 1000 is final at any
// level tested.
TEST(CareMathTest, TutorialFollowsTheLevelUntilEverythingIsFree) {
    const struct {
        int tutorial;
        int level;
        int after;
    } cases[] = {{200, 2, 201},  {201, 3, 202}, {202, 4, 250},  {250, 10, 251},  {251, 12, 500},
                 {999, 12, 500}, {250, 5, 250}, {500, 11, 500}, {1000, 2, 1000}, {1000, 12, 1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(CareMath::tutorialForLevel(c.tutorial, c.level), c.after)
            << "tutorial " << c.tutorial << " level " << c.level;
    }
}

// The flag is consumed whenever it was set, even at full trust where nothing is gained. A gain is
// 5 points clamped to 100, so 99 still counts as gained with a single point.
TEST(CareMathTest, TrustGainUsesUpTheForegroundFlag) {
    const struct {
        bool flag;
        int trust;
        bool consumed;
        bool gained;
        int after;
    } cases[] = {{false, 50, false, false, 50},
                 {true, 50, true, true, 55},
                 {true, 97, true, true, 100},
                 {true, 99, true, true, 100},
                 {true, 100, true, false, 100}};
    for (const auto& c : cases) {
        const TrustStep step = CareMath::trustGain(c.flag, c.trust);
        EXPECT_EQ(step.consumed, c.consumed) << c.trust;
        EXPECT_EQ(step.gained, c.gained) << c.trust;
        EXPECT_EQ(step.trust, c.after) << c.trust;
    }
}

} // namespace
