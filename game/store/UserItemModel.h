/*
 * Pairs an item ID with an amount; a row is found by its item ID and changed through the setters.
 */
#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "UserItemModel": one row per item kind.
class UserItemModel : public SQLiteAbstractModel, public ModelFinders<UserItemModel> {
public:
    // Slots in the field table; the constructor reserves 3, one more than kAmount.
    enum Field : int {
        kItemID = 1,
        kAmount = 2,
    };

    UserItemModel();

    // Gives null when no row holds the ID. The column string must match the one in setItemID().
    static std::unique_ptr<UserItemModel> findByItemID(int itemID) { return findFirstWith("itemID", itemID); }

    std::string getTableName() const override { return "UserItemModel"; }

    virtual int getItemID() const { return getIntField(kItemID); }
    virtual void setItemID(int value) { setIntField(kItemID, "itemID", value); }
    virtual int getAmount() const { return getIntField(kAmount); }
    virtual void setAmount(int value) { setIntField(kAmount, "amount", value); }
};
