#include "game/books/StoryProgress.h"

#include "game/store/SQLiteWrapper.h"
#include "game/store/StoryModel.h"
#include "game/store/UserStoryModel.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Asking first keeps the store from reporting a failed query before the first row exists.
template <class R> bool tableExists() {
    return SQLiteWrapper::sharedInstance()->isExistTable(R());
}

std::unique_ptr<UserStoryModel> rowOf(int storyID) {
    return tableExists<UserStoryModel>() ? UserStoryModel::findByStoryID(storyID) : nullptr;
}

} // namespace

// Counted by the store: a row carries all its texts.
int StoryProgress::unlockedCount() {
    return SQLiteWrapper::sharedInstance()->countRows(UserStoryModel());
}

int StoryProgress::catalogueCount() {
    return SQLiteWrapper::sharedInstance()->countRows(StoryModel());
}

bool StoryProgress::isUnlocked(int storyID) {
    return rowOf(storyID) != nullptr;
}

bool StoryProgress::unlock(int storyID) {
    // The catalogue lookup comes last, so it is made only for a valid number without a row; it
    // keeps rows from being created for stories that don't exist.
    if (storyID < 1 || isUnlocked(storyID) || !StoryModel::findFirstByID(storyID)) {
        return false;
    }
    std::unique_ptr<UserStoryModel> row = UserStoryModel::create();
    row->setID(storyID);
    row->setStoryID(storyID);
    row->setReadFlag(false);
    return SQLiteWrapper::sharedInstance()->insertReplaceModel(*row) > 0;
}

void StoryProgress::unlockUpTo(int last) {
    // One read of each table: the room asks this at every setup.
    std::set<int> owned;
    if (tableExists<UserStoryModel>()) {
        for (const std::unique_ptr<UserStoryModel>& row : UserStoryModel::findAll()) {
            owned.insert(row->getStoryID());
        }
    }
    // Bounded by the catalogue's highest story, found through its key: counting the catalogue
    // would read every row with its texts.
    std::unique_ptr<StoryModel> highest = StoryModel::findFirst("ID = (SELECT max(ID) FROM StoryModel)");
    const int catalogue = std::min(last, highest ? highest->getID() : 0);
    for (int id = 1; id <= catalogue; ++id) {
        if (!owned.count(id)) {
            unlock(id);
        }
    }
}

bool StoryProgress::isRead(int storyID) {
    std::unique_ptr<UserStoryModel> row = rowOf(storyID);
    // A locked story has no row and so counts as unread.
    return row && row->getReadFlag();
}

bool StoryProgress::markRead(int storyID) {
    std::unique_ptr<UserStoryModel> row = rowOf(storyID);
    if (!row) {
        return false;
    }
    row->setReadFlag(true);
    // Refused, the story still opens: only its "new" mark stays for the next visit.
    (void)SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
    return true;
}
