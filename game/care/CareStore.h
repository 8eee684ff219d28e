#pragma once

#include "engine/base/Geometry.h"
#include "game/care/CareMath.h"
#include "game/care/CareRules.h"
#include "game/care/CareState.h"
#include "game/care/LevelTable.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

struct TrashPiece {
    int slot = 0;
    pk::Point position;
    std::string picture;
};

struct TrashUpdate {
    TrashStep step;
    // Pieces the room draws now, in slot order; their slots are already marked occupied.
    std::vector<TrashPiece> added;
};

struct MealResult {
    bool fed = false; // false: he is full and refuses, nothing changed
    int stomach = 0;
};

class UserModel;

// The care rules as the room runs them over the store. Every call reloads user row 1, applies
// the arithmetic of CareMath with the engine clock and random source, and writes the change
// back at once; nothing of the record is kept between calls. Without a user row the room's
// calls change nothing.
class CareStore {
public:
    // The stomach decay step on the stored record, or on the caller's fresh copy of it (stored
    // when it changes).
    static StomachStep stomachStep();
    static StomachStep stomachStep(UserModel& user);
    // The stomach side of a meal (+40, refused when full); the food stock is the caller's.
    static MealResult feed();
    // Sets state.dirtGrade from the minutes since the last bath.
    static DirtStep dirtStep(CareState& state);
    // Moves the trash target and fills empty slots up to it.
    static TrashUpdate trashStep(CareState& state);
    // The broom took the piece in `slot`: target down by one, stored position reset to (0, 0).
    // False, and nothing changes, when the slot is empty or the store refuses the reset.
    static bool sweep(CareState& state, int slot);
    // EXP for a finished meal, bath or cleaning; a bath or cleaning also stores its time.
    static CareGain careGain(CareAction action, const CareState& state);
    // The progress code that the new level brings (run by the level-up show); returns it, or
    // nothing when the store refused it.
    static std::optional<int> tutorialOnLevelUp();
    // The trust check of a meal's end and of Grumbo's pleased pose.
    static TrustStep trustGain();
    // Launch and foreground: creates the user row when missing and, up to the last content
    // level, sets the flag that the next trust check consumes.
    static void updateTrustOnForeground();

    // Room setup: a bath or cleaning time never set becomes now (before the first dirt and
    // trash steps), and so does an eat time (after them).
    static void replaceUnsetBathAndCleaningTimes();
    static void replaceUnsetEatTime();
    // The first bath finds Grumbo slightly dirty. False, and he stays as he is, when the store
    // refused the earlier bath time.
    static bool bathTutorialSetUp(CareState& state);
    // The first cleaning finds five hours of trash; runs the trash step. Nothing, and no trash,
    // when the store refused the earlier cleaning time.
    static std::optional<TrashUpdate> cleaningTutorialSetUp(CareState& state);

    static LevelTable levelTable();
    // The rows of the level table that questions about `exp` and the levels `ids` read (the first
    // level `exp` reaches, that level's row and each of `ids`), in table order: what the whole
    // table would answer about them, without reading the rest.
    static LevelTable levelRows(int exp, std::initializer_list<int> ids);
    // userLevel of the next friend form (catalogue ID = owned friends + 1), if there is one.
    static std::optional<int> nextFriendLevel();
    // Friend forms reached (progress rows), 0 before the first.
    static int ownedFriendCount();
    // Stores the progress row of friend form `id` (row ID = form) unless it is already there;
    // false when it is not there afterwards (the store refused it, or `id` is below 1).
    static bool addFriendForm(int id);
};
