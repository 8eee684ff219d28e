#include "game/store/FoodModel.h"

#include "game/store/SQLiteWrapper.h"

FoodModel::FoodModel() {
    reserveFields(4);
    setName(nullptr);
    setUserLevel(0);
    setAvailable(true);
}

std::unique_ptr<FoodModel> FoodModel::create() {
    return std::make_unique<FoodModel>();
}

std::unique_ptr<FoodModel> FoodModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<FoodModel>(id);
}

std::unique_ptr<FoodModel> FoodModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<FoodModel>(where);
}

std::vector<std::unique_ptr<FoodModel>> FoodModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<FoodModel>(where);
}
