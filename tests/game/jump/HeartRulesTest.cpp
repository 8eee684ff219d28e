/*
 * Checks the rules for hearts, coins and tutorial steps directly on a user record, without a
 * screen. Time is passed in as an argument, so refills are tested against a fixed now. At most
 * three hearts are refilled, one for each full period of 300 seconds, and the start of the period
 * is kept in the last play time.
 */
#include "game/jump/HeartRules.h"

#include "game/store/UserModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr std::time_t kNow = 1700000000;

std::unique_ptr<UserModel> user(int hearts, std::time_t lastPlayTime, int coin = 0) {
    auto u = UserModel::create();
    u->setHeartCount(hearts);
    u->setLastPlayTime(lastPlayTime);
    u->setCoin(coin);
    return u;
}

// The timer text is what remains of the period: 299 s gone leaves 0:01, and 10 s gone leaves 4:50.
// After 601 s two whole periods have passed, so 1 + 2 = 3 hearts, and a full count has an empty
// text. Leftover seconds are not carried over: after 301 s the period starts at now, not one
// second earlier.
TEST(HeartRulesTest, TheRefillClock) {
    struct Case {
        const char* name;
        int hearts;
        std::time_t since; // seconds before now that the period started
        bool changed;
        int heartsAfter;
        std::time_t periodStart; // seconds before now, after the tick
        const char* timer;
    };
    const Case cases[] = {
        {"not yet", 0, 299, false, 0, 299, "0:01"},
        {"exactly one period", 0, 300, true, 1, 0, "5:00"},
        {"one period and a second: one heart, the period restarts now", 0, 301, true, 1, 0, "5:00"},
        {"two periods", 1, 601, true, 3, 0, ""},
        {"away long enough for all three", 0, 1000, true, 3, 0, ""},
        {"away for days, never more than three", 2, 900000, true, 3, 0, ""},
        {"full: nothing runs", 3, 100000, false, 3, 100000, ""},
        {"the clock was set back: the period starts now", 0, -1000, true, 0, 0, "5:00"},
        {"a count below zero is read as none", -2, 10, true, 0, 10, "4:50"},
    };
    for (const Case& c : cases) {
        auto u = user(c.hearts, kNow - c.since);
        EXPECT_EQ(HeartRules::refill(*u, kNow), c.changed) << c.name;
        EXPECT_EQ(u->getHeartCount(), c.heartsAfter) << c.name;
        // A refill moves the start to now, but a full record keeps its old one, and so does a
        // negative count that is merely raised to 0.
        EXPECT_EQ(u->getLastPlayTime(), kNow - c.periodStart) << c.name;
        EXPECT_EQ(HeartRules::timerText(*u, kNow), c.timer) << c.name;
    }
}

TEST(HeartRulesTest, AFutureStartNoLongerBlocksTheRefill) {
    // The first refill pulls the start back from 5000 s ahead to now; otherwise the heart would be
    // due only after 5300 s instead of 300.
    auto u = user(0, kNow + 5000);
    HeartRules::refill(*u, kNow);
    EXPECT_FALSE(HeartRules::refill(*u, kNow + 299));
    EXPECT_TRUE(HeartRules::refill(*u, kNow + 300));
    EXPECT_EQ(u->getHeartCount(), 1);
}

