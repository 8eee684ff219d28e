/*
 * Maps a friend form's columns to numbered field slots of the base class and adds one lookup by
 * level. Setters carry the column name, which must match the name used in that lookup's condition.
 */
#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "FriendModel": one row per friend form.
class FriendModel : public SQLiteAbstractModel, public ModelFinders<FriendModel> {
public:
    // The constructor reserves one slot more than the highest index here.
    enum Field : int {
        kName = 1,
        kUserLevel = 2,
        kStoryID = 3,
        kExplanation = 4,
        kAvailable = 5,
    };

    FriendModel();

    // The friend forms reached by `level`.
    static std::vector<std::unique_ptr<FriendModel>> findReachedBy(int level) {
        // Level 5 gives the condition "userLevel <= 5", so forms of exactly that level are
        // included. Availability is not part of the condition.
        return findAll("userLevel <= " + std::to_string(level));
    }

    std::string getTableName() const override { return "FriendModel"; }

    virtual const char* getName() const { return getTextField(kName); }
    virtual void setName(const char* value) { setTextField(kName, "name", value); }
    virtual int getUserLevel() const { return getIntField(kUserLevel); }
    virtual void setUserLevel(int value) { setIntField(kUserLevel, "userLevel", value); }
    virtual int getStoryID() const { return getIntField(kStoryID); }
    virtual void setStoryID(int value) { setIntField(kStoryID, "storyID", value); }
    virtual const char* getExplanation() const { return getTextField(kExplanation); }
    virtual void setExplanation(const char* value) { setTextField(kExplanation, "explanation", value); }
    virtual bool getAvailable() const { return getBoolField(kAvailable); }
    virtual void setAvailable(bool value) { setBoolField(kAvailable, "available", value); }
};
