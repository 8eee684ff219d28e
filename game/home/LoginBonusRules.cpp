/*
 * Works out a login bonus visit from plain values: how many whole days have passed, what the
 * counters become, which rank the draw gives and what it pays, and where the boxes and pictures
 * sit. Nothing here reads a clock or stores anything; the caller passes the counters and flags in
 * and keeps the results. A visit runs countLogin, then cycleDay on its count, then draw, then
 * reward.
 */
#include "game/home/LoginBonusRules.h"

#include "engine/base/Random.h"
#include "game/care/Fairies.h"

#include <algorithm>
#include <cmath>

// Days are spans of 86400 seconds from the last stored time, not calendar dates: 90000 seconds
// later is 1 day, 80000 seconds later is 0, even across midnight.
std::int64_t LoginBonusRules::daysSince(std::int64_t lastLoginDate, std::int64_t now) {
    return std::max<std::int64_t>(now - lastLoginDate, 0) / kDaySeconds;
}

// Must agree with countLogin: with a total of 5 it gives 6 once a day has passed and 5 before
// that.
int LoginBonusRules::shownDayCount(int totalLoginNum, std::int64_t lastLoginDate, std::int64_t now) {
    if (totalLoginNum == 0) {
        return 1;
    }
    return daysSince(lastLoginDate, now) >= 1 ? totalLoginNum + 1 : totalLoginNum;
}

LoginBonusRules::Count LoginBonusRules::countLogin(int totalLoginNum, int loginInRow,
                                                   std::int64_t lastLoginDate, std::int64_t now) {
    Count out;
    out.totalLoginNum = totalLoginNum;
    out.loginInRow = loginInRow;
    out.lastLoginDate = lastLoginDate;
    if (totalLoginNum == 0) {
        out.newDay = out.store = true;
        out.count = out.totalLoginNum = out.loginInRow = 1;
        out.lastLoginDate = now;
        return out;
    }
    const std::int64_t days = daysSince(lastLoginDate, now);
    if (days <= 0) {
        // A clock set back would keep the bonus away for as long: take the future as now.
        if (lastLoginDate > now) {
            out.store = true;
            out.lastLoginDate = now;
        }
        return out;
    }
    out.newDay = out.store = true;
    // Exactly one whole day, 86400 to 172799 seconds, extends the run; a longer gap restarts it at
    // 1 while the total still grows.
    out.loginInRow = days == 1 ? loginInRow + 1 : 1;
    out.totalLoginNum = totalLoginNum + 1;
    out.count = out.totalLoginNum;
    out.lastLoginDate = now;
    return out;
}

// Day 7 stays 7 instead of 0: count 7 gives 7, 8 gives 1 and 14 gives 7.
int LoginBonusRules::cycleDay(int count) {
    const int day = count % kCycleDays;
    return day == 0 ? kCycleDays : day;
}

// Here luck means the cycle has had its win, and unluck that it has had the worst rank. The loops
// redraw until a permitted rank comes, so drawRank must be able to give one; a function stuck on 1
// would never return.
LoginBonusRules::Draw LoginBonusRules::draw(int cycleDay, int tutorial, bool luck, bool unluck,
                                            const std::function<int()>& drawRank) {
    Draw out{0, luck, unluck};
    if (tutorial == kTutorialNewPlayer) {
        // A new player never wins coins and never draws the worst rank.
        do {
            out.rank = drawRank();
        } while (out.rank == kWinRank || out.rank == kWorstRank);
    } else if (luck) {
        do {
            out.rank = drawRank();
        } while (out.rank == kWinRank);
    } else if (cycleDay == kCycleDays) {
        // A cycle that reaches its last day without a win gets it here.
        out.rank = kWinRank;
    } else {
        out.rank = drawRank();
        while (out.rank == kWorstRank && unluck) {
            out.rank = drawRank();
        }
        if (out.rank == kWinRank) {
            out.luck = true;
        }
    }
    if (out.rank == kWorstRank) {
        out.unluck = true;
    }
    // Runs after the flags are set, so that the next cycle starts with both clear whatever day 7
    // gave.
    if (cycleDay == kCycleDays) {
        out.luck = out.unluck = false;
    }
    return out;
}

int LoginBonusRules::drawRank() {
    const int rank = static_cast<int>(std::trunc(pk::Random::fraction() * kRanks + 1));
    // A fraction of 0.5 gives trunc(4.5) = 4; the clamp keeps a fraction of 1 from giving 8.
    return std::clamp(rank, 1, kRanks);
}

std::optional<int> LoginBonusRules::loginFairy(int totalLoginNum) {
    if (totalLoginNum == 10) {
        return Fairies::kTenthLogin;
    }
    if (totalLoginNum == 20) {
        return Fairies::kTwentiethLogin;
    }
    return std::nullopt;
}

LoginBonusRules::Reward LoginBonusRules::reward(int rank) {
    return rank == kWinRank ? Reward{kWinCoins, 0} : Reward{0, kSeeds};
}

// On a 640 x 960 background the centre box, index 4, is at (320, 273) and index 0 at (156, 435).
pk::Point LoginBonusRules::boxPosition(int index, const pk::Size& size) {
    const float centreX = std::trunc(size.width / 2);
    const float middleY = std::trunc(size.height / 2 * kBoxRowShare);
    const float x = centreX + static_cast<float>(index % 3 - 1) * kBoxSpacingX;
    const float y = middleY - static_cast<float>(index / 3 - 1) * kBoxSpacingY;
    return {x, y};
}

pk::Point LoginBonusRules::grumboOffset(int tag) {
    static constexpr pk::Point kOffsets[kBoxCount] = {{20, 12},  {0, 10},  {-25, 12}, {20, 25}, {-2, 27},
                                                      {-25, 25}, {20, 40}, {-5, 40},  {-25, 40}};
    return tag >= 1 && tag <= kBoxCount ? kOffsets[tag - 1] : pk::Point{0, 0};
}

pk::Point LoginBonusRules::titleShakePosition(int step, const pk::Size& size) {
    const float x = size.width / 2;
    const float y = size.height / 2;
    switch (step % 4) {
    case 0:
        return {x, y * 1.71f};
    case 1:
        return {x * 1.01f, y * 1.7f};
    case 2:
        return {x, y * 1.69f};
    default:
        return {x * 0.99f, y * 1.7f};
    }
}
