#include "game/bridge/CoinShop.h"

#include "engine/base/MainQueue.h"

#include "game/bridge/DelegateSlot.h"
#include "game/bridge/HostInbound.h"
#include "game/bridge/NativeAlertView.h"
#include "game/store/PurchaseCreditModel.h"
#include "game/store/UserModel.h"
#include "host/DesktopHost.h"
#include "support/BridgeRecorder.h"
#include "support/FailingDisk.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
const std::string kPack100 = "jp.tk.zel.pebblekin.100coin";

class CoinShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostBridge::setHost(&m_host);
        std::unique_ptr<UserModel> user = UserModel::loadPlayerOrNew();
        user->setCoin(10);
        ASSERT_TRUE(UserModel::storePlayer(*user));
        InAppBilling::setDelegate(&m_listener);
    }
    void TearDown() override {
        pk::MainQueue::shared().clear();
        CoinShop::resetForTesting();
        InAppBilling::setDelegate(nullptr);
        NativeAlertView::setDelegate(nullptr);
        HostBridge::setHost(nullptr);
        SQLiteWrapper::sharedInstance()->close();
    }
    host::DesktopHost& host() { return m_host; }
    const host::DesktopHost::Dialog* openDialog(int tag) const {
        for (const host::DesktopHost::Dialog& dialog : m_host.pendingDialogs()) {
            if (dialog.tag == tag) {
                return &dialog;
            }
        }
        return nullptr;
    }
    static void step() { pk::MainQueue::shared().runPending(); }
    static int coins() { return UserModel::loadPlayer()->getCoin(); }
    // The host's report, handled on the game's thread as on the device.
    void paid(const std::string& product, const std::string& token) {
        HostInbound::purchasePaid(product, token);
        step();
    }
    std::vector<std::string> consumed() const {
        std::vector<std::string> tokens;
        for (const host::DesktopHost::Call& call : m_host.calls()) {
            if (call.method == "consumePurchase") {
                tokens.push_back(std::get<std::string>(call.args[0]));
            }
        }
        return tokens;
    }
    bool waitingShown() const {
        const host::DesktopHost::Dialog* dialog = openDialog(CoinShop::kWaitingDialogTag);
        return dialog && dialog->message == CoinShop::kWaitingMessage;
    }

    pk::test::TempStore m_store;
    host::DesktopHost m_host;
    pk::test::BridgeRecorder m_listener;
};

TEST_F(CoinShopTest, OffersButtonsAndPacks) {
    const struct {
        int button;
        std::optional<eITEM_LIST> item;
    } buttons[] = {{1, ITEM_COIN_100}, {2, ITEM_COIN_500}, {3, ITEM_COIN_1000}, {0, {}}, {4, {}}, {-1, {}}};
    for (const auto& b : buttons) {
        EXPECT_EQ(CoinShop::productForButton(b.button), b.item) << b.button;
    }
    DelegateSlot slot;
    EXPECT_FALSE(CoinShop::buy(0, slot, &m_listener));
    EXPECT_TRUE(host().pendingPurchases().empty());
    EXPECT_TRUE(CoinShop::buy(2, slot, &m_listener));
    EXPECT_EQ(host().pendingPurchases(), Lines{"jp.tk.zel.pebblekin.500coin"});
    EXPECT_EQ(CoinShop::boughtMessage(kPack100), "100金币购买成功。" + kPack100);
}

// Each paid purchase is credited by its product, once by its token, and acknowledged after the
// coins are stored; a delivery again only acknowledges.
TEST_F(CoinShopTest, APaidPurchaseIsCreditedOnceByItsToken) {
    const struct {
        const char* product;
        const char* token;
        int added;
    } cases[] = {
        {"jp.tk.zel.pebblekin.100coin", "t1", 100},   {"jp.tk.zel.pebblekin.500coin", "t2", 500},
        {"jp.tk.zel.pebblekin.1000coin", "t3", 1000}, {"android.test.purchased", "t4", 5000},
        {"android.test.canceled", "t5", 0},           {"jp.tk.zel.grumbo.coin100.test", "t6", 0},
        {"jp.tk.zel.pebblekin.100coin", "t1", 0}, // delivered again
        {"jp.tk.zel.pebblekin.1000coin", "t3", 0},
    };
    for (const auto& c : cases) {
        const int before = coins();
        paid(c.product, c.token);
        EXPECT_EQ(coins(), before + c.added) << c.token;
        EXPECT_EQ(consumed().back(), c.token);
    }
    EXPECT_EQ(PurchaseCreditModel::findAll().size(), 6u);
    EXPECT_EQ(PurchaseCreditModel::findByToken("t3")->getCoins(), 1000);
    // The listener hears each first delivery, after its coins are in, and never a second one.
    EXPECT_EQ(m_listener.take(),
              (Lines{"success jp.tk.zel.pebblekin.100coin", "success jp.tk.zel.pebblekin.500coin",
                     "success jp.tk.zel.pebblekin.1000coin", "success android.test.purchased",
                     "success android.test.canceled", "success jp.tk.zel.grumbo.coin100.test"}));
}

TEST_F(CoinShopTest, APurchaseWithoutTokenIsCreditedButNotAcknowledged) {
    HostInbound::purchaseSucceeded(kPack100);
    step();
    EXPECT_EQ(coins(), 110);
    EXPECT_TRUE(consumed().empty());
    EXPECT_EQ(m_listener.take(), Lines{"success " + kPack100});
}

