/*
 * Holds the numbers of a user record to fixed limits, driven by one table of field, name, low and
 * high. Checking and clamping walk that table and read each field as 64-bit text, not through the
 * typed getters. clampStoredUser() joins the steps: load the player's row, clamp it, and write it
 * back only when something was out of range.
 */
#include "game/store/UserRanges.h"

#include "engine/base/Log.h"
#include "game/store/UserModel.h"

#include <algorithm>
#include <climits>

namespace {

// The stored text read as a wide number, so that a value beyond int is seen as it is.
std::int64_t valueOf(const UserModel& user, int field) {
    // An empty field counts as 0, and so does text that does not start with a number. Text too
    // large for 64 bits comes back as the largest 64-bit value, which is still above every limit
    // in the table.
    const std::string& text = user.fieldValue(field);
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}

} // namespace

const std::vector<UserRanges::Range>& UserRanges::ranges() {
    // Built once, on the first call. The order of the entries is the order in which fields are
    // reported, and both ends of a range are allowed values.
    static const std::vector<Range> table = {
        {UserModel::kExp, "exp", 0, kMaxExp},
        {UserModel::kCoin, "coin", 0, kMaxCoin},
        {UserModel::kStomach, "stomach", 0, kMaxMeter},
        {UserModel::kPhysical, "physical", 0, kMaxMeter},
        {UserModel::kTrust, "trust", 0, kMaxMeter},
        {UserModel::kBathTime, "bathTime", 0, kLatestTime},
        {UserModel::kCleaningTime, "cleaningTime", 0, kLatestTime},
        {UserModel::kEatTime, "eatTime", 0, kLatestTime},
        {UserModel::kCareTime, "careTime", 0, kLatestTime},
        {UserModel::kNowStage, "nowStage", 0, kMaxStage},
        {UserModel::kTutorial, "tutorial", kFirstTutorial, kLastTutorial},
        {UserModel::kStoryID, "storyID", 0, INT_MAX},
        {UserModel::kHighScore, "highScore", 0, INT_MAX},
        {UserModel::kPlayCount, "playCount", 0, INT_MAX},
        {UserModel::kSentDate, "sentDate", 0, kLatestTime},
        {UserModel::kHeartCount, "heartCount", 0, kMaxHearts},
        {UserModel::kLastPlayTime, "lastPlayTime", 0, kLatestTime},
        {UserModel::kLoginInRow, "loginInRow", 0, INT_MAX},
        {UserModel::kLastLoginDate, "lastLoginDate", 0, kLatestTime},
        {UserModel::kTotalLoginNum, "totalLoginNum", 0, INT_MAX},
        {UserModel::kPlantID, "plantID", 0, kMaxPlant},
        {UserModel::kSeedTime, "seedTime", 0, kLatestTime},
        {UserModel::kResourcesModDate, "resourcesModDate", 0, kLatestTime},
    };
    return table;
}

bool UserRanges::inRange(int field, std::int64_t value) {
    for (const Range& range : ranges()) {
        if (range.field == field) {
            return value >= range.low && value <= range.high;
        }
    }
    return true;
}

std::vector<std::string> UserRanges::outOfRange(const UserModel& user) {
    std::vector<std::string> fields;
    for (const Range& range : ranges()) {
        // An empty field is judged as 0, which most ranges accept; an empty tutorial is reported
        // as "tutorial=0", because its range starts at 100.
        const std::int64_t value = valueOf(user, range.field);
        if (value < range.low || value > range.high) {
            fields.push_back(std::string(range.name) + "=" + std::to_string(value));
        }
    }
    return fields;
}

std::vector<std::string> UserRanges::clamp(UserModel& user) {
    // Taken before the loop, since the loop overwrites the values that the report has to name.
    std::vector<std::string> fields = outOfRange(user);
    for (const Range& range : ranges()) {
        const std::int64_t value = valueOf(user, range.field);
        if (value < range.low || value > range.high) {
            // A coin value of 2000000000 becomes 1000000000, and a coin value of -5 becomes 0.
            user.setFieldValue(range.field, std::to_string(std::clamp(value, range.low, range.high)));
        }
    }
    return fields;
}

std::vector<std::string> UserRanges::clampStoredUser() {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    // Without a stored row there is nothing to hold, and none is created.
    if (!user) {
        return {};
    }
    std::vector<std::string> fields = clamp(*user);
    if (fields.empty()) {
        return fields;
    }
    std::string names;
    for (const std::string& field : fields) {
        names += (names.empty() ? "" : " ") + field;
    }
    // The outcome of the write only picks the wording of the log line; the returned list is the
    // same either way.
    const bool stored = UserModel::storePlayer(*user);
    pk::Log::debugf("UserRanges: stored values out of range %s: %s", stored ? "held" : "not rewritten",
                    names.c_str());
    return fields;
}
