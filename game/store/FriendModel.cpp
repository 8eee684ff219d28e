#include "game/store/FriendModel.h"

#include "game/store/SQLiteWrapper.h"

FriendModel::FriendModel() {
    reserveFields(6);
    setName(nullptr);
    setUserLevel(0);
    setStoryID(0);
    setExplanation(nullptr);
    setAvailable(true);
}

std::unique_ptr<FriendModel> FriendModel::create() {
    return std::make_unique<FriendModel>();
}

std::unique_ptr<FriendModel> FriendModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<FriendModel>(id);
}

std::unique_ptr<FriendModel> FriendModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<FriendModel>(where);
}

std::vector<std::unique_ptr<FriendModel>> FriendModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<FriendModel>(where);
}
