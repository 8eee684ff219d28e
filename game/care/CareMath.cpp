/*
 * Works out how stomach, dirt, trash, EXP and trust change from stored values and elapsed time. It
 * reads no clock and no store: callers pass the values in and save the step they get back. The
 * trash functions also change the CareState they are given: trash() sets the target, slotsToFill()
 * lists the empty slots needed to reach it, the caller marks those occupied, and sweep() takes one
 * piece and one from the target. careGain() joins the level table with expAfterAction() and
 * decides whether a level rise happens, is capped or is held back.
 */
#include "game/care/CareMath.h"
#include "game/util/Saturating.h"

#include <algorithm>
#include <cmath>

namespace {

struct TrashLine {
    int aboveMinutes;
    int target;
};

// Checked top down; the first line whose minutes are passed is the only one looked at.
// Line k uses threshold flag kThresholds - 1 - k.
constexpr TrashLine kTrashLines[CareState::kThresholds] = {
    {CareMath::kMinutesCockroach, 20}, {359, 15}, {179, 9}, {59, 6}, {29, 2}, {CareMath::kMinutesRearm, 1},
};

struct DirtLine {
    int aboveMinutes;
    int grade;
};

// Longest time first, because dirt() stops at the first line passed. The comparison is strict: 60
// minutes give grade 4, 59 still give 3.
constexpr DirtLine kDirtLines[] = {{89, 5}, {59, 4}, {29, 3}, {10, 2}, {5, 1}};

int clampStomach(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, CareMath::kStomachFull));
}

} // namespace

std::int64_t CareMath::wholeMinutes(std::int64_t since, std::int64_t now) {
    return (now - since) / 60;
}

StomachStep CareMath::stomachDecay(int stomach, std::int64_t eatTime, std::int64_t now) {
    const std::int64_t seconds = now - eatTime;
    // Truncates toward zero, so 3599 seconds are one period and cost 10. A clock set back by an
    // hour gives -2 periods and adds 20.
    const auto periods =
        static_cast<std::int64_t>(std::trunc(static_cast<double>(seconds) / kStomachPeriodSeconds));
    const std::int64_t n = kStomachDropPerPeriod * periods;
    // Without a full period the old eat time must stay; moving it on every check would keep a
    // period from ever filling up.
    if (n == 0) {
        return {false, stomach, eatTime};
    }
    // The unfinished part of the period is dropped along with the old eat time.
    return {true, clampStomach(static_cast<std::int64_t>(stomach) - n), now};
}

std::optional<int> CareMath::stomachAfterMeal(int stomach, int tutorial) {
    if (stomach >= kStomachFull && tutorial != kTutorialFirstMeal) {
        return std::nullopt;
    }
    // A meal at 80 ends at 100, not 120.
    return std::min(stomach + kMealStomach, kStomachFull);
}

DirtStep CareMath::dirt(std::int64_t minutes, int tutorial) {
    // The default step has grade 0 and leaves rearm false.
    if (tutorial <= kTutorialFirstMeal) {
        return {};
    }
    DirtStep step;
    step.rearm = true;
    // Tested before the flies, whose branch returns: 240 minutes give disease, flies and grade 5
    // together.
    if (minutes > kMinutesDisease) {
        step.disease = true;
    }
    if (minutes > kMinutesFlies) {
        step.flies = true;
        step.grade = 5;
        return step;
    }
    for (const DirtLine& line : kDirtLines) {
        if (minutes > line.aboveMinutes) {
            step.grade = line.grade;
            break;
        }
    }
    return step;
}

TrashStep CareMath::trash(CareState& state, std::int64_t minutes, int tutorial) {
    // No trash during the first meal and bath, nor before them: a room first entered long after
    // the first launch is not strewn with trash while the tutorial keeps the broom locked.
    if (tutorial <= kTutorialFirstBath) {
        // The target stays as it is; with the flags armed, the first line passed after these
        // tutorial steps takes effect.
        state.armThresholds();
        return {};
    }
    TrashStep step;
    step.rearm = true;
    for (int k = 0; k < CareState::kThresholds; ++k) {
        const TrashLine& line = kTrashLines[k];
        if (minutes > line.aboveMinutes) {
            bool& armed = state.thresholdArmed[CareState::kThresholds - 1 - k];
            // Each line sets the target once. At 200 minutes it becomes 9; pieces swept afterwards
            // stay away until the next line is passed at 360 minutes or the flags are armed again.
            if (armed) {
                armed = false;
                state.trashTarget = line.target;
                step.cockroach = line.aboveMinutes == kMinutesCockroach;
            }
            return step;
        }
    }
    // Reached at four minutes or less, as after a cleaning: all lines may act again.
    state.armThresholds();
    return step;
}

