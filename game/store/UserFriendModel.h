#pragma once

#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "UserFriendModel": one row per friend form reached.
class UserFriendModel : public SQLiteAbstractModel {
public:
    enum Field : int {
        kFriendID = 1,
        kRead = 2,
    };

    UserFriendModel();

    static std::unique_ptr<UserFriendModel> create();
    static std::unique_ptr<UserFriendModel> findFirstByID(int id);
    static std::unique_ptr<UserFriendModel> findFirst(const std::string& where);
    static std::vector<std::unique_ptr<UserFriendModel>> findAll(const std::string& where = {});

    // True when some friend form row is still unread.
    static bool notReadFriend();

    std::string getTableName() const override { return "UserFriendModel"; }

    virtual int getFriendID() const { return getIntField(kFriendID); }
    virtual void setFriendID(int value) { setIntField(kFriendID, "friendID", value); }
    virtual bool getRead() const { return getBoolField(kRead); }
    virtual void setRead(bool value) { setBoolField(kRead, "read", value); }
};
