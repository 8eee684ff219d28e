/*
 * Starts a trash position at the origin and copies points into its two fields.
 */
#include "game/store/TrashPositionModel.h"

#include "game/store/SQLiteWrapper.h"

TrashPositionModel::TrashPositionModel() {
    reserveFields(3);
    setX(0.0f);
    setY(0.0f);
}

void TrashPositionModel::setPosition(pk::Point point) {
    setX(point.x);
    setY(point.y);
}