std::vector<int> CareMath::slotsToFill(const CareState& state) {
    std::vector<int> slots;
    // Pieces already lying there count toward the target, so a target at or below their number
    // fills nothing.
    int count = state.trashCount();
    for (int i = 0; i < CareState::kTrashSlots && count < state.trashTarget; ++i) {
        if (!state.slotOccupied[i]) {
            slots.push_back(i);
            ++count;
        }
    }
    return slots;
}

bool CareMath::sweep(CareState& state, int slot) {
    if (slot < 0 || slot >= CareState::kTrashSlots || !state.slotOccupied[slot]) {
        return false;
    }
    state.slotOccupied[slot] = false;
    state.trashTarget = std::max(state.trashTarget - 1, 0);
    return true;
}

pk::Point CareMath::trashPosition(float r1, float r2) {
    // Gives x from 40 to 600 and y from 200 to 840. x must never be 0, since CareStore takes a
    // stored x of 0 as no place.
    return {(r1 * 280.0f + 20.0f) * 2.0f, (r2 * 320.0f + 100.0f) * 2.0f};
}

bool CareMath::isTutorialAction(CareAction action, int tutorial) {
    switch (action) {
    case CareAction::Meal:
        return tutorial == kTutorialFirstMeal;
    case CareAction::Bath:
        return tutorial == kTutorialFirstBath;
    case CareAction::Cleaning:
        return tutorial == kTutorialFirstCleaning;
    }
    return false;
}

int CareMath::expAfterAction(int exp, int level, int trust, float careGain) {
    if (level <= kLastFlatGainLevel) {
        return std::min(Saturating::toInt(static_cast<double>(static_cast<float>(exp) + careGain)), kMaxExp);
    }
    if (trust < kTrustForScaledGain) {
        return std::min(Saturating::add(exp, 1), kMaxExp);
    }
    // Single precision, as the gain has always been summed.
    const float sum = static_cast<float>(exp) + careGain * static_cast<float>(trust) / 100.0f;
    return std::min(Saturating::toInt(static_cast<double>(sum)), kMaxExp);
}

CareGain CareMath::careGain(const CareGainInput& in, const LevelTable& levels,
                            std::optional<int> nextFriendLevel) {
    const int before = levels.levelFor(in.exp);
    const std::optional<int> firstAbove = levels.firstExpAbove(before);

    CareGain gain;
    gain.levelBefore = before;
    if (isTutorialAction(in.action, in.tutorial)) {
        // A tutorial action jumps straight to the first EXP above the current level, whatever the
        // gain; with no such level the EXP stays.
        gain.exp = firstAbove ? std::min(*firstAbove, kMaxExp) : in.exp;
    } else {
        gain.exp = expAfterAction(in.exp, before, in.trust, in.careGain);
    }
    gain.levelAfter = levels.levelFor(gain.exp);
    if (gain.levelAfter <= before) {
        return gain;
    }

    // One action raises the level by one at most; surplus EXP is dropped.
    const int stopped = firstAbove ? std::min(*firstAbove, kMaxExp) : gain.exp;
    const int landing = levels.levelFor(stopped);
    // Holding back returns the EXP to its value before the action, so the whole gain is lost and
    // not just the surplus. At dirt grade 0 the rise goes through.
    if (nextFriendLevel && landing == *nextFriendLevel && before != kUnheldRiseLevel && in.dirtGrade != 0) {
        gain.exp = in.exp;
        gain.levelAfter = before;
        gain.heldBack = true;
        return gain;
    }
    gain.exp = stopped;
    gain.levelAfter = landing;
    gain.levelRose = landing > before;
    return gain;
}

int CareMath::tutorialForLevel(int tutorial, int level) {
    // Codes above 999 no longer follow the level.
    if (tutorial > kTutorialLastLevelDriven) {
        return tutorial;
    }
    switch (level) {
    case 2:
        return 201;
    case 3:
        return 202;
    case 4:
        return 250;
    case 10:
        return 251;
    case 12:
        return 500;
    default:
        return tutorial;
    }
}

TrustStep CareMath::trustGain(bool didEnterForground, int trust) {
    if (!didEnterForground) {
        return {false, false, trust};
    }
    // At full trust the flag is still reported as consumed, so the caller clears it without
    // changing the trust.
    if (trust > kTrustMax - 1) {
        return {true, false, trust};
    }
    return {true, true, std::min(trust + kTrustStep, kTrustMax)};
}
