/*
 * Gives typed access to a record whose values sit in numbered fields of the base class; the class
 * adds no data members of its own. Each getter and setter pair ties one Field number to one column
 * name, and the accessor's type picks the base call for text, int, flag or time. Changes made
 * through the setters reach the player's row when the record is passed to storePlayer(). Bounds
 * are not checked here: UserRanges reads the same fields by number and holds them to their limits.
 */
#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The player's whole state apart from collections. There is one row, ID 1.
class UserModel : public SQLiteAbstractModel, public ModelFinders<UserModel> {
public:
    // These numbers are the only link between a getter, its setter and the field's entry in the
    // UserRanges table, so all of them must use the same one. They run from 1 to 31 without a gap,
    // and the constructor reserves 32, one more than the highest; a new field at the end has to
    // raise that count too.
    enum Field : int {
        kUserID = 1,
        kUserName = 2,
        kExp = 3,
        kCoin = 4,
        kStomach = 5,
        kPhysical = 6,
        kTrust = 7,
        kTrustMinusTrashFlg = 8,
        kBathTime = 9,
        kCleaningTime = 10,
        kEatTime = 11,
        kCareTime = 12,
        kNowStage = 13,
        kTutorial = 14,
        kStoryID = 15,
        kGMozaicFlg = 16,
        kSoundStatus = 17,
        kHighScore = 18,
        kPlayCount = 19,
        kSentDate = 20,
        kHeartCount = 21,
        kLastPlayTime = 22,
        kLoginInRow = 23,
        kLastLoginDate = 24,
        kTotalLoginNum = 25,
        kPlantID = 26,
        kPlantSeedFlg = 27,
        kSeedTime = 28,
        kDidEnterForground = 29,
        kResourcesVersion = 30,
        kResourcesModDate = 31,
    };

    // The player's record is this row.
    static constexpr int kPlayerID = 1;

    // Gives every field a starting value but sets no ID; loadPlayerOrNew() adds that. The setters
    // it calls are virtual, yet during construction they resolve to the versions in this class, so
    // an override in a derived class does not see the defaults.
    UserModel();

    // The player's stored record; null before the first launch wrote it.
    static std::unique_ptr<UserModel> loadPlayer();
    // The stored record, or a fresh one that becomes the player's row when it is stored.
    static std::unique_ptr<UserModel> loadPlayerOrNew();
    // Writes `user` as the player's row; false when the store did not take the write.
    static bool storePlayer(UserModel& user);

    // The lowest level whose maxExp is not below exp; 1 when the level table has none.
    int getLevel() const;
    // Debug printouts of the user rows (all stored ones, or the given ones) on standard output.
    static void showTable();
    // The caller keeps ownership of the records, and no element may be null, since each one is
    // dereferenced. An empty vector still prints the table name and one header.
    static void showTable(const std::vector<std::unique_ptr<UserModel>>& records);

    // Queries ask a shared prototype record for this name, not the row in hand, so it has to be
    // the same for every instance.
    std::string getTableName() const override { return "UserModel"; }

