/*
 * Grants login rewards to a stored user and reads the outcome back from the store. Each test
 * starts from a user row with 50 coins and 4 counted days, calls the grant with a rank, and checks
 * fresh loads rather than the model it passed in.
 */
#include "game/home/LoginBonusStore.h"

#include "game/store/SQLiteWrapper.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LoginBonusStoreTest : public testing::Test {
protected:
    void SetUp() override {
        m_user = UserModel::create();
        m_user->setCoin(50);
        m_user->setTotalLoginNum(4);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*m_user);
    }
    // Gives -1 when there is no row, so a missing item is not mistaken for a stock of zero.
    static int seeds() {
        std::unique_ptr<UserItemModel> item = UserItemModel::findByItemID(1);
        return item ? item->getAmount() : -1;
    }

    pk::test::TempStore m_store;
    std::unique_ptr<UserModel> m_user;
};

TEST_F(LoginBonusStoreTest, AWinPaysCoinsAndOtherRanksPaySeeds) {
    ASSERT_TRUE(LoginBonusStore::grantReward(*m_user, 1));
    // Rank 1 adds 200 to the 50 coins.
    EXPECT_EQ(UserModel::loadPlayer()->getCoin(), 250);
    EXPECT_EQ(seeds(), -1);
    // The seed row is made when missing, then topped up.
    ASSERT_TRUE(LoginBonusStore::grantReward(*m_user, 3));
    EXPECT_EQ(seeds(), 5);
    ASSERT_TRUE(LoginBonusStore::grantReward(*m_user, 7));
    EXPECT_EQ(seeds(), 10);
    EXPECT_EQ(UserItemModel::findAll().size(), 1u);
    EXPECT_EQ(UserModel::loadPlayer()->getCoin(), 250);
}

TEST_F(LoginBonusStoreTest, ARefusedWriteKeepsNeitherTheDayNorTheReward) {
    m_user->setTotalLoginNum(5);
    // The first write passes and the second is refused, so it must be undone too.
    SQLiteWrapper::sharedInstance()->failNthWriteForTesting(2);
    EXPECT_FALSE(LoginBonusStore::grantReward(*m_user, 2));
    std::unique_ptr<UserModel> stored = UserModel::loadPlayer();
    EXPECT_EQ(stored->getTotalLoginNum(), 4);
    EXPECT_EQ(seeds(), -1);
}

} // namespace
