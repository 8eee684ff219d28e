/*
 * Starts an item row with item ID 0 and amount 0.
 */
#include "game/store/UserItemModel.h"

#include "game/store/SQLiteWrapper.h"

UserItemModel::UserItemModel() {
    reserveFields(3);
    setItemID(0);
    setAmount(0);
}
