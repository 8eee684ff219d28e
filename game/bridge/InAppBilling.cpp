/*
 * Starts purchases by product identifier and, when the store reports a success, credits the coins
 * and tells the one registered delegate. A single table ties each item to its release and debug
 * identifiers and its coins; getItemID reads it from item to identifier, coinsForProduct from
 * identifier to coins. Both choose the column by the build flavour, so a coin pack's identifier is
 * recognised only under the flavour it belongs to.
 */
#include "game/bridge/InAppBilling.h"

#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CoinCredit.h"
#include "game/bridge/HostBridge.h"

namespace {
InAppBillingDelegate* g_delegate = nullptr;

// A coins value of 0 makes CoinCredit::creditPurchase stop without touching the player record.
struct Product {
    eITEM_LIST item;
    const char* release;
    const char* debug;
    int coins;
};

constexpr Product kProducts[] = {
    {ITEM_TEST_PURCHASED, "android.test.purchased", "android.test.purchased", 5000},
    {ITEM_TEST_CANCELED, "android.test.canceled", "android.test.canceled", 0},
    {ITEM_TEST_REFUNDED, "android.test.refunded", "android.test.refunded", 0},
    {ITEM_TEST_UNAVAILABLE, "android.test.item_unavailable", "android.test.item_unavailable", 0},
    {ITEM_COIN_100, "jp.tk.zel.pebblekin.100coin", "jp.tk.zel.grumbo.coin100.test", 100},
    {ITEM_COIN_500, "jp.tk.zel.pebblekin.500coin", "jp.tk.zel.grumbo.coin500.test", 500},
    {ITEM_COIN_1000, "jp.tk.zel.pebblekin.1000coin", "jp.tk.zel.grumbo.coin1000.test", 1000},
};
} // namespace

void InAppBilling::setDelegate(InAppBillingDelegate* delegate) {
    g_delegate = delegate;
}

InAppBillingDelegate* InAppBilling::delegate() {
    return g_delegate;
}

void InAppBilling::forgetDelegate(const InAppBillingDelegate* delegate) {
    if (g_delegate == delegate) {
        g_delegate = nullptr;
    }
}

void InAppBilling::purchaseForItemID(eITEM_LIST item) {
    HostBridge::invokeStatic(kJavaClass, kPurchaseMethod, kPurchaseSignature, {getItemID(item)});
}

// Without a host isDebug reads false, so the release identifiers are used.
std::string InAppBilling::getItemID(eITEM_LIST item) {
    return getItemID(item, BuildConfigUtil::isDebug());
}

std::string InAppBilling::getItemID(eITEM_LIST item, bool debug) {
    for (const Product& product : kProducts) {
        if (product.item == item) {
            return debug ? product.debug : product.release;
        }
    }
    return "";
}

int InAppBilling::coinsForProduct(const std::string& productId) {
    return coinsForProduct(productId, BuildConfigUtil::isDebug());
}

int InAppBilling::coinsForProduct(const std::string& productId, bool debug) {
    for (const Product& product : kProducts) {
        // With debug set, "jp.tk.zel.grumbo.coin500.test" gives 500; with it clear, the same text
        // matches no row and gives 0.
        if (productId == (debug ? product.debug : product.release)) {
            return product.coins;
        }
    }
    return 0;
}

void InAppBilling::onSuccess(const char* productId) {
    // Null is replaced because creditPurchase takes a std::string, and building one from null is
    // undefined.
    const char* id = productId != nullptr ? productId : "";
    // Credited here, once, whoever is listening: the delegate only shows the outcome.
    CoinCredit::creditPurchase(id);
    if (g_delegate != nullptr) {
        g_delegate->onSuccess(id);
    }
}

void InAppBilling::onCancel() {
    if (g_delegate != nullptr) {
        g_delegate->onCancel();
    }
}
