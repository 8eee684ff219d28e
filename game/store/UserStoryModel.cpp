#include "game/store/UserStoryModel.h"

#include "game/store/SQLiteWrapper.h"

UserStoryModel::UserStoryModel() {
    reserveFields(3);
    setStoryID(0);
    setReadFlag(false);
}

std::unique_ptr<UserStoryModel> UserStoryModel::create() {
    return std::make_unique<UserStoryModel>();
}

std::unique_ptr<UserStoryModel> UserStoryModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<UserStoryModel>(id);
}

std::unique_ptr<UserStoryModel> UserStoryModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<UserStoryModel>(where);
}

std::vector<std::unique_ptr<UserStoryModel>> UserStoryModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<UserStoryModel>(where);
}

bool UserStoryModel::notReadStory() {
    for (const auto& row : findAll()) {
        if (!row->getReadFlag()) {
            return true;
        }
    }
    return false;
}
