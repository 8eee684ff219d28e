#pragma once

#include "game/bridge/InAppBillingDelegate.h"

#include <string>

// The store's products: the four static test products, then the coin packs.
enum eITEM_LIST {
    ITEM_TEST_PURCHASED = 0,
    ITEM_TEST_CANCELED = 1,
    ITEM_TEST_REFUNDED = 2,
    ITEM_TEST_UNAVAILABLE = 3,
    ITEM_COIN_100 = 4,
    ITEM_COIN_500 = 5,
    ITEM_COIN_1000 = 6,
};

// In-app purchases through the platform's store.
class InAppBilling {
public:
    static constexpr const char* kJavaClass = "com/android/vending/billing/InAppBilling";
    static constexpr const char* kPurchaseMethod = "purchaseForItemID";
    static constexpr const char* kPurchaseSignature = "(Ljava/lang/String;)V";
    // The library's acknowledgement: the purchase's coins are stored, the host may consume it.
    static constexpr const char* kConsumeMethod = "consumePurchase";
    static constexpr const char* kConsumeSignature = "(Ljava/lang/String;)V";
    // Asks the host to deliver again every paid purchase it has not consumed yet.
    static constexpr const char* kRestoreMethod = "restorePurchases";
    static constexpr const char* kRestoreSignature = "()V";

    // Not owned; null drops the outcomes.
    static void setDelegate(InAppBillingDelegate* delegate);
    static InAppBillingDelegate* delegate();
    // Clears the stored delegate if it is still `delegate`.
    static void forgetDelegate(const InAppBillingDelegate* delegate);

    // Starts the purchase of getItemID(item); the outcome arrives through the delegate.
    static void purchaseForItemID(eITEM_LIST item);

    // The store's identifier of `item` for the running build ("" for values outside the list).
    static std::string getItemID(eITEM_LIST item);
    static std::string getItemID(eITEM_LIST item, bool debug);

    // Tells the host that the purchase with `token` is credited, so it is consumed and never
    // delivered again.
    static void consumePurchase(const std::string& token);
    // The host answers by reporting each paid purchase still unconsumed (HostInbound).
    static void restorePurchases();

    // Outcomes for the stored delegate, on the game's thread. The coin shop calls onSuccess once
    // a paid purchase's coins are stored and onPending while they wait for the store, so
    // delegates only refresh and tell the player.
    static void onSuccess(const char* productId);
    static void onPending(const char* productId);
    static void onCancel();
};
