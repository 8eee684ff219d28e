#include "game/bridge/InAppBilling.h"

#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/HostBridge.h"

namespace {
InAppBillingDelegate* g_delegate = nullptr;

struct Product {
    eITEM_LIST item;
    const char* release;
    const char* debug;
};

constexpr Product kProducts[] = {
    {ITEM_TEST_PURCHASED, "android.test.purchased", "android.test.purchased"},
    {ITEM_TEST_CANCELED, "android.test.canceled", "android.test.canceled"},
    {ITEM_TEST_REFUNDED, "android.test.refunded", "android.test.refunded"},
    {ITEM_TEST_UNAVAILABLE, "android.test.item_unavailable", "android.test.item_unavailable"},
    {ITEM_COIN_100, "jp.tk.zel.pebblekin.100coin", "jp.tk.zel.grumbo.coin100.test"},
    {ITEM_COIN_500, "jp.tk.zel.pebblekin.500coin", "jp.tk.zel.grumbo.coin500.test"},
    {ITEM_COIN_1000, "jp.tk.zel.pebblekin.1000coin", "jp.tk.zel.grumbo.coin1000.test"},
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

void InAppBilling::consumePurchase(const std::string& token) {
    HostBridge::invokeStatic(kJavaClass, kConsumeMethod, kConsumeSignature, {token});
}

void InAppBilling::restorePurchases() {
    HostBridge::invokeStatic(kJavaClass, kRestoreMethod, kRestoreSignature);
}

void InAppBilling::onSuccess(const char* productId) {
    if (g_delegate != nullptr) {
        g_delegate->onSuccess(productId != nullptr ? productId : "");
    }
}

void InAppBilling::onPending(const char* productId) {
    if (g_delegate != nullptr) {
        g_delegate->onPending(productId != nullptr ? productId : "");
    }
}

void InAppBilling::onCancel() {
    if (g_delegate != nullptr) {
        g_delegate->onCancel();
    }
}
