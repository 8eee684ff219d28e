/*
 * Ties a story ID to a read flag. The queries go through ModelFinders, while the accessors work on
 * the field table of SQLiteAbstractModel; the constructor reserves 3 slots for the two constants
 * below.
 */
#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "UserStoryModel": one row per unlocked story.
class UserStoryModel : public SQLiteAbstractModel, public ModelFinders<UserStoryModel> {
public:
    enum Field : int {
        kStoryID = 1,
        kReadFlag = 2,
    };

    UserStoryModel();

    // Null when the story has no row. The column string must stay the same as in setStoryID().
    static std::unique_ptr<UserStoryModel> findByStoryID(int storyID) {
        return findFirstWith("storyID", storyID);
    }

    // True when some story row is still unread.
    static bool notReadStory();

    std::string getTableName() const override { return "UserStoryModel"; }

    virtual int getStoryID() const { return getIntField(kStoryID); }
    virtual void setStoryID(int value) { setIntField(kStoryID, "storyID", value); }
    virtual bool getReadFlag() const { return getBoolField(kReadFlag); }
    virtual void setReadFlag(bool value) { setBoolField(kReadFlag, "readFlag", value); }
};
