#include "game/store/LevelModel.h"

#include "game/store/SQLiteWrapper.h"

LevelModel::LevelModel() {
    reserveFields(3);
    setLevel(0);
    setMaxExp(0);
}

std::unique_ptr<LevelModel> LevelModel::create() {
    return std::make_unique<LevelModel>();
}

std::unique_ptr<LevelModel> LevelModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<LevelModel>(id);
}

std::unique_ptr<LevelModel> LevelModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<LevelModel>(where);
}

std::vector<std::unique_ptr<LevelModel>> LevelModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<LevelModel>(where);
}
