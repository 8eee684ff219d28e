/*
 * Checks that a successful purchase adds its coins to the stored player, whether or not a screen
 * is listening. The report enters through InAppBilling::onSuccess, which credits the record first
 * and then tells the delegate. The balance is read back from the store each time.
 */
#include "game/bridge/CoinCredit.h"

#include "game/bridge/InAppBilling.h"
#include "game/store/UserModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

namespace {

class CoinCreditTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::unique_ptr<UserModel> user = UserModel::create();
        user->setID(1);
        user->setCoin(10);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    }
    // The delegate is a static registration and the listener lives inside one test, so it is
    // cleared here.
    void TearDown() override { InAppBilling::setDelegate(nullptr); }
    static int coins() { return UserModel::findFirstByID(1)->getCoin(); }

    // As a member it is built before SetUp runs, so the player record goes into this test's own
    // store.
    pk::test::TempStore m_store;
};

TEST_F(CoinCreditTest, ASuccessIsCreditedOnceByTheProductWhoeverListens) {
    const struct {
        const char* product;
        int added;
    } cases[] = {
        {"jp.tk.zel.pebblekin.100coin", 100},
        {"jp.tk.zel.pebblekin.500coin", 500},
        {"jp.tk.zel.pebblekin.1000coin", 1000},
        {"android.test.purchased", 5000},
        {"android.test.canceled", 0},
        {"jp.tk.zel.grumbo.coin100.test", 0}, // a debug identifier in a release build
        {"", 0},
    };
    for (const auto& c : cases) {
        // The rows share one player and the balance keeps growing (10, 110, 610, 1610, 6610), so
        // each row is measured from its own start.
        const int before = coins();
        InAppBilling::onSuccess(c.product); // no screen is listening
        EXPECT_EQ(coins(), before + c.added) << c.product;
    }
}

TEST_F(CoinCreditTest, TheListeningScreenHearsTheSuccessAfterTheCredit) {
    struct Listener : InAppBillingDelegate {
        int seen = -1;
        // Reads the store during the callback: 10 + 100 = 110 is seen only if the credit was
        // written before the call.
        void onSuccess(const char*) override { seen = UserModel::findFirstByID(1)->getCoin(); }
    } listener;
    InAppBilling::setDelegate(&listener);
    InAppBilling::onSuccess("jp.tk.zel.pebblekin.100coin");
    EXPECT_EQ(listener.seen, 110);
    InAppBilling::onSuccess(nullptr);
    EXPECT_EQ(coins(), 110);
}

TEST_F(CoinCreditTest, WithoutAPlayerRecordNothingIsCredited) {
    SQLiteWrapper::sharedInstance()->deleteModel(UserModel::findFirstByID(1));
    EXPECT_EQ(CoinCredit::creditPurchase("jp.tk.zel.pebblekin.100coin"), 0);
    // Crediting must not create a player record as a side effect.
    EXPECT_EQ(UserModel::findFirstByID(1), nullptr);
}

} // namespace
