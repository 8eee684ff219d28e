/*
 * Starts coin purchases and credits the paid ones. purchasePaid() takes the host's report and
 * store() writes the coins and the token in one batch; settled() then consumes the purchase, tells
 * the listener and refreshes the coin screen, in that order. A refused write goes to the waiting
 * list, which a repeating timer works off through retryWaiting(). The waiting list, the coin
 * screen and the kept records are static and live only in memory.
 */
#include "game/bridge/CoinShop.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CoinDisplay.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertView.h"
#include "game/store/PurchaseCreditModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "game/util/Saturating.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

struct Pack {
    eITEM_LIST item;
    int coins;
};

// What each product is worth; the store's identifiers are the billing bridge's.
constexpr Pack kPacks[] = {
    {ITEM_TEST_PURCHASED, 5000},
    {ITEM_COIN_100, 100},
    {ITEM_COIN_500, 500},
    {ITEM_COIN_1000, 1000},
};

// The offers' buttons 1, 2 and 3.
constexpr eITEM_LIST kOfferButtons[] = {ITEM_COIN_100, ITEM_COIN_500, ITEM_COIN_1000};

constexpr const char* kRetryKey = "CoinShop.retry";
constexpr const char* kRefreshKey = "CoinShop.refresh";

// The screen is not owned: it has to be forgotten before it is destroyed, or refreshDisplay()
// would follow a dangling pointer.
CoinDisplay*& shownOn() {
    static CoinDisplay* display = nullptr;
    return display;
}

// Holds the addresses of the screens' own unique_ptr members. Each must be removed before its
// member is destroyed, since creditKeptRecords() dereferences every entry.
std::vector<std::unique_ptr<UserModel>*>& keptRecords() {
    static std::vector<std::unique_ptr<UserModel>*> records;
    return records;
}

// The stored credit, added to every screen's copy of the record in the same step.
void creditKeptRecords(int coins) {
    for (std::unique_ptr<UserModel>* record : keptRecords()) {
        if (*record) {
            (*record)->setCoin(Saturating::addWithin((*record)->getCoin(), coins, 0, INT_MAX));
        }
    }
}

struct Waiting {
    std::string productId;
    std::string token;
};

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> purchases;
    return purchases;
}

// An empty token never matches: two purchases without tokens cannot be told apart, so each waits
// as its own entry.
bool isWaiting(const std::string& token) {
    return !token.empty() && std::any_of(waiting().begin(), waiting().end(),
                                         [&token](const Waiting& w) { return w.token == token; });
}

pk::Scheduler* scheduler() {
    pk::Director* director = pk::Director::sharedDirector();
    return director ? director->getScheduler() : nullptr;
}

void armRetry() {
    pk::Scheduler* timers = scheduler();
    // One timer serves the whole list, so a second refused purchase neither adds a timer nor
    // restarts the running one.
    if (timers && !timers->isScheduled(kRetryKey, nullptr)) {
        // Scheduled without a target, so the timer belongs to no screen; it repeats until
        // stopRetry() removes it by its key.
        timers->schedule([](float) { CoinShop::retryWaiting(); }, nullptr, kRetryKey, CoinShop::kRetrySeconds,
                         pk::kRepeatForever, 0, false);
    }
}

void stopRetry() {
    if (pk::Scheduler* timers = scheduler()) {
        timers->unschedule(kRetryKey, nullptr);
    }
}

// After the listening screen's answer, so the balance comes on screen after the purchase is told.
void refreshDisplay() {
    if (CoinDisplay* display = shownOn()) {
        display->coinScreen().scheduleOnce([display](float) { display->onSuccessDidFinish(); }, kRefreshKey,
                                           display->refreshDelay());
    }
}

// The coins are stored: the host may forget the purchase, the listening screen may tell it and
// the coin screen shows them when there were any.
void settled(const std::string& productId, const std::string& token, bool tell, int coins) {
    // Runs only after the token's row is committed. If the game stops before the host is told, the
    // next delivery finds that row and is acknowledged without adding coins.
    if (!token.empty()) {
        InAppBilling::consumePurchase(token);
    }
    if (tell) {
        InAppBilling::onSuccess(productId.c_str());
        if (coins > 0) {
            refreshDisplay();
        }
    }
}

CoinShop::Credit store(const std::string& productId, const std::string& token, int coins) {
    SQLiteWrapper::BatchScope batch;
    // Looked up before anything is written, so this return leaves an empty batch behind.
    if (!token.empty() && PurchaseCreditModel::findByToken(token)) {
        return CoinShop::Credit::AlreadyStored;
    }
    if (coins > 0) {
        // A purchase made before the first record was written still lands in the player's row.
        std::unique_ptr<UserModel> user = UserModel::loadPlayerOrNew();
        // With 300 coins stored, the 500 pack writes 800; the sum is kept within 0 and INT_MAX.
        user->setCoin(Saturating::addWithin(user->getCoin(), coins, 0, INT_MAX));
        UserModel::storePlayer(*user);
    }
    // Written even when the product is worth 0 coins, so an unknown product with a token also
    // counts as stored and gets consumed instead of waiting forever.
    if (!token.empty()) {
        std::unique_ptr<PurchaseCreditModel> row = PurchaseCreditModel::create();
        row->setPurchaseToken(token.c_str());
        row->setProductID(productId.c_str());
        row->setCoins(coins);
        row->setCreditTime(static_cast<std::int64_t>(pk::Clock::now()));
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
    }
    // Stored or Refused hangs on the commit alone, which covers the coins and the token together.
    if (!batch.commit()) {
        return CoinShop::Credit::Refused;
    }
    // The screens' copies follow only after the commit. Credited earlier, they would hold coins
    // from a refused write and take them again when the retry succeeds.
    if (coins > 0) {
        creditKeptRecords(coins);
    }
    return CoinShop::Credit::Stored;
}

} // namespace

