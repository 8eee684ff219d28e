/*
 * Checks the heart arithmetic on a plain `HeartRecord`, with the time passed in as a number and no
 * store or screen involved. One start time, `lastPlayTime`, carries the whole refill clock: ticks
 * turn the seconds since it into hearts, runs start it, and purchases leave it alone. Two long
 * tests move the clock away from real time and back, and compare the hearts with what real time
 * could have given. The rest cover prices, the tutorial steps and the EXP for leaving, mostly as
 * tables with a case on each side of a limit.
 */
#include "game/jump/HeartRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A fixed present keeps elapsed times exact, whatever the real clock says.
constexpr std::int64_t kNow = 1700000000;

HeartRecord user(int hearts, std::int64_t lastPlayTime, int coin = 0) {
    HeartRecord u;
    u.heartCount = hearts;
    u.lastPlayTime = lastPlayTime;
    u.coin = coin;
    return u;
}

// A heart comes back for each whole 300 seconds, up to three. A tick that gives hearts restarts
// the period at now and drops the remainder: 601 seconds give two hearts and the odd second is
// lost. The timer text is 300 minus the elapsed seconds, so 299 reads 0:01 and 10 reads 4:50; with
// full hearts it is empty.
TEST(HeartRulesTest, TheRefillClock) {
    struct Case {
        const char* name;
        int hearts;
        std::int64_t since; // seconds before now that the period started
        bool changed;
        int heartsAfter;
        std::int64_t periodStart; // seconds before now, after the tick
        const char* timer;
    };
    const Case cases[] = {
        {"not yet", 0, 299, false, 0, 299, "0:01"},
        {"exactly one period", 0, 300, true, 1, 0, "5:00"},
        {"one period and a second: one heart, the period restarts now", 0, 301, true, 1, 0, "5:00"},
        {"two periods", 1, 601, true, 3, 0, ""},
        {"away long enough for all three", 0, 1000, true, 3, 0, ""},
        {"away for days, never more than three", 2, 900000, true, 3, 0, ""},
        {"full: no period runs, the start keeps the latest time seen", 3, 100000, true, 3, 0, ""},
        {"full, the clock behind the start: the start stays", 3, -1000, false, 3, -1000, ""},
        {"the clock was set back: the start stays, the period waits", 0, -1000, false, 0, -1000, "5:00"},
        {"a count below zero is read as none", -2, 10, true, 0, 10, "4:50"},
    };
    for (const Case& c : cases) {
        // A negative `since` puts the start ahead of the clock, as after the clock was set back.
        auto u = user(c.hearts, kNow - c.since);
        EXPECT_EQ(HeartRules::refill(u, kNow), c.changed) << c.name;
        EXPECT_EQ(u.heartCount, c.heartsAfter) << c.name;
        EXPECT_EQ(u.lastPlayTime, kNow - c.periodStart) << c.name;
        EXPECT_EQ(HeartRules::timerText(u, kNow), c.timer) << c.name;
    }
}

// The start time must not follow the clock backwards. If a tick a week behind moved it there, the
// next tick at the right time would see a week of elapsed periods and fill the hearts.
TEST(HeartRulesTest, MovingTheClockBackAndForwardNeverGivesHeartsForTimeThatDidNotPass) {
    constexpr std::int64_t kHour = 3600;
    constexpr std::int64_t kWeek = 7 * 24 * kHour;
    constexpr std::int64_t kYear = 365 * 24 * kHour;
    struct Move {
        std::int64_t realSeconds; // real time that passes before the tick
        std::int64_t clockOffset; // how far the clock is from real time at the tick
    };
    struct Case {
        const char* name;
        int hearts;
        std::int64_t since; // the period's start, seconds before the real start time
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"back a week, forward a week", 0, 0, {{0, -kWeek}, {0, 0}}},
        {"back a week, forward a week, from a started period", 1, 299, {{0, -kWeek}, {0, 0}}},
        {"back a week, time passes behind, forward", 0, 0, {{0, -kWeek}, {301, -kWeek}, {0, 0}}},
        {"back an hour, forward an hour and a second", 2, 299, {{0, -kHour}, {1, 0}}},
        {"back and forward a year, three times",
         0,
         100,
         {{0, -kYear}, {0, 0}, {0, -kYear}, {0, 0}, {0, -kYear}, {0, 0}}},
        {"back a day, forward past the real time, back to it",
         0,
         0,
         {{0, -24 * kHour}, {0, 0}, {10, 0}, {0, -kHour}, {0, 0}}},
        {"full, back a week, forward", 3, 5000, {{0, -kWeek}, {0, 0}}},
    };
    for (const Case& c : cases) {
        auto u = user(c.hearts, kNow - c.since);
        std::int64_t real = kNow;
        for (const Move& move : c.moves) {
            // `real` adds up the time that truly passed, while the refill sees it shifted by the
            // offset.
            real += move.realSeconds;
            HeartRules::refill(u, real + move.clockOffset);
        }
        // A last tick with the clock put right, because that is when a start left in the past
        // would pay out.
        HeartRules::refill(u, real);
        // The most the real time could have given.
        const std::int64_t passed = real - kNow + c.since;
        // With 2 hearts, a start 299 seconds back and 1 second passed, 300 / 300 allows one more
        // heart, so 3 is the most.
        const int most = std::min<int>(HeartRules::kMaxHearts, c.hearts + static_cast<int>(passed / 300));
        EXPECT_LE(u.heartCount, most) << c.name;
        // A start ahead of real time would hold back hearts for time that does pass.
        EXPECT_LE(u.lastPlayTime, real) << c.name;
    }
    // Time that passed for real still counts once the clock is back.
    auto u = user(0, kNow);
    HeartRules::refill(u, kNow - kWeek);
    EXPECT_EQ(u.lastPlayTime, kNow);
    // The start stayed at `kNow` through the tick a week behind, so exactly one period has run
    // here.
    EXPECT_TRUE(HeartRules::refill(u, kNow + 300));
    EXPECT_EQ(u.heartCount, 1);
    // A run taken while the clock is behind does not restart the period in the past.
    auto full = user(3, kNow);
    EXPECT_TRUE(HeartRules::takeHeartForRun(full, kNow - kWeek));
    EXPECT_EQ(full.lastPlayTime, kNow);
    HeartRules::refill(full, kNow);
    EXPECT_EQ(full.heartCount, 2);
}

