/*
 * Turns the user record into the form fields of requests and reads values out of server answers,
 * keeping no state between calls. The readers narrow step by step: object() tests the type of the
 * answer, intMember() and timeMember() fetch one key, and integer() or the time parser accepts or
 * refuses the value. What does not fit comes out as an empty optional or an empty string, not as
 * an error. restore() is the one function here that changes a record, and it first checks the
 * numbers and times against their ranges, then sets them.
 */
#include "game/server/ServerPayload.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "game/store/UserModel.h"
#include "game/store/UserRanges.h"
#include "game/util/DateTime.h"
#include "game/util/LocalTimeParser.h"
#include "game/util/Saturating.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// restore() reads the same four time keys back through LocalTimeParser, so the pattern and that
// parser have to agree.
std::string localTime(std::int64_t t) {
    return DateTime(t).format(ServerPayload::kTimePattern);
}

// The record's texts read as null when empty.
std::string orEmpty(const char* text) {
    // Building a std::string from a null pointer is undefined, hence the test.
    return text ? text : "";
}

// A dynamic_cast of null gives null, so a null answer and an answer of another type look the same
// to the callers.
const pk::Dictionary* object(const pk::Value* answer) {
    return dynamic_cast<const pk::Dictionary*>(answer);
}

std::optional<int> intMember(const pk::Dictionary& answer, const char* key) {
    return ServerPayload::integer(answer.objectForKey(key));
}

// Takes texts only: a time sent as a JSON number reads as missing, while intMember() accepts both
// numbers and texts.
std::optional<std::int64_t> timeMember(const pk::Dictionary& answer, const char* key) {
    const auto* text = dynamic_cast<const pk::String*>(answer.objectForKey(key));
    return text ? LocalTimeParser::parse(text->value()) : std::nullopt;
}

} // namespace

// The null test has to come first, since neither reading the first character nor building the
// string_view allows a null pointer.
bool ServerPayload::isRealUserID(const char* userID) {
    return userID && *userID && std::string_view(userID) != kPlaceholderUserID;
}

std::string ServerPayload::userIDOf(const UserModel& user) {
    return orEmpty(user.getUserID());
}

pk::UrlCoding::Fields ServerPayload::loginHistory(const UserModel& user) {
    return {{"uid", userIDOf(user)},
            {"cln", std::to_string(user.getTotalLoginNum())},
            {"tln", std::to_string(user.getLoginInRow())},
            {"mds", DateTime(user.getCleaningTime()).format(kDatePattern)}};
}

// restore() looks for these values under the same key texts, so a renamed key must change in both
// places. It does not read back "userName" and "lv", and it uses "userId" only for a record
// without a real ID.
pk::UrlCoding::Fields ServerPayload::parameters(const UserModel& user) {
    return {{"userId", userIDOf(user)},
            {"userName", orEmpty(user.getUserName())},
            {"lv", std::to_string(user.getLevel())},
            {"exp", std::to_string(user.getExp())},
            {"cleaningTime", localTime(user.getCleaningTime())},
            {"bathTime", localTime(user.getBathTime())},
            {"stomach", std::to_string(user.getStomach())},
            {"eatTime", localTime(user.getEatTime())},
            {"physical", std::to_string(user.getPhysical())},
            {"trust", std::to_string(user.getTrust())},
            {"trustMinusTrashFlg", user.getTrustMinusTrashFlg() ? "1" : "0"},
            {"careTime", localTime(user.getCareTime())},
            {"yen", std::to_string(user.getCoin())},
            {"nowStage", std::to_string(user.getNowStage())},
            {"serverFlg", "0"}};
}

pk::UrlCoding::Fields ServerPayload::restoreTaken(const std::string& userID) {
    return {{"userId", userID}, {"serverFlg", "1"}};
}

