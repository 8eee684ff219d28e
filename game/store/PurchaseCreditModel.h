#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <cstdint>
#include <memory>
#include <string>

// Record "PurchaseCreditModel": one row per paid purchase whose coins are in the player's record,
// written in the same transaction as the coins, so a purchase the host delivers again is known.
class PurchaseCreditModel : public SQLiteAbstractModel, public ModelFinders<PurchaseCreditModel> {
public:
    enum Field : int {
        kPurchaseToken = 1,
        kProductID = 2,
        kCoins = 3,
        kCreditTime = 4,
    };

    PurchaseCreditModel();

    // The credit of the purchase with `token`, or null. The token comes from the host, so it is
    // compared here rather than put into a condition text.
    static std::unique_ptr<PurchaseCreditModel> findByToken(const std::string& token);
    // The newest credit's row ID (rows are only added, so IDs grow), 0 when there is none.
    static int lastCreditID();
    // The coins of the credits stored after the one with row ID `id`.
    static int coinsCreditedAfter(int id);

    std::string getTableName() const override { return "PurchaseCreditModel"; }

    virtual const char* getPurchaseToken() const { return getTextField(kPurchaseToken); }
    virtual void setPurchaseToken(const char* value) { setTextField(kPurchaseToken, "purchaseToken", value); }
    virtual const char* getProductID() const { return getTextField(kProductID); }
    virtual void setProductID(const char* value) { setTextField(kProductID, "productID", value); }
    virtual int getCoins() const { return getIntField(kCoins); }
    virtual void setCoins(int value) { setIntField(kCoins, "coins", value); }
    virtual std::int64_t getCreditTime() const { return getTimeField(kCreditTime); }
    virtual void setCreditTime(std::int64_t value) { setTimeField(kCreditTime, "creditTime", value); }
};
