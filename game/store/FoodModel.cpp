/*
 * Gives a new record no name, level 0, and available.
 */
#include "game/store/FoodModel.h"

#include "game/store/SQLiteWrapper.h"

FoodModel::FoodModel() {
    reserveFields(4);
    setName(nullptr);
    setUserLevel(0);
    setAvailable(true);
}
