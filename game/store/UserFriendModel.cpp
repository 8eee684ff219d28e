#include "game/store/UserFriendModel.h"

#include "game/store/SQLiteWrapper.h"

UserFriendModel::UserFriendModel() {
    reserveFields(3);
    setFriendID(0);
    setRead(false);
}

std::unique_ptr<UserFriendModel> UserFriendModel::create() {
    return std::make_unique<UserFriendModel>();
}

std::unique_ptr<UserFriendModel> UserFriendModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<UserFriendModel>(id);
}

std::unique_ptr<UserFriendModel> UserFriendModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<UserFriendModel>(where);
}

std::vector<std::unique_ptr<UserFriendModel>> UserFriendModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<UserFriendModel>(where);
}

bool UserFriendModel::notReadFriend() {
    for (const auto& row : findAll()) {
        if (!row->getRead()) {
            return true;
        }
    }
    return false;
}