TEST_F(CoinShopTest, APurchaseBeforeThePlayersRowLandsInIt) {
    SQLiteWrapper::sharedInstance()->deleteModel(UserModel::loadPlayer());
    paid(kPack100, "t1");
    ASSERT_NE(UserModel::loadPlayer(), nullptr);
    EXPECT_EQ(coins(), 100);
}

// While the store refuses the write nothing is told as bought and the host keeps the purchase;
// once it writes again the coins land once, are acknowledged and told.
TEST_F(CoinShopTest, ARefusedCreditWaitsAndLandsOnceTheStoreWritesAgain) {
    const struct {
        const char* name;
        void (*breakDisk)(pk::test::FailingDisk&);
    } cases[] = {
        {"full disk", [](pk::test::FailingDisk& disk) { disk.fill(); }},
        {"read-only mid-run", [](pk::test::FailingDisk& disk) { disk.makeReadOnly(); }},
    };
    int expected = coins();
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string token = "t" + std::to_string(++round);
        host().clearCalls();
        // Reopened through the failing disk.
        pk::test::FailingDisk disk;
        SQLiteWrapper::sharedInstance()->close();
        c.breakDisk(disk);
        paid(kPack100, token);
        EXPECT_EQ(CoinShop::waitingCount(), 1u);
        EXPECT_TRUE(waitingShown());
        EXPECT_EQ(m_listener.take(), Lines{"pending " + kPack100});
        EXPECT_TRUE(consumed().empty());
        // Delivered again and retried while the disk still refuses: still waiting, once.
        paid(kPack100, token);
        CoinShop::retryWaiting();
        EXPECT_EQ(CoinShop::waitingCount(), 1u);
        EXPECT_TRUE(m_listener.take().empty());

        disk.mend();
        CoinShop::retryWaiting();
        expected += 100;
        EXPECT_EQ(CoinShop::waitingCount(), 0u);
        EXPECT_EQ(coins(), expected);
        EXPECT_EQ(consumed(), Lines{token});
        EXPECT_EQ(m_listener.take(), Lines{"success " + kPack100});
        paid(kPack100, token);
        EXPECT_EQ(coins(), expected);
        SQLiteWrapper::sharedInstance()->close();
    }
}

// Every screen's kept copy of the record takes a credit the moment it is stored, and only a
// stored one; a copy read again since is the one credited, and a screen gone is left alone.
TEST_F(CoinShopTest, KeptRecordsTakeEveryStoredCreditAtOnce) {
    std::unique_ptr<UserModel> room = UserModel::loadPlayer();
    std::unique_ptr<UserModel> strip = UserModel::loadPlayer();
    std::unique_ptr<UserModel> none;
    DelegateSlot roomSlot;
    DelegateSlot stripSlot;
    DelegateSlot noneSlot;
    roomSlot.keepRecord(room);
    stripSlot.keepRecord(strip);
    noneSlot.keepRecord(none);

    paid(kPack100, "t1");
    EXPECT_EQ(room->getCoin(), 110);
    EXPECT_EQ(strip->getCoin(), 110);
    EXPECT_EQ(none, nullptr);
    paid(kPack100, "t1"); // delivered again: nothing more
    EXPECT_EQ(room->getCoin(), 110);

    strip = UserModel::loadPlayer();
    {
        pk::test::FailingDisk disk;
        SQLiteWrapper::sharedInstance()->close();
        disk.fill();
        paid(kPack100, "t2");
        EXPECT_EQ(room->getCoin(), 110);
        disk.mend();
        CoinShop::retryWaiting();
        SQLiteWrapper::sharedInstance()->close();
    }
    EXPECT_EQ(room->getCoin(), 210);
    EXPECT_EQ(strip->getCoin(), 210);
    EXPECT_EQ(coins(), 210);

    stripSlot.release();
    paid(kPack100, "t3");
    EXPECT_EQ(room->getCoin(), 310);
    EXPECT_EQ(strip->getCoin(), 210);
}

// The host keeps what was not acknowledged and delivers it again when the game asks at launch.
TEST_F(CoinShopTest, TheDesktopStoreDeliversUnconsumedPurchasesAgain) {
    const std::string ledger = m_store.dir().file("ledger.txt");
    host::DesktopHostSettings settings;
    settings.purchaseLedger = ledger;
    {
        host::DesktopHost store(settings);
        HostBridge::setHost(&store);
        InAppBilling::purchaseForItemID(ITEM_COIN_100);
        InAppBilling::purchaseForItemID(ITEM_COIN_500);
        ASSERT_TRUE(store.completePurchase(true));
        EXPECT_EQ(store.unconsumedCount(), 1u);
        pk::MainQueue::shared().runPending();
        EXPECT_EQ(store.unconsumedCount(), 0u);
        ASSERT_TRUE(store.completePurchase(true));
        // The game stops before it hears of the second one.
        pk::MainQueue::shared().clear();
        EXPECT_EQ(store.unconsumedCount(), 1u);
        HostBridge::setHost(&host());
    }
    EXPECT_EQ(coins(), 110);

    host::DesktopHost nextLaunch(settings);
    HostBridge::setHost(&nextLaunch);
    ASSERT_EQ(nextLaunch.paidPurchases().size(), 2u);
    EXPECT_EQ(nextLaunch.unconsumedCount(), 1u);
    CoinShop::restorePurchases();
    step();
    EXPECT_EQ(coins(), 610);
    EXPECT_EQ(nextLaunch.unconsumedCount(), 0u);
    // Nothing is left to deliver.
    CoinShop::restorePurchases();
    step();
    EXPECT_EQ(coins(), 610);
    HostBridge::setHost(&host());
}

} // namespace
