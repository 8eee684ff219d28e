/*
 * Starts story rows as unread and looks for an unread one; an empty table counts as all read.
 */
#include "game/store/UserStoryModel.h"

#include "game/store/SQLiteWrapper.h"

UserStoryModel::UserStoryModel() {
    reserveFields(3);
    setStoryID(0);
    setReadFlag(false);
}

bool UserStoryModel::notReadStory() {
    for (const auto& row : findAll()) {
        if (!row->getReadFlag()) {
            return true;
        }
    }
    return false;
}
