/*
 * Runs the farm's stored operations against a real database and reads the user and item rows back,
 * so it checks what was saved and not only what was returned. Each test first calls prepare() with
 * a seed stock and, where needed, a change to the user. Random draws, the write failure and the
 * database connection are shared by the whole process, so a test that alters them relies on
 * TearDown() or on its own clean-up.
 */
#include "game/farm/FarmStore.h"

#include "engine/base/Random.h"
#include "game/farm/FarmHarness.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"

#include <gtest/gtest.h>

namespace {

class FarmStoreTest : public pk::test::FarmHarness {
protected:
    // Scripted fractions and a pending write failure would otherwise reach the next test, so both
    // are cleared before the base class tears down.
    void TearDown() override {
        pk::Random::reset();
        SQLiteWrapper::sharedInstance()->failNthWriteForTesting(0);
        FarmHarness::TearDown();
    }
    static void setExp(int exp) {
        std::unique_ptr<UserModel> user = loadUser();
        user->setExp(exp);
        saveUser(*user);
    }
};

// The first call has to insert the missing row and the second has to find it; a second insert
// would make the row count 2.
TEST_F(FarmStoreTest, AMissingSeedRowIsCreatedOnce) {
    prepare(0);
    for (std::unique_ptr<UserItemModel>& row : UserItemModel::findAll()) {
        SQLiteWrapper::sharedInstance()->deleteModel(std::move(row));
    }
    EXPECT_EQ(FarmStore::seedCount(), 0);
    EXPECT_EQ(FarmStore::seedCount(), 0);
    const auto rows = UserItemModel::findAll("itemID=1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->getAmount(), 0);
}

// The farm level can trail the room level: 8 exp is room level 2 but farm level 1, and 230 exp is
// 10 against 9, while 456 exp gives 14 for both.
TEST_F(FarmStoreTest, TheFarmLevelCountsPassedLevelsAndUnlocksFoodsByFriendForms) {
    prepare(0);
    const struct {
        int exp;
        int roomLevel;
        int farmLevel;
        int forms;
    } cases[] = {
        {0, 1, 1, 1}, {7, 1, 1, 1}, {8, 2, 1, 1}, {230, 10, 9, 1}, {456, 14, 14, 2}, {7420, 0, 0, 11},
    };
    for (const auto& c : cases) {
        setExp(c.exp);
        // A room level of 0 in the table means the levels are not checked; the 7420 exp row is
        // there for its 11 forms alone.
        if (c.roomLevel) {
            EXPECT_EQ(loadUser()->getLevel(), c.roomLevel) << c.exp;
            EXPECT_EQ(FarmStore::farmLevel(), c.farmLevel) << c.exp;
        }
        EXPECT_EQ(FarmStore::unlockedForms(), c.forms) << c.exp;
    }
}

TEST_F(FarmStoreTest, PlantingTakesASeedAndNeverStoresBelowZero) {
    prepare(3);
    EXPECT_EQ(FarmStore::plant(true).seeds, 2);
    EXPECT_TRUE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(loadUser()->getSeedTime(), pk::Clock::now());

    prepare(0);
    std::unique_ptr<UserModel> user = loadUser();
    // Cleared by hand so that the check after the refused planting proves that plant() did not set
    // it.
    user->setPlantSeedFlg(false);
    saveUser(*user);
    EXPECT_TRUE(FarmStore::plant(true).noSeed) << "the farm needs a seed";
    EXPECT_FALSE(loadUser()->getPlantSeedFlg());
    EXPECT_TRUE(FarmStore::plant(false).planted) << "the tutorial plants anyway";
    EXPECT_TRUE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(seeds(), 0);
}

// A failed write has to look different from an empty stock: planted and noSeed are both false, and
// the returned count is the untouched 3.
TEST_F(FarmStoreTest, APlantingTheDiskRefusesPlantsNothing) {
    for (bool needSeed : {true, false}) {
        SCOPED_TRACE(needSeed);
        pk::test::FailingDisk disk;
        // Closed after the failing disk is set up, so that prepare() has to open the database
        // again with it in place.
        SQLiteWrapper::sharedInstance()->close();
        prepare(3);
        disk.fill();
        testing::internal::CaptureStdout();
        const FarmStore::Planting planting = FarmStore::plant(needSeed);
        testing::internal::GetCapturedStdout();
        disk.mend();
        EXPECT_FALSE(planting.planted);
        EXPECT_FALSE(planting.noSeed);
        EXPECT_EQ(planting.seeds, 3);
        EXPECT_FALSE(loadUser()->getPlantSeedFlg());
        EXPECT_EQ(seeds(), 3);
    }
}

// Farm food n is counted under foods(n + 1), so a harvest of {1, 1, 4} adds two to foods(2) and
// one to foods(5).
TEST_F(FarmStoreTest, TheHarvestIsStoredWholeOrNotAtAll) {
    prepare(0, [](UserModel& u) {
        planted(u, 3000);
        u.setPlantID(2);
    });
    const int before = foods(2);
    // Refusing the third write lets earlier ones through first, so unchanged counts show that
    // those were undone. The failure strikes once: the second harvest succeeds without a reset.
    SQLiteWrapper::sharedInstance()->failNthWriteForTesting(3);
    EXPECT_FALSE(FarmStore::harvest({1, 1, 4}));
    EXPECT_TRUE(loadUser()->getPlantSeedFlg()) << "a refused write keeps the crop in the ground";
    EXPECT_EQ(foods(2), before);
    EXPECT_EQ(foods(5), 0);

    // The optional second argument stores the tutorial value together with the harvest.
    EXPECT_TRUE(FarmStore::harvest({1, 1, 4}, FarmRules::kTutorialHarvested));
    EXPECT_FALSE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(loadUser()->getPlantID(), 0);
    EXPECT_EQ(loadUser()->getTutorial(), FarmRules::kTutorialHarvested);
    EXPECT_EQ(foods(2), before + 2);
    EXPECT_EQ(foods(5), 1);
}

TEST_F(FarmStoreTest, DrawsComeFromTheForms) {
    prepare(0);
    setExp(7420);
    pk::Random::scriptFractions({0.0f, 0.5f, 0.99f});
    EXPECT_EQ(FarmStore::drawHarvest(), (std::vector<int>{1, 6, 10}));
}

TEST_F(FarmStoreTest, TheVarietyIsDrawnOnceAndKept) {
    prepare(0, [](UserModel& u) { planted(u, 2400); });
    // The fraction 0.5 draws variety 2 and 0.9 would draw 3, so a second answer of 2 shows that
    // the stored variety was used without a new draw.
    pk::Random::scriptFractions({0.5f, 0.9f});
    EXPECT_EQ(FarmStore::plantVariety(), 2);
    EXPECT_EQ(FarmStore::plantVariety(), 2);
    EXPECT_EQ(loadUser()->getPlantID(), 2);
}

TEST_F(FarmStoreTest, SeedsAreBoughtOnlyWhenTheCoinsCoverThem) {
    prepare(4, [](UserModel& u) { u.setCoin(29); });
    SeedPurchase purchase = FarmStore::buySeeds({1, 30});
    EXPECT_FALSE(purchase.bought);
    EXPECT_EQ(loadUser()->getCoin(), 29);
    EXPECT_EQ(seeds(), 4);

    std::unique_ptr<UserModel> user = loadUser();
    user->setCoin(300);
    saveUser(*user);
    purchase = FarmStore::buySeeds({10, 300});
    EXPECT_TRUE(purchase.bought);
    EXPECT_EQ(purchase.seeds, 14);
    EXPECT_EQ(purchase.coins, 0);
    EXPECT_EQ(loadUser()->getCoin(), 0);
    EXPECT_EQ(seeds(), 14);
}

// Taken literally, a planting time of 0 or -1 would lie decades back and the crop would flower at
// once. Reading the plot replaces it with the current time, both in the returned record and in the
// database.
TEST_F(FarmStoreTest, AnUnsetPlantingTimeRestartsGrowthNow) {
    for (const std::int64_t unset : {std::int64_t{0}, std::int64_t{-1}}) {
        prepare(0, [unset](UserModel& u) {
            u.setPlantSeedFlg(true);
            u.setSeedTime(unset);
        });
        EXPECT_EQ(FarmStore::plotRecord()->getSeedTime(), pk::Clock::now()) << unset;
        EXPECT_EQ(loadUser()->getSeedTime(), pk::Clock::now()) << unset;
    }
}

} // namespace
