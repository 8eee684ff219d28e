/*
 * Creates or updates the row of a met fairy and searches the stored rows for an unread one.
 */
#include "game/store/UserFairyModel.h"

#include "game/store/FairyModel.h"
#include "game/store/SQLiteWrapper.h"

UserFairyModel::UserFairyModel() {
    reserveFields(4);
    setFairyID(0);
    setRead(false);
    setAchieve(false);
}

int UserFairyModel::addFairy(int fairyID, bool achieve) {
    std::unique_ptr<FairyModel> fairy = FairyModel::findFirstByID(fairyID);
    if (!fairy) {
        return 0;
    }
    std::unique_ptr<UserFairyModel> met = findByFairyID(fairy->getID());
    if (!met) {
        met = create();
        met->setFairyID(fairy->getID());
    }
    // A row already there keeps its read flag and gets only achieve overwritten, so a later call
    // with false clears an earlier true.
    met->setAchieve(achieve);
    if (SQLiteWrapper::sharedInstance()->insertReplaceModel(*met) != 1) {
        return kNotStored;
    }
    return 0;
}

bool UserFairyModel::notReadFairy() {
    for (const auto& row : findAll()) {
        if (!row->getRead()) {
            return true;
        }
    }
    return false;
}
