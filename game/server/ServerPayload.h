#pragma once

#include "engine/Forward.h"
#include "engine/io/UrlCoding.h"

#include <optional>
#include <string>

class UserModel;

// What the server client sends and reads, as functions of the user record: the form fields of
// each request and the readings of each answer. No network and no store writes here.
class ServerPayload {
public:
    // The user ID a new installation holds until the server has made one.
    static constexpr const char* kPlaceholderUserID = "temporaryUUID";
    static constexpr const char* kTimePattern = "%Y-%m-%d %H:%M:%S";
    static constexpr const char* kDatePattern = "%Y-%m-%d";

    // Neither empty nor the placeholder.
    static bool isRealUserID(const char* userID);
    static bool isRealUserID(const std::string& userID) { return isRealUserID(userID.c_str()); }
    // The record's user ID, "" when it has none.
    static std::string userIDOf(const UserModel& user);

    // "uid", "cln", "tln", "mds" (the local date of the last cleaning).
    static pk::UrlCoding::Fields loginHistory(const UserModel& user);
    // Every backed-up parameter, times as local time, "serverFlg" 0.
    static pk::UrlCoding::Fields parameters(const UserModel& user);
    // "userId" and "serverFlg" 1: the restore has been taken.
    static pk::UrlCoding::Fields restoreTaken(const std::string& userID);

    // The answer's "serverFlg"; nothing when the answer is no object or lacks a number there.
    static std::optional<int> serverFlag(const pk::Value* answer);
    // The answer's non-empty text "userId", else "".
    static std::string userID(const pk::Value* answer);
    // Copies the restored parameters into `user`. A key that is missing or not a number (a time
    // that does not read as local time) keeps the record's own value; a real local user ID is
    // kept, a missing one is taken from the answer. A value outside its field's range refuses
    // the whole restore: `user` is left as it was, false is returned and `refused` names the
    // values ("exp=2147483647 yen=-5"). `paidSinceBackup` is the coins of purchases credited
    // after the backup was taken: they are added to the restored "yen" (held to the coin range),
    // so a restore never takes back coins the player paid for.
    static bool restore(const pk::Value* answer, UserModel& user, std::string* refused = nullptr,
                        int paidSinceBackup = 0);

    // An integer from a JSON number or a decimal text; nothing for anything else or a value
    // outside int.
    static std::optional<int> integer(const pk::Value* value);
};
