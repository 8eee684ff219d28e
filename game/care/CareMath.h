#pragma once

#include "engine/base/Geometry.h"
#include "game/care/CareState.h"
#include "game/care/LevelTable.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class CareAction { Meal, Bath, Cleaning };

struct StomachStep {
    bool changed = false;
    int stomach = 0;
    std::int64_t eatTime = 0;
};

struct DirtStep {
    int grade = 0;
    bool flies = false;   // flies circle Grumbo
    bool disease = false; // the disease marker hangs over him
    bool rearm = false;   // whether the room arms the step again
};

struct TrashStep {
    bool rearm = false;
    bool cockroach = false; // a cockroach is put into the room
};

struct CareGainInput {
    CareAction action = CareAction::Meal;
    int tutorial = 0;
    int exp = 0;
    int trust = 0;
    int dirtGrade = 0;
    float careGain = CareState::kInitialCareGain;
};

struct CareGain {
    int exp = 0;
    int levelBefore = 1;
    int levelAfter = 1;
    bool levelRose = false; // the room locks its buttons for the level-up show
    bool heldBack = false;  // the rise to a friend level waits for a bath: the room shows alert 3
    bool refused = false;   // the store refused the step: nothing was given, the room shows nothing
};

struct TrustStep {
    bool consumed = false; // the foreground flag was set and is now cleared
    bool gained = false;
    int trust = 0;
};

// The care arithmetic: functions of stored values and times only. The store-facing rules
// (CareStore) load the record, call these and write the outcome back.
class CareMath {
public:
    static constexpr int kMaxExp = 7420;
    static constexpr int kStomachFull = 100;
    static constexpr int kMealStomach = 40;
    static constexpr int kStomachDropPerPeriod = 10;
    static constexpr double kStomachPeriodSeconds = 1800.0;
    static constexpr int kTrustStep = 5;
    static constexpr int kTrustMax = 100;
    // Below this trust a care action from level 12 on gives a single EXP.
    static constexpr int kTrustForScaledGain = 10;
    static constexpr int kLastFlatGainLevel = 11;
    // The rise from this level is never held back by dirt.
    static constexpr int kUnheldRiseLevel = 7;
    static constexpr int kTutorialFirstMeal = 200;
    static constexpr int kTutorialFirstBath = 201;
    static constexpr int kTutorialFirstCleaning = 202;
    static constexpr int kTutorialLastLevelDriven = 999;
    static constexpr int kMinutesFlies = 134;
    static constexpr int kMinutesDisease = 239;
    static constexpr int kMinutesCockroach = 720;
    static constexpr int kMinutesRearm = 4;
    static constexpr int kBathTutorialDirtSeconds = 600;
    static constexpr int kCleaningTutorialTrashSeconds = 18000;

    // (now - since) / 60, truncated toward zero.
    static std::int64_t wholeMinutes(std::int64_t since, std::int64_t now);
    // A stored time of 0 or -1 was never set.
    static bool isUnsetTime(std::int64_t t) { return t == 0 || t == -1; }

    // 10 per full half hour since `eatTime`; a clock set back raises the stomach instead.
    static StomachStep stomachDecay(int stomach, std::int64_t eatTime, std::int64_t now);
    // The stomach after a meal, or nothing when he is full and refuses. The tutorial's first meal
    // is never refused: it is all the player may do then, and a clock set back fills him up.
    static std::optional<int> stomachAfterMeal(int stomach, int tutorial);

    static DirtStep dirt(std::int64_t minutes, int tutorial);

    // Moves the trash target by the minutes since the last cleaning and the threshold flags.
    static TrashStep trash(CareState& state, std::int64_t minutes, int tutorial);
    // The empty slots to fill, lowest first, until the count reaches the target.
    static std::vector<int> slotsToFill(const CareState& state);
    // Empties an occupied slot and lowers the target by one (never below 0, so a cleaning can still
    // complete when one stroke sweeps more pieces than the target). False for an empty slot.
    static bool sweep(CareState& state, int slot);
    // A fresh place for a trash piece from two fractions in [0, 1).
    static pk::Point trashPosition(float r1, float r2);

    static bool isTutorialAction(CareAction action, int tutorial);
    // The EXP after one action before the rise is checked (no tutorial action).
    static int expAfterAction(int exp, int level, int trust, float careGain);
    // `nextFriendLevel` is the userLevel of the next friend form, if there is one.
    static CareGain careGain(const CareGainInput& in, const LevelTable& levels,
                             std::optional<int> nextFriendLevel);

    // The progress code after the level has risen to `level`.
    static int tutorialForLevel(int tutorial, int level);

    static TrustStep trustGain(bool didEnterForground, int trust);
};
