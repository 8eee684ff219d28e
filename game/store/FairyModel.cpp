/*
 * Gives a new record its defaults: null texts, zeroes, and available.
 */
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
