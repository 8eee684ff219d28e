/*
 * Reads and writes the single player row; when none is found, load supplies a new model that stays
 * in memory until it is stored.
 */
#include "game/jump/PlayerRecord.h"

#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"

std::unique_ptr<UserModel> PlayerRecord::load() {
    std::unique_ptr<UserModel> user = UserModel::findFirstByID(kUserID);
    if (!user) {
        user = UserModel::create();
        user->setID(kUserID);
    }
    return user;
}

void PlayerRecord::store(UserModel& user) {
    SQLiteWrapper::sharedInstance()->insertReplaceModel(user);
}