TEST(HeartRulesTest, TheHeartOfferFollowsTheHeartsHeld) {
    // One choice is offered for each missing heart, at 30 coins apiece; a full or out-of-range
    // count gives an empty text.
    EXPECT_EQ(HeartRules::heartOfferTitles(2), "购买１个(30金币)");
    EXPECT_EQ(HeartRules::heartOfferTitles(1), "购买１个(30金币), 购买２个(60金币)");
    EXPECT_EQ(HeartRules::heartOfferTitles(0), "购买１个(30金币), 购买２个(60金币), 购买３个(90金币)");
    for (int count : {3, 4, -1})
        EXPECT_EQ(HeartRules::heartOfferTitles(count), "") << count;
}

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
    // Coins are checked before room: 3 hearts with 10 coins reports too few coins, though the
    // hearts are full as well. With 2 hearts and 100 coins, buying 2 is affordable but would make
    // 4, so it is refused whole and nothing is charged.
    const Case cases[] = {
        {2, 29, 1, P::TooFewCoins, 2, 29}, {2, 30, 1, P::Bought, 3, 0},       {0, 90, 3, P::Bought, 3, 0},
        {1, 59, 2, P::TooFewCoins, 1, 59}, {2, 100, 2, P::Full, 2, 100},      {3, 100, 1, P::Full, 3, 100},
        {1, 100, 2, P::Bought, 3, 40},     {3, 10, 1, P::TooFewCoins, 3, 10},
    };
    for (const Case& c : cases) {
        auto u = user(c.hearts, kNow - 100, c.coin);
        const std::string name = std::to_string(c.hearts) + " hearts, " + std::to_string(c.coin) +
                                 " coins, buy " + std::to_string(c.bought);
        EXPECT_EQ(HeartRules::buyHearts(*u, c.bought), c.result) << name;
        EXPECT_EQ(u->getHeartCount(), c.heartsAfter) << name;
        EXPECT_EQ(u->getCoin(), c.coinAfter) << name;
        // Buying leaves the refill period alone, even when it fills the hearts.
        EXPECT_EQ(u->getLastPlayTime(), kNow - 100) << name;
    }
}

TEST(HeartRulesTest, ARunTakesOneHeartAndStartsThePeriodOnlyFromFull) {
    struct Case {
        int hearts;
        bool taken;
        int left;
        std::time_t periodStart;
    };
    // From 3 hearts the period starts now; from 2 or 1 it is already running and must not be set
    // back. With none left, neither the hearts nor the play count of 4 changes.
    for (const Case& c : {Case{3, true, 2, kNow}, Case{2, true, 1, kNow - 100}, Case{1, true, 0, kNow - 100},
                          Case{0, false, 0, kNow - 100}}) {
        auto u = user(c.hearts, kNow - 100);
        u->setPlayCount(4);
        EXPECT_EQ(HeartRules::takeHeartForRun(*u, kNow), c.taken) << c.hearts;
        EXPECT_EQ(u->getHeartCount(), c.left) << c.hearts;
        EXPECT_EQ(u->getLastPlayTime(), c.periodStart) << c.hearts;
        EXPECT_EQ(u->getPlayCount(), c.taken ? 5 : 4) << c.hearts;
    }
}

TEST(HeartRulesTest, TheTutorialStepsOfTheTop) {
    struct Case {
        int tutorial;
        int afterPlay;
        int afterLeaving;
    };
    // Playing lifts steps up to 600 to 650 and leaves 601 as it is; leaving lifts steps up to 650
    // to 1000 and leaves 651.
    for (const Case& c : {Case{100, 650, 1000}, Case{600, 650, 1000}, Case{601, 601, 1000},
                          Case{650, 650, 1000}, Case{651, 651, 651}, Case{1000, 1000, 1000}}) {
        auto u = user(1, kNow);
        u->setTutorial(c.tutorial);
        HeartRules::takeHeartForRun(*u, kNow);
        EXPECT_EQ(u->getTutorial(), c.afterPlay) << c.tutorial;
        // Set again because the run above may have moved the step, and leaving has to be tried
        // from the same start.
        u->setTutorial(c.tutorial);
        HeartRules::leaveTop(*u);
        EXPECT_EQ(u->getTutorial(), c.afterLeaving) << c.tutorial;
    }
    auto u = user(1, kNow);
    u->setTutorial(100);
    HeartRules::finishHowTo(*u);
    EXPECT_EQ(u->getTutorial(), 600);
}

TEST(HeartRulesTest, LeavingGivesFiveExpOnceForAnyNumberOfPlays) {
    struct Case {
        int plays;
        int exp;
        int expAfter;
    };
    // The result is kept between 0 and 7420: 7418 + 5 stops at 7420, and -10 + 5 is raised to 0.
    // Without a play no exp is given.
    for (const Case& c :
         {Case{4, 100, 105}, Case{1, 100, 105}, Case{0, 100, 100}, Case{2, 7418, 7420}, Case{3, -10, 0}}) {
        auto u = user(1, kNow);
        u->setPlayCount(c.plays);
        u->setExp(c.exp);
        HeartRules::leaveTop(*u);
        EXPECT_EQ(u->getExp(), c.expAfter) << c.plays << " plays from " << c.exp;
        EXPECT_EQ(u->getPlayCount(), 0);
    }
}

} // namespace
