/*
 * Decides what each room mode permits and which mode follows when an activity ends. The functions
 * keep no state: the caller passes the current mode in and must store the one that comes back.
 */
#include "game/care/RoomModeRules.h"

RoomModeAllows RoomModeRules::allows(RoomMode mode) {
    // Starts from the defaults, which are Free's permissions, so the cases set just what differs.
    // A mode without a case would behave like Free.
    RoomModeAllows allows;
    switch (mode) {
    case RoomMode::Free:
        break;
    case RoomMode::Sweeping:
        allows.sweep = true;
        allows.randomTalk = false;
        break;
    case RoomMode::Bathing:
        allows.buttons = false;
        allows.closeMenus = false;
        allows.scrub = true;
        allows.randomTalk = false;
        allows.bathPictures = true;
        break;
    case RoomMode::Meal:
        allows.mealWalk = true;
        // A meal is a greeting plus the walk to the table, so it takes over the greeting's
        // settings too.
        [[fallthrough]];
    case RoomMode::Greeting:
        allows.randomTalk = false;
        allows.eatingDepths = true;
        break;
    case RoomMode::LevelUp:
        allows.randomTalk = false;
        allows.startLevelUp = false;
        break;
    case RoomMode::LevelUpEvolving:
        allows.touchGrumbo = false;
        allows.touchFriend = false;
        allows.newFormComing = true;
        // Shares the story touch and the level-up block with LevelUpSeen, and adds the touch
        // limits of an evolution.
        [[fallthrough]];
    case RoomMode::LevelUpSeen:
        allows.randomTalk = false;
        allows.openStory = true;
        allows.startLevelUp = false;
        break;
    case RoomMode::Evolution:
        allows.touchGrumbo = false;
        allows.touchFriend = false;
        allows.newFormComing = true;
        break;
    case RoomMode::EvolutionText:
        allows.touchGrumbo = false;
        allows.touchFriend = false;
        allows.answerText = true;
        break;
    }
    return allows;
}

RoomMode RoomModeRules::afterEvolution(RoomMode mode) {
    switch (mode) {
    case RoomMode::Evolution:
        return RoomMode::Free;
    case RoomMode::LevelUpEvolving:
        // The evolution is done but the new story is still waiting for its touch.
        return RoomMode::LevelUpSeen;
    default:
        return mode;
    }
}

RoomMode RoomModeRules::withEating(RoomMode mode, bool eating) {
    if (!eating) {
        // Clears either eating mode and leaves others alone: Meal becomes Free, Sweeping stays
        // Sweeping.
        return left(left(mode, RoomMode::Greeting), RoomMode::Meal);
    }
    // A running meal is kept, since Greeting would drop mealWalk.
    return mode == RoomMode::Meal ? mode : RoomMode::Greeting;
}

RoomMode RoomModeRules::withMealShow(RoomMode mode, bool meal) {
    if (meal) {
        return RoomMode::Meal;
    }
    // Ends the walk while the eating goes on; withEating with false then leads to Free.
    return mode == RoomMode::Meal ? RoomMode::Greeting : mode;
}

RoomMode RoomModeRules::afterLevelUpShow(RoomMode mode) {
    switch (mode) {
    case RoomMode::LevelUpSeen:
    case RoomMode::LevelUpEvolving:
    case RoomMode::Evolution:
        return RoomMode::Free;
    default:
        // LevelUp and EvolutionText are among the modes kept.
        return mode;
    }
}
