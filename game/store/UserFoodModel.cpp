#include "game/store/UserFoodModel.h"

#include "game/store/SQLiteWrapper.h"

UserFoodModel::UserFoodModel() {
    reserveFields(3);
    setFoodID(0);
    setAmount(0);
}

std::unique_ptr<UserFoodModel> UserFoodModel::create() {
    return std::make_unique<UserFoodModel>();
}

std::unique_ptr<UserFoodModel> UserFoodModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<UserFoodModel>(id);
}

std::unique_ptr<UserFoodModel> UserFoodModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<UserFoodModel>(where);
}

std::vector<std::unique_ptr<UserFoodModel>> UserFoodModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<UserFoodModel>(where);
}