// Runs are the harder case, since a run from full hearts sets the start itself. Taken under a
// clock that is behind, it must keep the later start, or the forward tick would hand the heart
// straight back.
TEST(HeartRulesTest, RunsPlayedWhileTheClockIsMovedGetNoHeartsBackForTimeThatDidNotPass) {
    constexpr std::int64_t kHour = 3600;
    constexpr std::int64_t kDay = 24 * kHour;
    constexpr std::int64_t kWeek = 7 * kDay;
    enum class Do { Tick, Run };
    struct Step {
        Do what;
        std::int64_t realSeconds; // real time that passes before the step
        std::int64_t clockOffset; // how far the clock is from real time at the step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int hearts; // after a last tick at the real time
    };
    // Every case starts from full hearts that were filled a day before the real start time.
    const Case cases[] = {
        {"back a week, a run, forward", {{Do::Tick, 0, 0}, {Do::Run, 0, -kWeek}}, 2},
        {"back an hour, a run, forward", {{Do::Tick, 0, 0}, {Do::Run, 60, -kHour}}, 2},
        {"forward a week, a run, back", {{Do::Tick, 0, 0}, {Do::Run, 0, kWeek}}, 2},
        {"back a week, two runs, forward",
         {{Do::Tick, 0, 0}, {Do::Run, 0, -kWeek}, {Do::Run, 10, -kWeek}},
         1},
        {"back, a run, forward, back, a run, forward",
         {{Do::Tick, 0, 0}, {Do::Run, 0, -kDay}, {Do::Tick, 0, 0}, {Do::Run, 0, -kDay}},
         1},
        {"a run, then back and forward", {{Do::Run, 0, 0}, {Do::Tick, 0, -kWeek}}, 2},
        {"back, a run, a period passes behind the clock, forward",
         {{Do::Tick, 0, 0}, {Do::Run, 0, -kWeek}, {Do::Tick, 301, -kWeek}},
         3},
    };
    for (const Case& c : cases) {
        // The first tick of a case moves this day-old start to `kNow`. Without it, a run under a
        // set-back clock would leave the old start standing, and the forward tick would count a
        // day of periods.
        auto u = user(3, kNow - kDay);
        std::int64_t real = kNow;
        for (const Step& step : c.steps) {
            real += step.realSeconds;
            if (step.what == Do::Run)
                EXPECT_TRUE(HeartRules::takeHeartForRun(u, real + step.clockOffset)) << c.name;
            else
                HeartRules::refill(u, real + step.clockOffset);
        }
        // In the last case the run leaves 2 hearts and the start at `kNow`; 301 real seconds later
        // this tick counts one period and gives 3.
        HeartRules::refill(u, real);
        EXPECT_EQ(u.heartCount, c.hearts) << c.name;
    }
}

// One title for each amount that still fits, at 30 coins a heart: holding 1 leaves room for two.
// Full hearts, and counts outside the range, give an empty text.
TEST(HeartRulesTest, TheHeartOfferFollowsTheHeartsHeld) {
    EXPECT_EQ(HeartRules::heartOfferTitles(2), "购买１个(30金币)");
    EXPECT_EQ(HeartRules::heartOfferTitles(1), "购买１个(30金币), 购买２个(60金币)");
    EXPECT_EQ(HeartRules::heartOfferTitles(0), "购买１个(30金币), 购买２个(60金币), 购买３个(90金币)");
    for (int count : {3, 4, -1})
        EXPECT_EQ(HeartRules::heartOfferTitles(count), "") << count;
}

