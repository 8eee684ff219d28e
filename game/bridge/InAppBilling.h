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

    // Coins a successful purchase of `productId` is worth: 100, 500 and 1000 for the coin packs,
    // 5000 for the static test product, 0 for anything else. The first form compares with the
    // running build's identifiers.
    static int coinsForProduct(const std::string& productId);
    static int coinsForProduct(const std::string& productId, bool debug);

    // Store outcomes, on the game's thread: go to the stored delegate. A success credits its
    // coins to the player first (CoinCredit), so delegates only refresh and tell the player.
    static void onSuccess(const char* productId);
    static void onCancel();
};
