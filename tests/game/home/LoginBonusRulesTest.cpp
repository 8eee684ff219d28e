/*
 * Checks the login bonus rules as plain functions: whether a login counts as a new day, which day
 * of the seven-day cycle it is, which rank is drawn, where the boxes stand and which totals bring
 * a fairy. The current time and the source of ranks are passed in, so every case is exact and
 * repeatable. Only the test of drawRank() scripts the shared random source, and it has to reset it
 * afterwards.
 */
#include "game/home/LoginBonusRules.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Rules = LoginBonusRules;

constexpr std::int64_t kLast = 1700000000;
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;

// Every case starts from a row of 3 and a last bonus at kLast. From 24 h up to just under 48 h the
// row grows to 4; from 48 h it restarts at 1, but the total still rises from 5 to 6. The very
// first bonus counts whatever the last date says, here even 5 s before it.
TEST(LoginBonusRulesTest, CountsADayAfterFullDaysOnly) {
    struct Case {
        const char* name;
        int total;
        std::int64_t now;
        Rules::Count expected;
        int shown;
    };
    const std::vector<Case> cases = {
        {"first bonus ever", 0, kLast - 5, {true, true, 1, 1, 1, kLast - 5}, 1},
        {"23 h 59 min", 5, kLast + 23 * kHour + 59 * kMinute, {false, false, 0, 5, 3, kLast}, 5},
        {"24 h: the next day", 5, kLast + 24 * kHour, {true, true, 6, 6, 4, kLast + 24 * kHour}, 6},
        {"47 h 59 min is still the next day",
         5,
         kLast + 47 * kHour + 59 * kMinute,
         {true, true, 6, 6, 4, kLast + 47 * kHour + 59 * kMinute},
         6},
        {"48 h breaks the row", 5, kLast + 48 * kHour, {true, true, 6, 6, 1, kLast + 48 * kHour}, 6},
        {"the same moment", 5, kLast, {false, false, 0, 5, 3, kLast}, 5},
        // A clock set back: no day, and the last bonus comes back to now so tomorrow counts.
        {"a last bonus in the future", 5, kLast - 10 * 86400, {false, true, 0, 5, 3, kLast - 10 * 86400}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rules::Count got = Rules::countLogin(c.total, 3, kLast, c.now);
        EXPECT_EQ(got.newDay, c.expected.newDay);
        EXPECT_EQ(got.store, c.expected.store);
        // The count is the new total on a new day and 0 otherwise, so it also tells whether a
        // bonus is due.
        EXPECT_EQ(got.count, c.expected.count);
        EXPECT_EQ(got.totalLoginNum, c.expected.totalLoginNum);
        EXPECT_EQ(got.loginInRow, c.expected.loginInRow);
        EXPECT_EQ(got.lastLoginDate, c.expected.lastLoginDate);
        // The day shown must agree with the total that countLogin() gives for the same moment.
        EXPECT_EQ(Rules::shownDayCount(c.total, kLast, c.now), c.shown);
    }
}

// The day is (count - 1) % 7 + 1: 14 gives 13 % 7 + 1 = 7, and 22 gives 21 % 7 + 1 = 1.
TEST(LoginBonusRulesTest, CycleDaysRunOneToSeven) {
    const std::vector<std::pair<int, int>> days = {{1, 1}, {6, 6}, {7, 7}, {8, 1}, {14, 7}, {21, 7}, {22, 1}};
    for (auto [count, day] : days) {
        EXPECT_EQ(Rules::cycleDay(count), day) << count;
    }
}

// Rank 1 is the win. The luck flag bars a second win within a cycle, and the unluck flag bars a
// second rank 7 until the win has come. Day 7 clears both flags, except for a new player, whose
// flags stay as they were.
TEST(LoginBonusRulesTest, TheDrawFollowsTheCycleFlags) {
    struct Case {
        const char* name;
        int cycleDay;
        int tutorial;
        bool luck;
        bool unluck;
        std::vector<int> draws;
        Rules::Draw expected;
        // Counts the ranks asked for, including rejected ones: with the luck flag set, the draws
        // 1, 1, 7 reject both wins and take the 7, so 3 are used. The forced win on day 7 asks for
        // none.
        std::size_t used;
    };
    const std::vector<Case> cases = {
        {"a free draw", 3, 1000, false, false, {4}, {4, false, false}, 1},
        {"a free win sets the luck flag", 3, 1000, false, false, {1}, {1, true, false}, 1},
        {"a free rank 7 sets the unluck flag", 3, 1000, false, false, {7}, {7, false, true}, 1},
        {"no second win in a cycle", 3, 1000, true, false, {1, 1, 7}, {7, true, true}, 3},
        {"no second rank 7 before the win", 3, 1000, false, true, {7, 7, 1}, {1, true, true}, 3},
        {"day 7 without a win wins, and the cycle starts again",
         7,
         1000,
         false,
         true,
         {},
         {1, false, false},
         0},
        {"day 7 after a win draws 2 to 7, and the cycle starts again",
         7,
         1000,
         true,
         false,
         {1, 7},
         {7, false, false},
         2},
        {"a new player gets 2 to 6 only", 7, 100, false, false, {1, 7, 7, 2}, {2, false, false}, 4},
        {"a new player keeps the flags", 3, 100, true, true, {6}, {6, true, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<int> draws(c.draws.begin(), c.draws.end());
        std::size_t used = 0;
        const Rules::Draw got = Rules::draw(c.cycleDay, c.tutorial, c.luck, c.unluck, [&] {
            ++used;
            // When the script runs out the answer is 3, a rank that no rule here rejects, so a
            // faulty redraw ends with a wrong count and not in an endless loop.
            int rank = draws.empty() ? 3 : draws.front();
            if (!draws.empty()) {
                draws.pop_front();
            }
            return rank;
        });
        EXPECT_EQ(got.rank, c.expected.rank);
        EXPECT_EQ(got.luck, c.expected.luck);
        EXPECT_EQ(got.unluck, c.expected.unluck);
        EXPECT_EQ(used, c.used);
    }
}

// The rank is 1 + floor(r * 7): 0.142 * 7 = 0.994 gives 1 and 0.143 * 7 = 1.001 gives 2. The last
// fraction is the largest float below 1 and must still give 7, not 8.
TEST(LoginBonusRulesTest, RanksComeFromRandomFractions) {
    pk::Random::scriptFractions({0.0f, 0.142f, 0.143f, 0.5f, 0.857f, 0.99999994f});
    std::vector<int> ranks;
    for (int i = 0; i < 6; ++i) {
        ranks.push_back(Rules::drawRank());
    }
    EXPECT_EQ(ranks, (std::vector<int>{1, 1, 2, 4, 6, 7}));
    pk::Random::reset();
}

// Boxes are numbered by rows from the top left: index 5 is column 2 of row 1. Columns are 164
// apart and rows 162, with y growing upwards. The odd width of 641 shows that half of it is cut to
// 320.
TEST(LoginBonusRulesTest, TheBoxesFormAThreeByThreeGrid) {
    const pk::Size size{641, 960};
    EXPECT_EQ(Rules::boxPosition(0, size).x, 320 - 164);
    EXPECT_EQ(Rules::boxPosition(4, size).x, 320);
    EXPECT_EQ(Rules::boxPosition(8, size).x, 320 + 164);
    EXPECT_EQ(Rules::boxPosition(1, size).y, 273 + 162);
    EXPECT_EQ(Rules::boxPosition(5, size).y, 273);
    EXPECT_EQ(Rules::boxPosition(7, size).y, 273 - 162);
}

// Only the exact totals 10 and 20 bring a fairy; the days on either side, and 30, give an empty
// optional.
TEST(LoginBonusRulesTest, LoginDaysTenAndTwentyBringTheirFairies) {
    EXPECT_EQ(Rules::loginFairy(10), 10);
    EXPECT_EQ(Rules::loginFairy(20), 11);
    for (int total : {1, 9, 11, 19, 21, 30}) {
        EXPECT_EQ(Rules::loginFairy(total), std::nullopt) << total;
    }
}

} // namespace
