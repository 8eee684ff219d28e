#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "UserFoodModel": one row per food in stock.
class UserFoodModel : public SQLiteAbstractModel, public ModelFinders<UserFoodModel> {
public:
    enum Field : int {
        kFoodID = 1,
        kAmount = 2,
    };

    UserFoodModel();

    // The stock row of the food `foodID`, if the player has one.
    static std::unique_ptr<UserFoodModel> findByFoodID(int foodID) { return findFirstWith("foodID", foodID); }
    // The rows with at least one food left, in row order.
    static std::vector<std::unique_ptr<UserFoodModel>> findInStock() { return findAll("amount>0"); }

    std::string getTableName() const override { return "UserFoodModel"; }

    virtual int getFoodID() const { return getIntField(kFoodID); }
    virtual void setFoodID(int value) { setIntField(kFoodID, "foodID", value); }
    virtual int getAmount() const { return getIntField(kAmount); }
    virtual void setAmount(int value) { setIntField(kAmount, "amount", value); }
};
