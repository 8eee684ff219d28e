/*
 * Checks the finder methods of the store's models against rows written to a temporary database.
 * The first test stores a few foods and friends and expects each finder to return just the
 * matching rows, or null for no match. The second calls finders with nothing stored.
 */
#include "game/store/ModelFinders.h"

#include "game/store/UserFoodModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserStoryModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

namespace {

template <class R> void store(R& record) {
    SQLiteWrapper::sharedInstance()->insertReplaceModel(record);
}

TEST(ModelFindersTest, NamedFindersPickTheRowsTheirNameSays) {
    pk::test::TempStore temp;
    for (auto [foodID, amount] : {std::pair{3, 0}, {5, 2}, {7, 9}}) {
        std::unique_ptr<UserFoodModel> row = UserFoodModel::create();
        row->setFoodID(foodID);
        row->setAmount(amount);
        store(*row);
    }
    ASSERT_NE(UserFoodModel::findByFoodID(7), nullptr);
    EXPECT_EQ(UserFoodModel::findByFoodID(7)->getAmount(), 9);
    EXPECT_EQ(UserFoodModel::findByFoodID(4), nullptr);
    // Food 3 has amount 0 and is left out, while 5 and 7 come back in the order they were stored.
    std::vector<std::unique_ptr<UserFoodModel>> stock = UserFoodModel::findInStock();
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0]->getFoodID(), 5);
    EXPECT_EQ(stock[1]->getFoodID(), 7);
    EXPECT_EQ(UserFoodModel::findAll().size(), 3u);
    // This looks up the row ID, not the food ID: the second row stored holds food 5.
    EXPECT_EQ(UserFoodModel::findFirstByID(2)->getFoodID(), 5);

    for (auto [friendID, read] : {std::pair{1, true}, {2, false}}) {
        UserFriendModel row;
        row.setFriendID(friendID);
        row.setRead(read);
        store(row);
    }
    std::vector<std::unique_ptr<UserFriendModel>> unread = UserFriendModel::findUnread();
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(unread[0]->getFriendID(), 2);
    EXPECT_TRUE(UserFriendModel::findByFriendID(1)->getRead());
}

TEST(ModelFindersTest, MissingTablesFindNothing) {
    pk::test::TempStore temp;
    // Output is captured to show that a lookup in an absent table is also silent, not just empty.
    testing::internal::CaptureStdout();
    EXPECT_EQ(UserItemModel::findByItemID(1), nullptr);
    EXPECT_EQ(UserStoryModel::findByStoryID(1), nullptr);
    EXPECT_TRUE(UserFoodModel::findInStock().empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
