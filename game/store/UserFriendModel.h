#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "UserFriendModel": one row per friend form reached.
class UserFriendModel : public SQLiteAbstractModel, public ModelFinders<UserFriendModel> {
public:
    enum Field : int {
        kFriendID = 1,
        kRead = 2,
    };

    UserFriendModel();

    static std::unique_ptr<UserFriendModel> findByFriendID(int friendID) {
        return findFirstWith("friendID", friendID);
    }
    // The friends the player has not looked at yet.
    static std::vector<std::unique_ptr<UserFriendModel>> findUnread() { return findAll("read=0"); }

    // True when some friend form row is still unread.
    static bool notReadFriend();

    std::string getTableName() const override { return "UserFriendModel"; }

    virtual int getFriendID() const { return getIntField(kFriendID); }
    virtual void setFriendID(int value) { setIntField(kFriendID, "friendID", value); }
    virtual bool getRead() const { return getBoolField(kRead); }
    virtual void setRead(bool value) { setBoolField(kRead, "read", value); }
};
