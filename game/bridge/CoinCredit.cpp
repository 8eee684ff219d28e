/*
 * Looks up what a product is worth, adds that to the loaded player's coins and writes the record
 * back.
 */
#include "game/bridge/CoinCredit.h"

#include "engine/base/Log.h"
#include "game/bridge/InAppBilling.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"

#include <memory>

int CoinCredit::creditPurchase(const std::string& productId) {
    const int coins = InAppBilling::coinsForProduct(productId);
    // Zero marks an unknown product, so the player record is not even loaded.
    if (coins == 0) {
        return 0;
    }
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        pk::Log::error("purchase of " + productId + " succeeded but there is no player record to credit");
        return 0;
    }
    user->setCoin(user->getCoin() + coins);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    return coins;
}
