/*
 * Answers questions about stored purchases by loading the credit rows and scanning them in memory.
 * Each lookup first asks the store whether the table exists, so until the first credit is written
 * the answers are null or 0.
 */
#include "game/store/PurchaseCreditModel.h"

#include "game/store/SQLiteWrapper.h"
#include "game/util/Saturating.h"

#include <algorithm>

#include <vector>

// The setters also register the columns, so each must run here or the schema would lack a name.
// Five slots are the ID and these four.
PurchaseCreditModel::PurchaseCreditModel() {
    reserveFields(5);
    setPurchaseToken(nullptr);
    setProductID(nullptr);
    setCoins(0);
    setCreditTime(0);
}

std::unique_ptr<PurchaseCreditModel> PurchaseCreditModel::findByToken(const std::string& token) {
    if (!SQLiteWrapper::sharedInstance()->isExistTable(PurchaseCreditModel())) {
        return nullptr;
    }
    // A player makes few purchases, so reading them all costs little.
    for (std::unique_ptr<PurchaseCreditModel>& credit : findAll()) {
        const char* stored = credit->getPurchaseToken();
        if (stored != nullptr && token == stored) {
            return std::move(credit);
        }
    }
    return nullptr;
}

int PurchaseCreditModel::lastCreditID() {
    if (!SQLiteWrapper::sharedInstance()->isExistTable(PurchaseCreditModel())) {
        return 0;
    }
    int last = 0;
    for (const std::unique_ptr<PurchaseCreditModel>& credit : findAll()) {
        last = std::max(last, credit->getID());
    }
    return last;
}

int PurchaseCreditModel::coinsCreditedAfter(int id) {
    if (!SQLiteWrapper::sharedInstance()->isExistTable(PurchaseCreditModel())) {
        return 0;
    }
    int coins = 0;
    for (const std::unique_ptr<PurchaseCreditModel>& credit : findAll()) {
        if (credit->getID() > id) {
            // A negative amount counts as 0: credits of 100, -20 and 50 add up to 150.
            coins = Saturating::add(coins, std::max(credit->getCoins(), 0));
        }
    }
    return coins;
}
