/*
 * Starts a new level record with level and maxExp at 0.
 */
#include "game/store/LevelModel.h"

#include "game/store/SQLiteWrapper.h"

LevelModel::LevelModel() {
    reserveFields(3);
    setLevel(0);
    setMaxExp(0);
}
