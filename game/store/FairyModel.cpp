#include "game/store/FairyModel.h"

#include "game/store/SQLiteWrapper.h"

FairyModel::FairyModel() {
    reserveFields(6);
    setName(nullptr);
    setUserLevel(0);
    setExplanation(nullptr);
    setRarity(0);
    setAvailable(true);
}

std::unique_ptr<FairyModel> FairyModel::create() {
    return std::make_unique<FairyModel>();
}

std::unique_ptr<FairyModel> FairyModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<FairyModel>(id);
}

std::unique_ptr<FairyModel> FairyModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<FairyModel>(where);
}

std::vector<std::unique_ptr<FairyModel>> FairyModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<FairyModel>(where);
}
