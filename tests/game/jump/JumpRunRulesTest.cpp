#include "game/jump/JumpRunRules.h"

#include "game/bridge/InAppBilling.h"
#include "game/store/FairyModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fairies = std::vector<int>;

TEST(JumpRunRulesTest, MilestonesEachApplyOnTheirOwn) {
    struct Case {
        int distance;
        Fairies expected;
    };
    for (const Case& c : {Case{24999, {}}, Case{25000, {7}}, Case{49999, {7}}, Case{50000, {7, 8}},
                          Case{74999, {7, 8}}, Case{75000, {7, 8, 9}}})
        EXPECT_EQ(JumpRunRules::milestoneFairies(c.distance), c.expected) << c.distance;
}

TEST(JumpRunRulesTest, TextsAndPrices) {
    EXPECT_EQ(JumpRunRules::startCoinText(7), "金币    7枚");
    EXPECT_EQ(JumpRunRules::coinText(30), "金币 30枚");
    EXPECT_EQ(JumpRunRules::distanceText(445), "445m");
    EXPECT_FALSE(JumpRunRules::canResurrect(29));
    EXPECT_TRUE(JumpRunRules::canResurrect(30));
    EXPECT_FALSE(JumpRunRules::isNewHighScore(500, 500));
    EXPECT_TRUE(JumpRunRules::isNewHighScore(500, 501));
}

class JumpRunRulesStoreTest : public ::testing::Test {
protected:
    static void addFairy(int id, int friendForms) {
        auto fairy = FairyModel::create();
        fairy->setID(id);
        fairy->setUserLevel(friendForms);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*fairy);
    }
    pk::test::TempStore m_store;
};

TEST_F(JumpRunRulesStoreTest, A50000MetreRunGrantsTheFairiesTheFriendFormsAllow) {
    addFairy(7, 0);
    addFairy(8, 1);
    addFairy(9, 0);
    EXPECT_EQ(JumpRunRules::grantMilestoneFairies(50000), (Fairies{7}));
    auto friendForm = UserFriendModel::create();
    friendForm->setFriendID(1);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*friendForm);
    EXPECT_EQ(JumpRunRules::grantMilestoneFairies(50000), (Fairies{7, 8}));

    auto rows = UserFairyModel::findAll();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows)
        EXPECT_TRUE(row->getAchieve()) << row->getFairyID();
    EXPECT_TRUE(JumpRunRules::grantMilestoneFairies(24999).empty());
}

} // namespace