    virtual const char* getUserID() const { return getTextField(kUserID); }
    // The constructor passes null for a player without an ID yet, so null is a normal argument
    // here.
    virtual void setUserID(const char* value) { setTextField(kUserID, "userID", value); }
    virtual const char* getUserName() const { return getTextField(kUserName); }
    virtual void setUserName(const char* value) { setTextField(kUserName, "userName", value); }
    // The level is not kept beside this value: getLevel() derives it on each call, so a change of
    // exp needs no second update.
    virtual int getExp() const { return getIntField(kExp); }
    virtual void setExp(int value) { setIntField(kExp, "exp", value); }
    virtual int getCoin() const { return getIntField(kCoin); }
    virtual void setCoin(int value) { setIntField(kCoin, "coin", value); }
    virtual int getStomach() const { return getIntField(kStomach); }
    // Passes on any int. Stomach, physical and trust share the limits 0 to 100 in UserRanges,
    // whose clamp() turns 130 into 100 and -5 into 0.
    virtual void setStomach(int value) { setIntField(kStomach, "stomach", value); }
    virtual int getPhysical() const { return getIntField(kPhysical); }
    virtual void setPhysical(int value) { setIntField(kPhysical, "physical", value); }
    virtual int getTrust() const { return getIntField(kTrust); }
    virtual void setTrust(int value) { setIntField(kTrust, "trust", value); }
    virtual bool getTrustMinusTrashFlg() const { return getBoolField(kTrustMinusTrashFlg); }
    // Flags have no entry in the UserRanges table, so clamp() leaves them alone and inRange()
    // accepts any value for them.
    virtual void setTrustMinusTrashFlg(bool value) {
        setBoolField(kTrustMinusTrashFlg, "trustMinusTrashFlg", value);
    }
    // Times use the 64-bit accessors because UserRanges allows them up to 253402300799, which a
    // 32-bit int cannot hold.
    virtual std::int64_t getBathTime() const { return getTimeField(kBathTime); }
    virtual void setBathTime(std::int64_t value) { setTimeField(kBathTime, "bathTime", value); }
    virtual std::int64_t getCleaningTime() const { return getTimeField(kCleaningTime); }
    virtual void setCleaningTime(std::int64_t value) { setTimeField(kCleaningTime, "cleaningTime", value); }
    virtual std::int64_t getEatTime() const { return getTimeField(kEatTime); }
    virtual void setEatTime(std::int64_t value) { setTimeField(kEatTime, "eatTime", value); }
    virtual std::int64_t getCareTime() const { return getTimeField(kCareTime); }
    virtual void setCareTime(std::int64_t value) { setTimeField(kCareTime, "careTime", value); }
    virtual int getNowStage() const { return getIntField(kNowStage); }
    virtual void setNowStage(int value) { setIntField(kNowStage, "nowStage", value); }
    virtual int getTutorial() const { return getIntField(kTutorial); }
    // The lowest value in range is 100, also the starting value, so a 0 here counts as out of
    // range and is raised to 100 by clamp().
    virtual void setTutorial(int value) { setIntField(kTutorial, "tutorial", value); }
    virtual int getStoryID() const { return getIntField(kStoryID); }
    virtual void setStoryID(int value) { setIntField(kStoryID, "storyID", value); }
    virtual bool getGMozaicFlg() const { return getBoolField(kGMozaicFlg); }
    virtual void setGMozaicFlg(bool value) { setBoolField(kGMozaicFlg, "gMozaicFlg", value); }
    virtual bool getSoundStatus() const { return getBoolField(kSoundStatus); }
    // The only flag that starts out true in a fresh record.
    virtual void setSoundStatus(bool value) { setBoolField(kSoundStatus, "soundStatus", value); }
    virtual int getHighScore() const { return getIntField(kHighScore); }
    virtual void setHighScore(int value) { setIntField(kHighScore, "highScore", value); }
    virtual int getPlayCount() const { return getIntField(kPlayCount); }
    virtual void setPlayCount(int value) { setIntField(kPlayCount, "playCount", value); }
    virtual std::int64_t getSentDate() const { return getTimeField(kSentDate); }
    virtual void setSentDate(std::int64_t value) { setTimeField(kSentDate, "sentDate", value); }
    virtual int getHeartCount() const { return getIntField(kHeartCount); }
    // UserRanges allows 0 to 3, so a count of 5 is cut to 3 when the row is checked.
    virtual void setHeartCount(int value) { setIntField(kHeartCount, "heartCount", value); }
    virtual std::int64_t getLastPlayTime() const { return getTimeField(kLastPlayTime); }
    virtual void setLastPlayTime(std::int64_t value) { setTimeField(kLastPlayTime, "lastPlayTime", value); }
    virtual int getLoginInRow() const { return getIntField(kLoginInRow); }
    virtual void setLoginInRow(int value) { setIntField(kLoginInRow, "loginInRow", value); }
    virtual std::int64_t getLastLoginDate() const { return getTimeField(kLastLoginDate); }
    virtual void setLastLoginDate(std::int64_t value) {
        setTimeField(kLastLoginDate, "lastLoginDate", value);
    }
    virtual int getTotalLoginNum() const { return getIntField(kTotalLoginNum); }
    virtual void setTotalLoginNum(int value) { setIntField(kTotalLoginNum, "totalLoginNum", value); }
    virtual int getPlantID() const { return getIntField(kPlantID); }
    // Starts at 0, which is also the low end of its range; the high end is 3.
    virtual void setPlantID(int value) { setIntField(kPlantID, "plantID", value); }
    virtual bool getPlantSeedFlg() const { return getBoolField(kPlantSeedFlg); }
    virtual void setPlantSeedFlg(bool value) { setBoolField(kPlantSeedFlg, "plantSeedFlg", value); }
    virtual std::int64_t getSeedTime() const { return getTimeField(kSeedTime); }
    virtual void setSeedTime(std::int64_t value) { setTimeField(kSeedTime, "seedTime", value); }
    virtual bool getDidEnterForground() const { return getBoolField(kDidEnterForground); }
    virtual void setDidEnterForground(bool value) {
        // Rows are stored under this exact column name, so changing its spelling would break the
        // match with tables that already exist.
        setBoolField(kDidEnterForground, "didEnterForground", value);
    }
    virtual const char* getResourcesVersion() const { return getTextField(kResourcesVersion); }
    // Like the user ID and name, this text starts as null and has no range to be held to.
    virtual void setResourcesVersion(const char* value) {
        setTextField(kResourcesVersion, "resourcesVersion", value);
    }
    virtual std::int64_t getResourcesModDate() const { return getTimeField(kResourcesModDate); }
    virtual void setResourcesModDate(std::int64_t value) {
        setTimeField(kResourcesModDate, "resourcesModDate", value);
    }
};
