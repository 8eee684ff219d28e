/*
 * Pins down which touches, buttons and shows a room mode permits, and which mode follows when one
 * of those shows ends. The first two tests read the flags that RoomModeRules::allows returns for a
 * mode; the last two hand a mode to the transition functions and compare the mode that comes back.
 * No room or scene is built, so a row depends on nothing but its own values. A failing row is
 * reported by the integer value of its mode.
 */
#include "game/care/RoomModeRules.h"

#include <gtest/gtest.h>

namespace {

using M = RoomMode;

TEST(RoomModeRulesTest, EachModeAllowsItsTouchesAndButtons) {
    const struct {
        // Rows fill these fields by position and nearly all are bool, so a flag inserted or moved
        // here shifts the meaning of the rows below without a compile error.
        RoomMode mode;
        bool buttons, sweep, closeMenus, touchGrumbo, scrub, randomTalk, touchFriend, openStory, answerText,
            startLevelUp;
    } cases[] = {
        {M::Free, true, false, true, true, false, true, true, false, false, true},
        {M::Sweeping, true, true, true, true, false, false, true, false, false, true},
        {M::Bathing, false, false, false, true, true, false, true, false, false, true},
        {M::Greeting, true, false, true, true, false, false, true, false, false, true},
        {M::Meal, true, false, true, true, false, false, true, false, false, true},
        {M::LevelUp, true, false, true, true, false, false, true, false, false, false},
        {M::LevelUpSeen, true, false, true, true, false, false, true, true, false, false},
        {M::LevelUpEvolving, true, false, true, false, false, false, false, true, false, false},
        {M::Evolution, true, false, true, false, false, true, false, false, false, true},
        {M::EvolutionText, true, false, true, false, false, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        const RoomModeAllows a = RoomModeRules::allows(c.mode);
        EXPECT_EQ(a.buttons, c.buttons);
        EXPECT_EQ(a.sweep, c.sweep);
        EXPECT_EQ(a.closeMenus, c.closeMenus);
        EXPECT_EQ(a.touchGrumbo, c.touchGrumbo);
        EXPECT_EQ(a.scrub, c.scrub);
        EXPECT_EQ(a.randomTalk, c.randomTalk);
        EXPECT_EQ(a.touchFriend, c.touchFriend);
        EXPECT_EQ(a.openStory, c.openStory);
        EXPECT_EQ(a.answerText, c.answerText);
        EXPECT_EQ(a.startLevelUp, c.startLevelUp);
    }
}

TEST(RoomModeRulesTest, OnlyTheShowsThatNeedThemChangePicturesAndDepths) {
    // The walk covers the modes only as long as Free has the lowest value, EvolutionText the
    // highest and the values between have no gaps. A mode added after EvolutionText would not be
    // visited.
    for (int m = static_cast<int>(M::Free); m <= static_cast<int>(M::EvolutionText); ++m) {
        const auto mode = static_cast<RoomMode>(m);
        SCOPED_TRACE(testing::Message() << "mode " << m);
        const RoomModeAllows a = RoomModeRules::allows(mode);
        EXPECT_EQ(a.bathPictures, mode == M::Bathing);
        // Meal sets both this flag and mealWalk, while Greeting sets this one alone.
        EXPECT_EQ(a.eatingDepths, mode == M::Greeting || mode == M::Meal);
        EXPECT_EQ(a.mealWalk, mode == M::Meal);
        EXPECT_EQ(a.newFormComing, mode == M::Evolution || mode == M::LevelUpEvolving);
        // A touch that sweeps or scrubs is never also a poke that talks.
        EXPECT_FALSE((a.sweep || a.scrub) && a.randomTalk);
    }
}

TEST(RoomModeRulesTest, TheEvolutionsEndKeepsAWaitingLevelUpShow) {
    // LevelUpEvolving goes to LevelUpSeen, not Free, because the level-up show is still waiting
    // underneath. Modes outside an evolution come back unchanged.
    const struct {
        RoomMode mode, after;
    } cases[] = {
        {M::Evolution, M::Free},
        {M::LevelUpEvolving, M::LevelUpSeen},
        {M::Bathing, M::Bathing},
        {M::Free, M::Free},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomModeRules::afterEvolution(c.mode), c.after) << "mode " << static_cast<int>(c.mode);
    }
}

TEST(RoomModeRulesTest, LeavingAModeTouchesOnlyThatMode) {
    const struct {
        RoomMode mode;
        bool eating, meal;
        RoomMode withEating, withMealShow;
    } cases[] = {
        // A meal that ends, or loses its walk to the table, is over or is just the greeting.
        {M::Meal, false, false, M::Free, M::Greeting},
        {M::Greeting, false, false, M::Free, M::Greeting},
        {M::Bathing, false, false, M::Bathing, M::Bathing},
        {M::Meal, true, true, M::Meal, M::Meal},
        {M::Free, true, true, M::Greeting, M::Meal},
        {M::LevelUpSeen, true, false, M::Greeting, M::LevelUpSeen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        // Both calls start from c.mode; the second does not build on the first. Eating that stops
        // ends Greeting as well as Meal, while a meal show that stops only turns Meal back into
        // Greeting. Eating that starts turns Free into Greeting but does not lower Meal.
        EXPECT_EQ(RoomModeRules::withEating(c.mode, c.eating), c.withEating);
        EXPECT_EQ(RoomModeRules::withMealShow(c.mode, c.meal), c.withMealShow);
    }
    EXPECT_EQ(RoomModeRules::left(M::Sweeping, M::Sweeping), M::Free);
    // The second argument names the mode that ended. Since the room is bathing by now, a late end
    // of the sweeping must not cancel the bath.
    EXPECT_EQ(RoomModeRules::left(M::Bathing, M::Sweeping), M::Bathing);
    for (RoomMode ended : {M::LevelUpSeen, M::LevelUpEvolving, M::Evolution}) {
        EXPECT_EQ(RoomModeRules::afterLevelUpShow(ended), M::Free);
    }
    // The text after the evolution outlives the level-up show, unlike the three modes above.
    EXPECT_EQ(RoomModeRules::afterLevelUpShow(M::EvolutionText), M::EvolutionText);
}

} // namespace
