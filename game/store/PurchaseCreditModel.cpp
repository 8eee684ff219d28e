#include "game/store/PurchaseCreditModel.h"

#include "game/store/SQLiteWrapper.h"

#include <vector>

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
