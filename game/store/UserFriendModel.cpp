/*
 * Starts friend rows as unread and looks for an unread one, stopping at the first; an empty table
 * gives false.
 */
#include "game/store/UserFriendModel.h"

#include "game/store/SQLiteWrapper.h"

UserFriendModel::UserFriendModel() {
    reserveFields(3);
    setFriendID(0);
    setRead(false);
}

bool UserFriendModel::notReadFriend() {
    for (const auto& row : findAll()) {
        if (!row->getRead()) {
            return true;
        }
    }
    return false;
}
