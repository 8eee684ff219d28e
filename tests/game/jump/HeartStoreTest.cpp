/*
 * Checks that the heart rules reach the database whole, and that a refused write is reported and
 * leaves the stored record as it was. Each test changes a loaded `UserModel` through `HeartStore`,
 * then reads a second copy with `stored()`, so that it judges the database and not the object in
 * memory. `refuseNextWrite` arms a single failure for the write that follows it.
 */
#include "game/jump/HeartStore.h"

#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::int64_t kNow = 1700000000;

class HeartStoreTest : public testing::Test {
protected:
    // The stored player, read back as a screen reads it.
    static std::unique_ptr<UserModel> player(int hearts, std::int64_t lastPlayTime, int coin = 0) {
        std::unique_ptr<UserModel> user = UserModel::create();
        user->setHeartCount(hearts);
        user->setLastPlayTime(lastPlayTime);
        user->setCoin(coin);
        // This is a write too, so `refuseNextWrite` has to be called after `player`; armed
        // earlier, it would hit the set-up instead of the call under test.
        EXPECT_TRUE(UserModel::storePlayer(*user));
        return UserModel::loadPlayer();
    }
    static std::unique_ptr<UserModel> stored() { return UserModel::loadPlayer(); }
    static void refuseNextWrite() { SQLiteWrapper::sharedInstance()->failNthWriteForTesting(1); }

    pk::test::TempStore m_store;
};

TEST_F(HeartStoreTest, ARefillIsStoredOnlyWhenItChangesSomethingAndARefusalIsSaid) {
    using W = HeartStore::Written;
    std::unique_ptr<UserModel> user = player(0, kNow - 301);
    EXPECT_EQ(HeartStore::refill(*user, kNow), W::Stored);
    EXPECT_EQ(stored()->getHeartCount(), 1);
    EXPECT_EQ(stored()->getLastPlayTime(), kNow);
    // The start moved to `kNow`, so ten seconds later no heart is due and there is nothing to
    // write.
    EXPECT_EQ(HeartStore::refill(*user, kNow + 10), W::Unchanged);

    user = player(0, kNow - 301);
    refuseNextWrite();
    EXPECT_EQ(HeartStore::refill(*user, kNow), W::Refused);
    // Neither half of the refill got through: the old count and the old start still belong
    // together, so the heart can be given by a later tick.
    EXPECT_EQ(stored()->getHeartCount(), 0);
    EXPECT_EQ(stored()->getLastPlayTime(), kNow - 301);
}

TEST_F(HeartStoreTest, APurchaseIsStoredWholeOrRefused) {
    using P = HeartStore::Purchase;
    std::unique_ptr<UserModel> user = player(1, kNow, 100);
    EXPECT_EQ(HeartStore::buyHearts(*user, 1), P::Bought);
    EXPECT_EQ(stored()->getHeartCount(), 2);
    EXPECT_EQ(stored()->getCoin(), 70);
    EXPECT_EQ(HeartStore::buyHearts(*user, 2), P::Full);
    // The unnamed record lives until the end of this statement. `player` has stored its 29 coins,
    // so the next line reads this record and no longer the one with 70.
    EXPECT_EQ(HeartStore::buyHearts(*player(0, kNow, 29), 1), P::TooFewCoins);
    EXPECT_EQ(stored()->getCoin(), 29);

    user = player(1, kNow, 100);
    refuseNextWrite();
    EXPECT_EQ(HeartStore::buyHearts(*user, 1), P::Refused);
    EXPECT_EQ(stored()->getHeartCount(), 1);
    EXPECT_EQ(stored()->getCoin(), 100);
}

TEST_F(HeartStoreTest, ARunsHeartIsStoredEvenWhenNoneIsLeftToTake) {
    const struct {
        const char* name;
        int hearts;
        std::int64_t since;
        bool refused;
        // Written as {stored, taken}. `taken` can be true although the write was refused, so a run
        // may start only when both are true.
        HeartStore::Run expected;
        int storedHearts;
    } cases[] = {
        {"a heart taken", 2, 100, false, {true, true}, 1},
        {"the heart due is counted, then taken", 0, 301, false, {true, true}, 0},
        {"none to take: the tick is stored", 0, 100, false, {true, false}, 0},
        {"a refused write starts nothing", 2, 100, true, {false, true}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<UserModel> user = player(c.hearts, kNow - c.since);
        if (c.refused)
            refuseNextWrite();
        const HeartStore::Run run = HeartStore::takeHeartForRun(*user, kNow);
        EXPECT_EQ(run.stored, c.expected.stored);
        EXPECT_EQ(run.taken, c.expected.taken);
        EXPECT_EQ(stored()->getHeartCount(), c.storedHearts);
    }
}

TEST_F(HeartStoreTest, TheTopsTutorialStepsAreStored) {
    std::unique_ptr<UserModel> user = player(3, kNow);
    user->setTutorial(100);
    EXPECT_TRUE(HeartStore::finishHowTo(*user));
    EXPECT_EQ(stored()->getTutorial(), HeartRules::kTutorialHowToDone);
    user->setPlayCount(2);
    EXPECT_TRUE(HeartStore::leaveTop(*user));
    // Leaving lifts 600 straight to 1000; no run is needed in between.
    EXPECT_EQ(stored()->getTutorial(), HeartRules::kTutorialDone);
    EXPECT_EQ(stored()->getPlayCount(), 0);
    // The new record holds no EXP, so the stored amount is exactly one gift, although two plays
    // were counted.
    EXPECT_EQ(stored()->getExp(), HeartRules::kLeaveExp);
}

} // namespace
