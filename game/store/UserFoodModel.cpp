/*
 * Starts a stock row with food ID 0 and amount 0.
 */
#include "game/store/UserFoodModel.h"

#include "game/store/SQLiteWrapper.h"

UserFoodModel::UserFoodModel() {
    reserveFields(3);
    setFoodID(0);
    setAmount(0);
}