std::optional<eITEM_LIST> CoinShop::productForButton(int button) {
    // Buttons count from 1 and the array from 0: button 3 reads index 2, while 0 and 4 give
    // nothing.
    if (button < 1 || button > static_cast<int>(std::size(kOfferButtons))) {
        return std::nullopt;
    }
    return kOfferButtons[button - 1];
}

int CoinShop::coinsForProduct(const std::string& productId) {
    return coinsForProduct(productId, BuildConfigUtil::isDebug());
}

int CoinShop::coinsForProduct(const std::string& productId, bool debug) {
    for (const Pack& pack : kPacks) {
        // The identifier depends on the build kind, so the same product id can be worth coins in
        // one build and 0 in the other.
        if (productId == InAppBilling::getItemID(pack.item, debug)) {
            return pack.coins;
        }
    }
    return 0;
}

std::string CoinShop::boughtMessage(const std::string& productId) {
    return std::to_string(coinsForProduct(productId)) + "金币购买成功。" + productId;
}

bool CoinShop::buy(int button, DelegateSlot& slot, InAppBillingDelegate* listener) {
    const std::optional<eITEM_LIST> item = productForButton(button);
    if (!item) {
        return false;
    }
    buy(*item, slot, listener);
    return true;
}

void CoinShop::buy(eITEM_LIST item, DelegateSlot& slot, InAppBillingDelegate* listener) {
    // Set before the purchase starts, so an answer that comes back at once already finds its
    // listener.
    slot.setBillingDelegate(listener);
    InAppBilling::purchaseForItemID(item);
}

int CoinShop::balance() {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    return user ? user->getCoin() : 0;
}

void CoinShop::setDisplay(CoinDisplay* display) {
    shownOn() = display;
}

void CoinShop::forgetDisplay(const CoinDisplay* display) {
    if (shownOn() == display) {
        shownOn() = nullptr;
    }
}

CoinDisplay* CoinShop::display() {
    return shownOn();
}

void CoinShop::keepRecord(std::unique_ptr<UserModel>* record) {
    std::vector<std::unique_ptr<UserModel>*>& records = keptRecords();
    // A record listed twice would take every credit twice, so a repeated registration is ignored.
    if (record && std::find(records.begin(), records.end(), record) == records.end()) {
        records.push_back(record);
    }
}

void CoinShop::forgetRecord(const std::unique_ptr<UserModel>* record) {
    std::erase(keptRecords(), record);
}

// Covers the store's side only: nothing is consumed, told or queued here, and a Refused result is
// the caller's to handle.
CoinShop::Credit CoinShop::credit(const std::string& productId, const std::string& token) {
    return store(productId, token, coinsForProduct(productId));
}

void CoinShop::purchasePaid(const std::string& productId, const std::string& token) {
    if (isWaiting(token)) {
        // Delivered again while it waits: the retry credits it.
        retryWaiting();
        return;
    }
    const int coins = coinsForProduct(productId);
    switch (store(productId, token, coins)) {
    case Credit::Stored:
        settled(productId, token, true, coins);
        return;
    case Credit::AlreadyStored:
        // Stored before the host heard of it (the game stopped in between): acknowledged only.
        settled(productId, token, false, 0);
        return;
    case Credit::Refused:
        break;
    }
    pk::Log::error("purchase of " + productId + " is paid but the store refused its coins; trying again");
    // Only the product and the token are kept; retryWaiting() works out the coins again.
    waiting().push_back({productId, token});
    armRetry();
    NativeAlertView::show(kWaitingTitle, kWaitingMessage, kWaitingDialogTag, nullptr, "OK", nullptr);
    // The listener hears of the delay now; its onSuccess follows from settled() once a retry has
    // stored the coins.
    InAppBilling::onPending(productId.c_str());
}

void CoinShop::restorePurchases() {
    InAppBilling::restorePurchases();
}

void CoinShop::retryWaiting() {
    std::vector<Waiting>& purchases = waiting();
    while (!purchases.empty()) {
        // A copy, not a reference: the entry is erased below while settled() still needs its
        // product and token.
        const Waiting next = purchases.front();
        const int coins = coinsForProduct(next.productId);
        const Credit done = store(next.productId, next.token, coins);
        // Stops at the first refusal. This purchase and those behind it keep their order, and the
        // timer stays armed for the next try.
        if (done == Credit::Refused) {
            return;
        }
        // Removed before settled() tells the listener, so a call back into retryWaiting() from
        // there cannot handle the same purchase again.
        purchases.erase(purchases.begin());
        // Already stored (delivered again and credited meanwhile): told, with nothing new to show.
        settled(next.productId, next.token, true, done == Credit::Stored ? coins : 0);
    }
    // Reached only with an empty list; the next refused purchase arms the timer anew.
    stopRetry();
}

std::size_t CoinShop::waitingCount() {
    return waiting().size();
}

void CoinShop::resetForTesting() {
    waiting().clear();
    shownOn() = nullptr;
    keptRecords().clear();
    stopRetry();
}