// The price is compared before the room, so 3 hearts with 10 coins is TooFewCoins, not Full. A
// purchase is whole or nothing: holding 2 and asking for 2 takes no coins, though one heart would
// fit.
TEST(HeartRulesTest, BuyingHearts) {
    using P = HeartRules::Purchase;
    struct Case {
        int hearts;
        int coin;
        int bought;
        P result;
        int heartsAfter;
        int coinAfter;
    };
    const Case cases[] = {
        {2, 29, 1, P::TooFewCoins, 2, 29}, {2, 30, 1, P::Bought, 3, 0},       {0, 90, 3, P::Bought, 3, 0},
        {1, 59, 2, P::TooFewCoins, 1, 59}, {2, 100, 2, P::Full, 2, 100},      {3, 100, 1, P::Full, 3, 100},
        {1, 100, 2, P::Bought, 3, 40},     {3, 10, 1, P::TooFewCoins, 3, 10},
    };
    for (const Case& c : cases) {
        auto u = user(c.hearts, kNow - 100, c.coin);
        const std::string name = std::to_string(c.hearts) + " hearts, " + std::to_string(c.coin) +
                                 " coins, buy " + std::to_string(c.bought);
        EXPECT_EQ(HeartRules::buyHearts(u, c.bought), c.result) << name;
        EXPECT_EQ(u.heartCount, c.heartsAfter) << name;
        EXPECT_EQ(u.coin, c.coinAfter) << name;
        // Buying leaves the period's start alone, so a countdown that is running goes on.
        EXPECT_EQ(u.lastPlayTime, kNow - 100) << name;
    }
}

// Below full a period is already running and keeps its start, so playing again does not put off
// the next heart. With no heart left, neither the record's start nor its play count changes.
TEST(HeartRulesTest, ARunTakesOneHeartAndStartsThePeriodOnlyFromFull) {
    struct Case {
        int hearts;
        bool taken;
        int left;
        std::int64_t periodStart;
    };
    for (const Case& c : {Case{3, true, 2, kNow}, Case{2, true, 1, kNow - 100}, Case{1, true, 0, kNow - 100},
                          Case{0, false, 0, kNow - 100}}) {
        auto u = user(c.hearts, kNow - 100);
        u.playCount = 4;
        EXPECT_EQ(HeartRules::takeHeartForRun(u, kNow), c.taken) << c.hearts;
        EXPECT_EQ(u.heartCount, c.left) << c.hearts;
        EXPECT_EQ(u.lastPlayTime, c.periodStart) << c.hearts;
        EXPECT_EQ(u.playCount, c.taken ? 5 : 4) << c.hearts;
    }
}

// The neighbouring values mark the limits. A run lifts 600 to 650 but leaves 601 alone; leaving
// the top lifts 650 to 1000 but leaves 651 alone.
TEST(HeartRulesTest, TheTutorialStepsOfTheTop) {
    struct Case {
        int tutorial;
        int afterPlay;
        int afterLeaving;
    };
    for (const Case& c : {Case{100, 650, 1000}, Case{600, 650, 1000}, Case{601, 601, 1000},
                          Case{650, 650, 1000}, Case{651, 651, 651}, Case{1000, 1000, 1000}}) {
        auto u = user(1, kNow);
        u.tutorial = c.tutorial;
        HeartRules::takeHeartForRun(u, kNow);
        EXPECT_EQ(u.tutorial, c.afterPlay) << c.tutorial;
        // Put back, so that leaving is tried from the case's own value and not from what the run
        // made of it.
        u.tutorial = c.tutorial;
        HeartRules::leaveTop(u);
        EXPECT_EQ(u.tutorial, c.afterLeaving) << c.tutorial;
    }
    auto u = user(1, kNow);
    u.tutorial = 100;
    HeartRules::finishHowTo(u);
    EXPECT_EQ(u.tutorial, 600);
}

// The 5 EXP are added before the limits of 0 and 7420 apply: 7418 + 5 = 7423 is cut to 7420, and
// -10 + 5 = -5 is raised to 0.
TEST(HeartRulesTest, LeavingGivesFiveExpOnceForAnyNumberOfPlays) {
    struct Case {
        int plays;
        int exp;
        int expAfter;
    };
    for (const Case& c :
         {Case{4, 100, 105}, Case{1, 100, 105}, Case{0, 100, 100}, Case{2, 7418, 7420}, Case{3, -10, 0}}) {
        auto u = user(1, kNow);
        u.playCount = c.plays;
        u.exp = c.exp;
        HeartRules::leaveTop(u);
        EXPECT_EQ(u.exp, c.expAfter) << c.plays << " plays from " << c.exp;
        EXPECT_EQ(u.playCount, 0);
    }
}

} // namespace
