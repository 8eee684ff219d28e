#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>

// What a visit to the login bonus counts, what the draw gives and where the screen puts its
// boxes: functions of the stored counters, the cycle flags and the time.
class LoginBonusRules {
public:
    static constexpr std::int64_t kDaySeconds = 86400;
    static constexpr int kCycleDays = 7;
    static constexpr int kRanks = 7;
    static constexpr int kWinRank = 1;
    static constexpr int kWorstRank = 7;
    static constexpr int kTutorialNewPlayer = 100;
    static constexpr int kWinCoins = 200;
    static constexpr int kSeeds = 5;
    static constexpr int kSeedItemID = 1;
    static constexpr int kBoxCount = 9;
    static constexpr float kBoxSpacingX = 164;
    static constexpr float kBoxSpacingY = 162;
    static constexpr float kBoxRowShare = 0.57f;

    // Whole days since the last bonus; a last bonus in the future counts as now.
    static std::int64_t daysSince(std::int64_t lastLoginDate, std::int64_t now);
    // The day count the screen shows on arrival: the day a draw will count.
    static int shownDayCount(int totalLoginNum, std::int64_t lastLoginDate, std::int64_t now);

    struct Count {
        // A new day: it is counted, and a draw follows.
        bool newDay = false;
        // Something to store (a new day, or a last bonus in the future put back to now).
        bool store = false;
        int count = 0;
        int totalLoginNum = 0;
        int loginInRow = 0;
        std::int64_t lastLoginDate = 0;
    };
    static Count countLogin(int totalLoginNum, int loginInRow, std::int64_t lastLoginDate, std::int64_t now);
    // 1 to 7: the count's day in its 7-day cycle.
    static int cycleDay(int count);

    struct Draw {
        int rank = 0;
        bool luck = false;
        bool unluck = false;
    };
    // The rank for the cycle day, and the flags after it. `drawRank` gives a uniform 1 to 7.
    static Draw draw(int cycleDay, int tutorial, bool luck, bool unluck,
                     const std::function<int()>& drawRank);
    // One uniform rank from 1 to 7 from the engine's random fractions.
    static int drawRank();

    // The fairy a new login total brings (10 on day 10, 11 on day 20).
    static std::optional<int> loginFairy(int totalLoginNum);

    struct Reward {
        int coins = 0;
        int seeds = 0;
    };
    // The rank's reward: kWinCoins for a win, else kSeeds seeds.
    static Reward reward(int rank);

    // Box `index` (0 to 8) on a background of `size`: a 3 x 3 grid.
    static pk::Point boxPosition(int index, const pk::Size& size);
    // Where Grumbo peeks out for box `tag` (1 to 9), from the centre box.
    static pk::Point grumboOffset(int tag);
    // The title's four shake positions in a window of `size`.
    static pk::Point titleShakePosition(int step, const pk::Size& size);
};
