#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "UserFairyModel": one row per fairy met.
class UserFairyModel : public SQLiteAbstractModel, public ModelFinders<UserFairyModel> {
public:
    enum Field : int {
        kFairyID = 1,
        kRead = 2,
        kAchieve = 3,
    };

    UserFairyModel();

    static std::unique_ptr<UserFairyModel> findByFairyID(int fairyID) {
        return findFirstWith("fairyID", fairyID);
    }
    // The fairies earned away from the room and not shown there yet, in row order.
    static std::vector<std::unique_ptr<UserFairyModel>> findAchieved() { return findAll("achieve=1"); }

    // Records that the fairy has been met: creates its row (unread) when there is none, then sets
    // achieve and writes. Does nothing for an ID without a catalogue row. Returns 0, or
    // kNotStored when the store refused the write (the fairy is not met).
    static constexpr int kNotStored = -1;
    static int addFairy(int fairyID, bool achieve);
    // True when some fairy row is still unread.
    static bool notReadFairy();

    std::string getTableName() const override { return "UserFairyModel"; }

    virtual int getFairyID() const { return getIntField(kFairyID); }
    virtual void setFairyID(int value) { setIntField(kFairyID, "fairyID", value); }
    virtual bool getRead() const { return getBoolField(kRead); }
    virtual void setRead(bool value) { setBoolField(kRead, "read", value); }
    virtual bool getAchieve() const { return getBoolField(kAchieve); }
    virtual void setAchieve(bool value) { setBoolField(kAchieve, "achieve", value); }
};
