/*
 * Reads the food stock and uses it up, joining stock rows to catalogue names. Eating checks the
 * stomach, then the stock, and only then opens a batch that covers both the stock change and the
 * meal.
 */
#include "game/care/FoodStore.h"

#include "game/care/CareStore.h"
#include "game/store/FoodModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserModel.h"

#include <memory>

namespace {

// The table appears with the first stock; asking first keeps the store from reporting a failed
// query before then.
bool hasStockTable() {
    return SQLiteWrapper::sharedInstance()->isExistTable(UserFoodModel());
}

} // namespace

std::vector<FoodStock> FoodStore::stock() {
    std::vector<FoodStock> out;
    if (!hasStockTable()) {
        return out;
    }
    for (const std::unique_ptr<UserFoodModel>& row : UserFoodModel::findInStock()) {
        out.push_back({row->getFoodID(), nameOf(row->getFoodID()), row->getAmount()});
    }
    return out;
}

FoodAnswer FoodStore::eat(int foodID) {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    // Fullness is tested before the stock, so a full stomach answers Full even when the food is
    // gone. A missing player gives the same answer.
    if (!user || !CareMath::stomachAfterMeal(user->getStomach(), user->getTutorial())) {
        return FoodAnswer::Full;
    }
    std::unique_ptr<UserFoodModel> row = hasStockTable() ? UserFoodModel::findByFoodID(foodID) : nullptr;
    if (!row || row->getAmount() < 1) {
        return FoodAnswer::Vanished;
    }
    // The food and the meal go together or not at all.
    SQLiteWrapper::BatchScope batch;
    SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
    // An amount of 3 is stored again as 2, while an amount of 1 deletes the row. The row is moved
    // into deleteModel() and must not be used afterwards.
    if (row->getAmount() == 1) {
        store->deleteModel(std::move(row));
    } else {
        row->setAmount(row->getAmount() - 1);
        store->insertReplaceModel(*row);
    }
    const MealResult meal = CareStore::feed();
    // When feed() reports no meal, commit() is not called at all.
    if (!meal.fed || !batch.commit()) {
        return FoodAnswer::Refused;
    }
    return FoodAnswer::Eaten;
}

std::string FoodStore::nameOf(int foodID) {
    std::unique_ptr<FoodModel> food = FoodModel::findFirstByID(foodID);
    // Both a missing catalogue row and a null name end as an empty string.
    return food && food->getName() ? food->getName() : "";
}
