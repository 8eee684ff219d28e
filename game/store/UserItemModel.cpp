#include "game/store/UserItemModel.h"

#include "game/store/SQLiteWrapper.h"

UserItemModel::UserItemModel() {
    reserveFields(3);
    setItemID(0);
    setAmount(0);
}

std::unique_ptr<UserItemModel> UserItemModel::create() {
    return std::make_unique<UserItemModel>();
}

std::unique_ptr<UserItemModel> UserItemModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<UserItemModel>(id);
}

std::unique_ptr<UserItemModel> UserItemModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<UserItemModel>(where);
}

std::vector<std::unique_ptr<UserItemModel>> UserItemModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<UserItemModel>(where);
}
