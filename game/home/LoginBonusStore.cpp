/*
 * Turns a drawn rank into coins or seeds and writes them in one batch with the player record,
 * whose login counters the caller has already set.
 */
#include "game/home/LoginBonusStore.h"

#include "game/home/LoginBonusRules.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserModel.h"
#include "game/util/Saturating.h"

#include <memory>

// The user object is changed before the commit, so after false it no longer matches the store and
// the caller must reload it.
bool LoginBonusStore::grantReward(UserModel& user, int rank) {
    const LoginBonusRules::Reward reward = LoginBonusRules::reward(rank);
    SQLiteWrapper::BatchScope batch;
    if (reward.coins > 0) {
        user.setCoin(Saturating::add(user.getCoin(), reward.coins));
    }
    if (reward.seeds > 0) {
        std::unique_ptr<UserItemModel> seeds = UserItemModel::findByItemID(LoginBonusRules::kSeedItemID);
        // The first seeds ever need a new stock row.
        if (!seeds) {
            seeds = UserItemModel::create();
            seeds->setItemID(LoginBonusRules::kSeedItemID);
        }
        seeds->setAmount(Saturating::add(seeds->getAmount(), reward.seeds));
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*seeds);
    }
    UserModel::storePlayer(user);
    return batch.commit();
}
