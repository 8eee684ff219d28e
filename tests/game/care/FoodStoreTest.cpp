/*
 * Exercises eating and stock listing against a temporary store with a pinned clock. Each test
 * starts from three catalogue foods and a player at stomach 30, adds stock rows, then calls
 * FoodStore and reads the rows back from the store. A meal makes two writes, the stock row and
 * then the stomach, and the tests hold them to all or nothing by making either one fail.
 */
#include "game/care/FoodStore.h"

#include "engine/base/Clock.h"
#include "game/care/CareStore.h"
#include "game/care/FoodRules.h"
#include "game/store/FoodModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kNow = 1700000000;

class FoodStoreTest : public testing::Test {
protected:
    void SetUp() override {
        pk::Clock::pin(kNow);
        // The order fixes the IDs used below: 香蕉 is food 1, 饭团 food 2 and 苹果 food 3.
        for (const char* name : {"香蕉", "饭团", "苹果"}) {
            auto food = FoodModel::create();
            food->setName(name);
            write(*food);
        }
        auto user = UserModel::create();
        user->setStomach(30);
        // An eating time other than the pinned now lets a test tell a meal that set it to kNow
        // from one that left it alone.
        user->setEatTime(kNow - 100);
        write(*user);
    }
    void TearDown() override { pk::Clock::unpin(); }

    static void write(SQLiteAbstractModel& record) {
        SQLiteWrapper::sharedInstance()->insertReplaceModel(record);
    }
    static void stockUp(int foodID, int amount) {
        auto row = UserFoodModel::create();
        row->setFoodID(foodID);
        row->setAmount(amount);
        write(*row);
    }
    // A missing row and a row of amount 0 both give 0, so a test that cares whether the row itself
    // is gone counts findAll() instead.
    static int amountOf(int foodID) {
        for (const auto& row : UserFoodModel::findAll()) {
            if (row->getFoodID() == foodID) {
                return row->getAmount();
            }
        }
        return 0;
    }
    static void setStomach(int stomach) {
        auto user = UserModel::loadPlayer();
        user->setStomach(stomach);
        write(*user);
    }
    static int stomach() { return UserModel::loadPlayer()->getStomach(); }

    pk::test::TempStore m_store;
};

TEST_F(FoodStoreTest, AMealTheDiskRefusesIsNotEatenAndGivesNothing) {
    struct Case {
        const char* name;
        int failingWrite; // 0: the disk stays full
    };
    // The food's row, then the stomach: whichever write fails, nothing of the meal stays.
    const Case cases[] = {{"full disk", 0}, {"the stock write refused", 1}, {"the stomach write refused", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pk::test::FailingDisk disk;
        // With the store closed, the next access opens it again while the failing disk is in
        // place.
        SQLiteWrapper::sharedInstance()->close();
        stockUp(2, 3);
        setStomach(30);
        auto user = UserModel::loadPlayer();
        user->setExp(200);
        write(*user);
        testing::internal::CaptureStdout();
        if (c.failingWrite == 0) {
            disk.fill();
        } else {
            disk.failNthWrite(c.failingWrite);
        }
        EXPECT_EQ(FoodStore::eat(2), FoodAnswer::Refused);
        // The cases that refused a single write now get a full disk too, so the gain asked for
        // next has to come out right with nothing storable: the 200 EXP set above and no level
        // risen.
        disk.fill();
        const CareGain gain = CareStore::careGain(CareAction::Meal, CareState());
        testing::internal::GetCapturedStdout();
        disk.mend();
        EXPECT_EQ(amountOf(2), 3);
        EXPECT_EQ(stomach(), 30);
        EXPECT_EQ(gain.exp, 200);
        EXPECT_FALSE(gain.levelRose);
        EXPECT_EQ(UserModel::loadPlayer()->getExp(), 200);
        // Once the disk takes writes again the meal goes through.
        EXPECT_EQ(FoodStore::eat(2), FoodAnswer::Eaten);
        EXPECT_EQ(amountOf(2), 2);
        // Clears the stock so that the next round's stockUp(2, 3) is the only row amountOf(2) can
        // find.
        for (std::unique_ptr<UserFoodModel>& row : UserFoodModel::findAll()) {
            SQLiteWrapper::sharedInstance()->deleteModel(std::move(row));
        }
    }
}

TEST_F(FoodStoreTest, StockListsRowsInStoreOrderWithCatalogueNames) {
    EXPECT_TRUE(FoodStore::stock().empty()) << "no stock table yet";
    stockUp(3, 2);
    stockUp(1, 20);
    stockUp(2, 0);
    const std::vector<FoodStock> stock = FoodStore::stock();
    // Three rows were written, but the one with amount 0 is not listed.
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0].foodID, 3);
    EXPECT_EQ(stock[0].name, "苹果");
    EXPECT_EQ(stock[0].amount, 2);
    EXPECT_EQ(stock[1].foodID, 1);
    EXPECT_EQ(FoodRules::listLabel(stock[1].name, stock[1].amount), "香蕉 ×20");
}

TEST_F(FoodStoreTest, EatingTakesOneFromTheStockAndTheLastRemovesTheRow) {
    stockUp(1, 3);
    stockUp(2, 1);
    EXPECT_EQ(FoodStore::eat(1), FoodAnswer::Eaten);
    EXPECT_EQ(amountOf(1), 2);
    // The first meal lifts the stomach from 30 to 70, and the second starts from that 70 and stops
    // at 100.
    EXPECT_EQ(stomach(), 70);
    EXPECT_EQ(UserModel::loadPlayer()->getEatTime(), kNow);

    EXPECT_EQ(FoodStore::eat(2), FoodAnswer::Eaten);
    EXPECT_EQ(UserFoodModel::findAll().size(), 1u) << "the last one takes the row with it";
    EXPECT_EQ(stomach(), 100) << "capped";
}

TEST_F(FoodStoreTest, AFullStomachKeepsTheFood) {
    stockUp(1, 1);
    setStomach(100);
    EXPECT_EQ(FoodStore::eat(1), FoodAnswer::Full);
    EXPECT_EQ(amountOf(1), 1);
    EXPECT_EQ(stomach(), 100);
}

TEST_F(FoodStoreTest, AVanishedStockRowFeedsNothing) {
    EXPECT_EQ(FoodStore::eat(1), FoodAnswer::Vanished) << "no stock table at all";
    stockUp(2, 1);
    EXPECT_EQ(FoodStore::eat(1), FoodAnswer::Vanished);
    stockUp(1, 0);
    EXPECT_EQ(FoodStore::eat(1), FoodAnswer::Vanished) << "an empty row is no stock";
    EXPECT_EQ(amountOf(1), 0);
    EXPECT_EQ(stomach(), 30);
    EXPECT_EQ(UserModel::loadPlayer()->getEatTime(), kNow - 100);
}

TEST_F(FoodStoreTest, AFailedWriteLosesNeitherTheFoodNorTheMeal) {
    stockUp(1, 2);
    // The second write is the stomach's, so the stock row already lowered from 2 to 1 has to go
    // back to 2.
    SQLiteWrapper::sharedInstance()->failNthWriteForTesting(2);
    FoodStore::eat(1);
    EXPECT_EQ(amountOf(1), 2);
    EXPECT_EQ(stomach(), 30);
}

TEST_F(FoodStoreTest, NamesComeFromTheCatalogue) {
    EXPECT_EQ(FoodStore::nameOf(2), "饭团");
    EXPECT_EQ(FoodStore::nameOf(99), "");
}

} // namespace
