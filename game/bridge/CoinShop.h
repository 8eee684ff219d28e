#pragma once

#include "game/bridge/InAppBilling.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CoinDisplay;
class DelegateSlot;
class UserModel;

// The coin packs for money, for every screen that sells them: the products and what each is
// worth, the offers' buttons and texts, and the one credit of a paid purchase.
//
// A purchase the host reports as paid is credited exactly once: its coins and its token go into
// the store in one transaction, and only then is the host told to consume it. Until the host
// hears that, it keeps the purchase and delivers it again (at the latest at the next launch), and
// a token already stored is only acknowledged, never credited twice. While the store refuses the
// write the purchase waits here, the player is told so, and the credit is tried again every few
// seconds; the listening screen hears onSuccess only once the coins are stored. Every credit that
// adds coins is then shown on the coin screen running (see CoinDisplay): the one refresh after a
// credit, whichever screen started the purchase.
//
// A screen that keeps a copy of the player's record and stores it whole has that copy take every
// credit the moment it is stored (see keepRecord), so that no store of an older copy can write
// the coins back; only the label waits for the refresh.
class CoinShop {
public:
    // The coin offer of the jump screens and the room, and the farm's shorter one; buttons 1, 2
    // and 3 buy the packs in this order.
    static constexpr const char* kOffer = "100金币(100円), 500金币(400円), 1000金币(700円)";
    static constexpr const char* kFarmOffer = "100金币, 500金币, 1000金币";
    // Told while a paid purchase's coins wait for the store (a dialog of no screen).
    static constexpr const char* kWaitingTitle = "购买金币";
    static constexpr const char* kWaitingMessage =
        "已经付款了，可是金币暂时存不进去。等一下会自动加上的，请放心。";
    static constexpr int kWaitingDialogTag = 990;
    static constexpr float kRetrySeconds = 2.0f;

    // The pack behind button 1, 2 or 3 of an offer; nothing for any other button.
    static std::optional<eITEM_LIST> productForButton(int button);
    // Coins a paid purchase of `productId` is worth: 100, 500 and 1000 for the packs, 5000 for
    // the store's static test product, 0 for anything else. The first form compares with the
    // running build's identifiers.
    static int coinsForProduct(const std::string& productId);
    static int coinsForProduct(const std::string& productId, bool debug);
    // "%d金币购买成功。%s", the coins and the product, as the farm and the high-score screen tell it.
    static std::string boughtMessage(const std::string& productId);

    // Starts the purchase behind `button` with `listener` as the billing delegate (through the
    // screen's slot); false, and nothing asked, for a button that is no pack.
    static bool buy(int button, DelegateSlot& slot, InAppBillingDelegate* listener);
    static void buy(eITEM_LIST item, DelegateSlot& slot, InAppBillingDelegate* listener);
    // The player's stored coins, which a screen shows after a credit (0 without a record).
    static int balance();
    // The coin screen a credit refreshes; the last one set wins, and forgetting one that has been
    // replaced since leaves the new one in place. Screens set it through their DelegateSlot.
    static void setDisplay(CoinDisplay* display);
    static void forgetDisplay(const CoinDisplay* display);
    static CoinDisplay* display();
    // A screen's copy of the player's record, which takes the coins of every credit at once when
    // the credit is stored. Any number may be kept; the pointer is to the screen's member, so a
    // copy read again since is the one credited, and an empty one is skipped. Screens keep theirs
    // through their DelegateSlot.
    static void keepRecord(std::unique_ptr<UserModel>* record);
    static void forgetRecord(const std::unique_ptr<UserModel>* record);

    // The host's report of a paid purchase, on the game's thread. `token` is the store's
    // purchase token; "" (a host that sends none) is credited once here but cannot be told
    // apart from a delivery again.
    static void purchasePaid(const std::string& productId, const std::string& token);
    // Asks the host to deliver again every paid purchase it still holds unconsumed (at launch).
    static void restorePurchases();
    // Tries the waiting credits now (the retry timer and the foreground call this).
    static void retryWaiting();
    static std::size_t waitingCount();

    enum class Credit { Stored, AlreadyStored, Refused };
    // The store side of a credit: the coins and the token's row in one transaction, unless the
    // token is stored already.
    static Credit credit(const std::string& productId, const std::string& token);

    // Forgets the waiting purchases, the coin screen and the kept records, and stops the retry timer (tests).
    static void resetForTesting();
};
