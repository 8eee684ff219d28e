/*
 * Gives a new record null texts, zero numbers, and available.
 */
#include "game/store/FriendModel.h"

#include "game/store/SQLiteWrapper.h"

FriendModel::FriendModel() {
    reserveFields(6);
    setName(nullptr);
    setUserLevel(0);
    setStoryID(0);
    setExplanation(nullptr);
    setAvailable(true);
}
