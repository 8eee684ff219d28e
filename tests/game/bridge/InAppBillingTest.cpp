/*
 * Pins the table between shop items, store product ids and coins for the release and the debug
 * build. The first two tests pass the build type explicitly. The last one leaves it out, so the
 * answer comes from the installed host's isDebug, which a small fake host supplies from a flag.
 */
#include "game/bridge/InAppBilling.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/HostBridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers isDebug() from a flag and nothing else.
class DebugFlagHost : public HostBridge {
public:
    // Changed by the test between calls, while the same host stays installed.
    bool debug = false;
    std::optional<Value> callStatic(const std::string&, const std::string& method, const std::string&,
                                    const Args&) override {
        if (method == "isDebug") {
            return Value{debug};
        }
        return std::nullopt;
    }
    std::optional<Value> callActivity(const std::string&, const std::string&, const std::string&,
                                      const Args&) override {
        return std::nullopt;
    }
};

// One shop item with its id in each build and the coins that either id credits in its own build.
struct Product {
    eITEM_LIST item;
    const char* release;
    const char* debug;
    int coins;
};

// The android.test ids are the same in both builds, while the coin packs have a different id in
// each. Among the test ids just the purchased one is worth coins, 5000.
const Product kProducts[] = {
    {ITEM_TEST_PURCHASED, "android.test.purchased", "android.test.purchased", 5000},
    {ITEM_TEST_CANCELED, "android.test.canceled", "android.test.canceled", 0},
    {ITEM_TEST_REFUNDED, "android.test.refunded", "android.test.refunded", 0},
    {ITEM_TEST_UNAVAILABLE, "android.test.item_unavailable", "android.test.item_unavailable", 0},
    {ITEM_COIN_100, "jp.tk.zel.pebblekin.100coin", "jp.tk.zel.grumbo.coin100.test", 100},
    {ITEM_COIN_500, "jp.tk.zel.pebblekin.500coin", "jp.tk.zel.grumbo.coin500.test", 500},
    {ITEM_COIN_1000, "jp.tk.zel.pebblekin.1000coin", "jp.tk.zel.grumbo.coin1000.test", 1000},
};

TEST(InAppBillingTest, ProductIdsAndCoinsPerBuild) {
    for (const Product& p : kProducts) {
        EXPECT_EQ(InAppBilling::getItemID(p.item, false), p.release);
        EXPECT_EQ(InAppBilling::getItemID(p.item, true), p.debug);
        EXPECT_EQ(CoinShop::coinsForProduct(p.release, false), p.coins) << p.release;
        EXPECT_EQ(CoinShop::coinsForProduct(p.debug, true), p.coins) << p.debug;
    }
    // Numbers that belong to no item give an empty id, whichever build is asked for.
    EXPECT_EQ(InAppBilling::getItemID(static_cast<eITEM_LIST>(7), false), "");
    EXPECT_EQ(InAppBilling::getItemID(static_cast<eITEM_LIST>(-1), true), "");
}

TEST(InAppBillingTest, UnknownOrOtherBuildProductsCreditNothing) {
    // Near misses: nothing at all, a cut-off id, the right id in capitals and a valid id with a
    // trailing space. Matching is therefore exact, with no trimming or case folding.
    for (const char* id :
         {"", "jp.tk.zel.pebblekin.100", "JP.TK.ZEL.PEBBLEKIN.100COIN", "android.test.purchased "}) {
        EXPECT_EQ(CoinShop::coinsForProduct(id, false), 0) << id;
        EXPECT_EQ(CoinShop::coinsForProduct(id, true), 0) << id;
    }
    // A coin pack of the other build is not this build's product.
    EXPECT_EQ(CoinShop::coinsForProduct("jp.tk.zel.grumbo.coin100.test", false), 0);
    EXPECT_EQ(CoinShop::coinsForProduct("jp.tk.zel.pebblekin.1000coin", true), 0);
}

TEST(InAppBillingTest, BuildTypeIsAskedAtEachCall) {
    DebugFlagHost host;
    HostBridge::setHost(&host);
    EXPECT_EQ(InAppBilling::getItemID(ITEM_COIN_500), "jp.tk.zel.pebblekin.500coin");
    EXPECT_EQ(CoinShop::coinsForProduct("jp.tk.zel.grumbo.coin500.test"), 0);
    // Flipping the flag swaps both answers at once: the debug pack goes from 0 to 500 coins and
    // the release pack becomes worth 0. A build type remembered from the first call would fail
    // here.
    host.debug = true;
    EXPECT_EQ(InAppBilling::getItemID(ITEM_COIN_500), "jp.tk.zel.grumbo.coin500.test");
    EXPECT_EQ(CoinShop::coinsForProduct("jp.tk.zel.grumbo.coin500.test"), 500);
    EXPECT_EQ(CoinShop::coinsForProduct("jp.tk.zel.pebblekin.500coin"), 0);
    HostBridge::setHost(nullptr);
    // With no host installed there is nobody to ask, and the release id is used.
    EXPECT_EQ(InAppBilling::getItemID(ITEM_COIN_500), "jp.tk.zel.pebblekin.500coin");
}

} // namespace
