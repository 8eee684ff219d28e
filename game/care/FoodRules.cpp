#include "game/care/FoodRules.h"

#include "game/care/CareRules.h"
#include "game/store/FoodModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserModel.h"

#include <cstdio>
#include <memory>

namespace {

// The table appears with the first stock; asking first keeps the store from reporting a failed
// query before then.
bool hasStockTable() {
    return SQLiteWrapper::sharedInstance()->isExistTable(UserFoodModel());
}

std::string numbered(const char* format, int number) {
    char text[48];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

} // namespace

std::vector<FoodStock> FoodRules::stock() {
    std::vector<FoodStock> out;
    if (!hasStockTable()) {
        return out;
    }
    for (const std::unique_ptr<UserFoodModel>& row : UserFoodModel::findInStock()) {
        out.push_back({row->getFoodID(), nameOf(row->getFoodID()), row->getAmount()});
    }
    return out;
}

FoodAnswer FoodRules::eat(int foodID) {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user || user->getStomach() >= CareMath::kStomachFull) {
        return FoodAnswer::Full;
    }
    std::unique_ptr<UserFoodModel> row = hasStockTable() ? UserFoodModel::findByFoodID(foodID) : nullptr;
    if (!row || row->getAmount() < 1) {
        return FoodAnswer::Vanished;
    }
    // The food and the meal go together or not at all.
    SQLiteWrapper::BatchScope batch;
    SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
    if (row->getAmount() == 1) {
        store->deleteModel(std::move(row));
    } else {
        row->setAmount(row->getAmount() - 1);
        store->insertReplaceModel(*row);
    }
    const MealResult meal = CareRules::feed();
    if (!meal.fed || !batch.commit()) {
        return FoodAnswer::Refused;
    }
    return FoodAnswer::Eaten;
}

FoodMenuLocks FoodRules::menuLocks(int tutorial, int level) {
    if (tutorial == kTutorialFirstMeal) {
        return {false, true};
    }
    if (tutorial == kTutorialNamed) {
        const bool farmTime = level >= kFarmTutorialLevel;
        return {farmTime, !farmTime};
    }
    return {};
}

FoodMenuArrow FoodRules::arrowOnOpen(int tutorial, int level) {
    if (tutorial == kTutorialFirstMeal) {
        return FoodMenuArrow::Eat;
    }
    if (tutorial == kTutorialNamed && level >= kFarmTutorialLevel) {
        return FoodMenuArrow::Farm;
    }
    return FoodMenuArrow::None;
}

bool FoodRules::arrowBackOnClose(int tutorial, int level) {
    return arrowOnOpen(tutorial, level) != FoodMenuArrow::None;
}

std::string FoodRules::listLabel(const std::string& name, int amount) {
    return name + " ×" + std::to_string(amount);
}

std::string FoodRules::confirmMessage(const std::string& name) {
    return "要给大叔" + name + "吗？";
}

std::string FoodRules::nameOf(int foodID) {
    std::unique_ptr<FoodModel> food = FoodModel::findFirstByID(foodID);
    return food && food->getName() ? food->getName() : "";
}

std::string FoodRules::sheetName(int foodID) {
    return numbered("food%02i", foodID - 1);
}

std::string FoodRules::eatFrameFormat(int foodID) {
    return numbered("food_eat%02i", foodID - 1) + "_%02d_1.png";
}