// A null value matches none of the three types and falls through to the last return, so
// intMember() can pass on what the lookup gives without a test.
std::optional<int> ServerPayload::integer(const pk::Value* value) {
    if (const auto* number = dynamic_cast<const pk::Integer*>(value)) {
        // Tested before the narrowing cast: 2147483648 gives nothing instead of turning into a
        // different int.
        if (number->value() < std::numeric_limits<int>::min() ||
            number->value() > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number->value());
    }
    if (const auto* number = dynamic_cast<const pk::Float*>(value)) {
        const double d = number->value();
        // 3.0 is taken as 3 and 3.5 is refused. The range must be tested before the cast, because
        // converting a double that does not fit into int is undefined.
        if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    if (const auto* text = dynamic_cast<const pk::String*>(value)) {
        // Some servers send numbers as texts; only a whole decimal text counts.
        const std::string& s = text->value();
        int parsed = 0;
        const char* first = s.data();
        const char* last = s.data() + s.size();
        // from_chars skips no blanks and takes no plus sign: "-5" parses, " 5" and "+5" do not.
        // For "12a" it stops at the "a", so end differs from last and the text is refused; a
        // number too large for int sets error.
        const auto [end, error] = std::from_chars(first, last, parsed);
        if (s.empty() || error != std::errc() || end != last) {
            return std::nullopt;
        }
        return parsed;
    }
    return std::nullopt;
}

std::optional<int> ServerPayload::serverFlag(const pk::Value* answer) {
    const pk::Dictionary* fields = object(answer);
    return fields ? intMember(*fields, "serverFlg") : std::nullopt;
}

std::string ServerPayload::userID(const pk::Value* answer) {
    const pk::Dictionary* fields = object(answer);
    const pk::String* id = fields ? fields->stringForKey("userId") : nullptr;
    return id ? id->value() : "";
}

bool ServerPayload::restore(const pk::Value* answer, UserModel& user, std::string* refused,
                            int paidSinceBackup) {
    const pk::Dictionary* fields = object(answer);
    // An answer that is no object holds nothing to refuse, so it counts as success with the record
    // unchanged. False is kept for values out of range.
    if (!fields) {
        return true;
    }
    // Each row ties an answer key to the field number for the range check and to the setter. Both
    // passes below walk the same tables, so a value added here is checked as well as set.
    struct IntKey {
        const char* key;
        int field;
        void (UserModel::*set)(int);
    };
    struct TimeKey {
        const char* key;
        int field;
        void (UserModel::*set)(std::int64_t);
    };
    const IntKey intKeys[] = {
        {"exp", UserModel::kExp, &UserModel::setExp},
        {"stomach", UserModel::kStomach, &UserModel::setStomach},
        {"physical", UserModel::kPhysical, &UserModel::setPhysical},
        {"trust", UserModel::kTrust, &UserModel::setTrust},
        {"yen", UserModel::kCoin, &UserModel::setCoin},
        {"nowStage", UserModel::kNowStage, &UserModel::setNowStage},
    };
    const TimeKey timeKeys[] = {
        {"cleaningTime", UserModel::kCleaningTime, &UserModel::setCleaningTime},
        {"bathTime", UserModel::kBathTime, &UserModel::setBathTime},
        {"eatTime", UserModel::kEatTime, &UserModel::setEatTime},
        {"careTime", UserModel::kCareTime, &UserModel::setCareTime},
    };
    // Every value is checked before any is taken: a restore goes in whole or not at all.
    std::string outside;
    for (const IntKey& key : intKeys) {
        if (std::optional<int> value = intMember(*fields, key.key);
            value && !UserRanges::inRange(key.field, *value)) {
            outside += (outside.empty() ? "" : " ") + std::string(key.key) + "=" + std::to_string(*value);
        }
    }
    for (const TimeKey& key : timeKeys) {
        if (std::optional<std::int64_t> t = timeMember(*fields, key.key);
            t && !UserRanges::inRange(key.field, *t)) {
            outside += (outside.empty() ? "" : " ") + std::string(key.key) + "=" + std::to_string(*t);
        }
    }
    if (!outside.empty()) {
        if (refused) {
            *refused = outside;
        }
        return false;
    }
    // The ID from the answer must itself be real, so a placeholder sent back by the server is not
    // stored.
    if (!isRealUserID(user.getUserID())) {
        if (const std::string id = userID(answer); isRealUserID(id)) {
            user.setUserID(id.c_str());
        }
    }
    for (const IntKey& key : intKeys) {
        if (std::optional<int> value = intMember(*fields, key.key)) {
            (user.*key.set)(*value);
        }
    }
    // The backup's coins do not hold what was paid for after it; without "yen" the record's own
    // coins, which do, stay.
    if (intMember(*fields, "yen")) {
        // Runs after the loop above, so getCoin() is already the restored amount: "yen" 500 with
        // 300 paid since gives 800. A negative paidSinceBackup counts as 0.
        user.setCoin(
            Saturating::addWithin(user.getCoin(), std::max(paidSinceBackup, 0), 0, UserRanges::kMaxCoin));
    }
    // Kept out of the tables because it is a bool with no range to check: 0 clears it and any
    // other integer sets it.
    if (std::optional<int> flag = intMember(*fields, "trustMinusTrashFlg")) {
        user.setTrustMinusTrashFlg(*flag != 0);
    }
    for (const TimeKey& key : timeKeys) {
        if (std::optional<std::int64_t> t = timeMember(*fields, key.key)) {
            (user.*key.set)(*t);
        }
    }
    return true;
}
