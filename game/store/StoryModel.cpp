#include "game/store/StoryModel.h"

#include "game/store/SQLiteWrapper.h"

StoryModel::StoryModel() {
    reserveFields(11);
    setLevel(0);
    setTitle(nullptr);
    setContent1(nullptr);
    setContent2(nullptr);
    setContent3(nullptr);
    setContent4(nullptr);
    setImageName1(nullptr);
    setImageName2(nullptr);
    setImageName3(nullptr);
    setImageName4(nullptr);
}

std::unique_ptr<StoryModel> StoryModel::create() {
    return std::make_unique<StoryModel>();
}

std::unique_ptr<StoryModel> StoryModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<StoryModel>(id);
}

std::unique_ptr<StoryModel> StoryModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<StoryModel>(where);
}

std::vector<std::unique_ptr<StoryModel>> StoryModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<StoryModel>(where);
}
