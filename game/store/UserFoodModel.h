#pragma once

#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "UserFoodModel": one row per food in stock.
class UserFoodModel : public SQLiteAbstractModel {
public:
    enum Field : int {
        kFoodID = 1,
        kAmount = 2,
    };

    UserFoodModel();

    static std::unique_ptr<UserFoodModel> create();
    static std::unique_ptr<UserFoodModel> findFirstByID(int id);
    static std::unique_ptr<UserFoodModel> findFirst(const std::string& where);
    static std::vector<std::unique_ptr<UserFoodModel>> findAll(const std::string& where = {});

    std::string getTableName() const override { return "UserFoodModel"; }

    virtual int getFoodID() const { return getIntField(kFoodID); }
    virtual void setFoodID(int value) { setIntField(kFoodID, "foodID", value); }
    virtual int getAmount() const { return getIntField(kAmount); }
    virtual void setAmount(int value) { setIntField(kAmount, "amount", value); }
};
