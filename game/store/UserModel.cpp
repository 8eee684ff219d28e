/*
 * Builds, loads, stores and prints the player's record. Loading and storing both go through the
 * fixed ID kPlayerID: a caller takes a record from loadPlayerOrNew(), changes it and hands it to
 * storePlayer(), which makes the write. The level is looked up from exp on demand.
 */
#include "game/store/UserModel.h"

#include "engine/base/Clock.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"

#include <cstdio>

UserModel::UserModel() {
    reserveFields(32);
    // One clock reading serves every time field, so all times in a fresh record are equal.
    const std::int64_t now = static_cast<std::int64_t>(pk::Clock::now());
    setUserID(nullptr);
    setUserName(nullptr);
    setExp(0);
    setCoin(0);
    setStomach(0);
    setPhysical(0);
    setTrust(0);
    setTrustMinusTrashFlg(false);
    setBathTime(now);
    setCleaningTime(now);
    setEatTime(now);
    setCareTime(now);
    setNowStage(0);
    setTutorial(100);
    setStoryID(0);
    setGMozaicFlg(false);
    setSoundStatus(true);
    setHighScore(0);
    setPlayCount(0);
    setSentDate(now);
    setHeartCount(0);
    setLastPlayTime(now);
    setLoginInRow(0);
    setLastLoginDate(now);
    setTotalLoginNum(0);
    setPlantID(0);
    setPlantSeedFlg(false);
    setSeedTime(now);
    setDidEnterForground(false);
    setResourcesVersion(nullptr);
    setResourcesModDate(now);
}

std::unique_ptr<UserModel> UserModel::loadPlayer() {
    return findFirstByID(kPlayerID);
}

std::unique_ptr<UserModel> UserModel::loadPlayerOrNew() {
    std::unique_ptr<UserModel> user = loadPlayer();
    if (!user) {
        user = create();
        user->setID(kPlayerID);
    }
    return user;
}

bool UserModel::storePlayer(UserModel& user) {
    // Set again here so that a record from any source is written under the player's ID and not
    // under its own.
    user.setID(kPlayerID);
    return SQLiteWrapper::sharedInstance()->insertReplaceModel(user) != 0;
}

int UserModel::getLevel() const {
    // With maxExp rows 10, 30 and 60 in that order, exp 30 picks the second row and 31 the third;
    // exp 61 matches none and gives 1.
    std::unique_ptr<LevelModel> level = LevelModel::findFirst(stringFromValue("maxExp >= %d ", getExp()));
    return level ? level->getLevel() : 1;
}

namespace {

void printHeader(const UserModel& record) {
    bool first = true;
    for (const SQLiteAbstractModel::Field& field : record.fieldTable()) {
        if (!first) {
            std::printf(", ");
        }
        first = false;
        std::string cell = field.name + std::string(30, '-');
        std::printf(field.format.c_str(), cell.c_str());
    }
    std::printf("\n");
}

} // namespace

void UserModel::showTable() {
    showTable(findAll());
}

void UserModel::showTable(const std::vector<std::unique_ptr<UserModel>>& records) {
    const UserModel layout;
    std::printf("\n%s\n", layout.getTableName().c_str());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The header comes before rows 0, 10, 20 and so on, and once more after the last.
        if (i % 10 == 0) {
            printHeader(layout);
        }
        records[i]->showDescription();
    }
    printHeader(layout);
}
