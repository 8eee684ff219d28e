#include "game/store/TrashPositionModel.h"

#include "game/store/SQLiteWrapper.h"

TrashPositionModel::TrashPositionModel() {
    reserveFields(3);
    setX(0.0f);
    setY(0.0f);
}

std::unique_ptr<TrashPositionModel> TrashPositionModel::create() {
    return std::make_unique<TrashPositionModel>();
}

std::unique_ptr<TrashPositionModel> TrashPositionModel::findFirstByID(int id) {
    return SQLiteWrapper::sharedInstance()->findFirstByID<TrashPositionModel>(id);
}

std::unique_ptr<TrashPositionModel> TrashPositionModel::findFirst(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findFirst<TrashPositionModel>(where);
}

std::vector<std::unique_ptr<TrashPositionModel>> TrashPositionModel::findAll(const std::string& where) {
    return SQLiteWrapper::sharedInstance()->findAll<TrashPositionModel>(where);
}

void TrashPositionModel::setPosition(pk::Point point) {
    setX(point.x);
    setY(point.y);
}
