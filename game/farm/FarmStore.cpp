/*
 * Loads and saves the farm's part of the player's data: the plot, the seeds, the coins and the
 * harvested foods. Each operation reads fresh records, lets FarmMath or FarmRules decide, and
 * writes the result back. Changes that span several records go through one batch, and their
 * success is reported only from its commit. Callers should therefore trust the returned result and
 * not assume that a write went through.
 */
#include "game/farm/FarmStore.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "game/store/FriendModel.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserModel.h"
#include "game/util/Saturating.h"

#include <algorithm>

namespace {

// True when the store took the write (in a batch: so far).
bool store(SQLiteAbstractModel& record) {
    return SQLiteWrapper::sharedInstance()->insertReplaceModel(record) == 1;
}

std::unique_ptr<UserModel> loadUser() {
    return UserModel::loadPlayer();
}

} // namespace

// Creates the seed row on first use, so asking for the seed count can itself write to the store.
std::unique_ptr<UserItemModel> FarmStore::seedRow() {
    std::unique_ptr<UserItemModel> row = UserItemModel::findByItemID(FarmRules::kSeedItemID);
    if (!row) {
        row = UserItemModel::create();
        row->setItemID(FarmRules::kSeedItemID);
        row->setAmount(0);
        // Refused, the empty row is made again at the next ask; it holds nothing yet.
        (void)store(*row);
        // Read it back so the caller holds the row's ID and a later store replaces it.
        if (std::unique_ptr<UserItemModel> stored = UserItemModel::findByItemID(FarmRules::kSeedItemID)) {
            row = std::move(stored);
        }
    }
    return row;
}

int FarmStore::seedCount() {
    return std::max(0, seedRow()->getAmount());
}

int FarmStore::farmLevel() {
    std::unique_ptr<UserModel> user = loadUser();
    const int exp = user ? user->getExp() : 0;
    // The level is the number of level rows the experience has passed, and at least 1 even with no
    // player.
    return std::max(1, static_cast<int>(LevelModel::findPassedBy(exp).size()));
}

int FarmStore::unlockedForms() {
    return std::max(1, static_cast<int>(FriendModel::findReachedBy(farmLevel()).size()));
}

FarmStore::Planting FarmStore::plant(bool needSeed) {
    std::unique_ptr<UserModel> user = loadUser();
    std::unique_ptr<UserItemModel> seeds = seedRow();
    Planting result;
    result.seeds = std::max(0, seeds->getAmount());
    // With needSeed false a seed can be planted from an empty stock, which then stays at 0. A
    // missing player fails too, but is not reported as a lack of seeds.
    if (!user || (needSeed && seeds->getAmount() <= 0)) {
        result.noSeed = user != nullptr;
        return result;
    }
    user->setSeedTime(static_cast<std::int64_t>(pk::Clock::now()));
    user->setPlantSeedFlg(true);
    seeds->setAmount(FarmRules::seedsAfterPlanting(seeds->getAmount()));
    // The planted flag and the spent seed belong together, so both go in one batch. If the commit
    // fails, the result still holds the count from before planting.
    SQLiteWrapper::BatchScope batch;
    store(*user);
    store(*seeds);
    if (!batch.commit()) {
        return result;
    }
    return {true, false, seeds->getAmount()};
}

std::unique_ptr<UserModel> FarmStore::plotRecord() {
    std::unique_ptr<UserModel> user = loadUser();
    // Only a planted plot is repaired. The returned record carries the new time even when the
    // write is refused, so the caller can still compute a stage.
    if (user && user->getPlantSeedFlg() && FarmMath::seedTimeUnset(user->getSeedTime())) {
        user->setSeedTime(static_cast<std::int64_t>(pk::Clock::now()));
        // Refused, the next visit fixes the time again.
        (void)store(*user);
    }
    return user;
}

int FarmStore::plantVariety() {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return 1;
    }
    // The first draw is stored, so later calls return the same variety until a harvest resets it
    // to 0.
    const int stored = user->getPlantID();
    if (FarmRules::isVariety(stored)) {
        return stored;
    }
    const int drawn = FarmMath::variety(pk::Random::fraction());
    user->setPlantID(drawn);
    // Refused, only the flower's picture may be drawn again; the harvest does not depend on it.
    (void)store(*user);
    return drawn;
}

bool FarmStore::harvest(const std::vector<int>& farmFoods, std::optional<int> tutorial) {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return false;
    }
    SQLiteWrapper::BatchScope batch;
    user->setPlantSeedFlg(false);
    // 0 is not a valid variety, which makes plantVariety draw again for the next plant.
    user->setPlantID(0);
    if (tutorial) {
        user->setTutorial(*tutorial);
    }
    store(*user);
    for (int d : farmFoods) {
        const int foodID = d + 1;
        // Looked up inside the loop because a food can be drawn twice: for 3, 3, 5 the second 3
        // has to count on from the row just stored.
        std::unique_ptr<UserFoodModel> row = UserFoodModel::findByFoodID(foodID);
        if (!row) {
            row = UserFoodModel::create();
            row->setFoodID(foodID);
            row->setAmount(0);
        }
        // A negative stored amount counts as 0, so -2 becomes 1, and the sum saturates instead of
        // overflowing.
        row->setAmount(Saturating::add(std::max(0, row->getAmount()), 1));
        store(*row);
    }
    return batch.commit();
}

std::vector<int> FarmStore::drawHarvest() {
    // Read once, so all the foods of one harvest are drawn against the same number of forms.
    const int forms = unlockedForms();
    std::vector<int> foods;
    foods.reserve(FarmMath::kHarvestCount);
    for (int i = 0; i < FarmMath::kHarvestCount; ++i) {
        foods.push_back(FarmMath::harvestFood(pk::Random::fraction(), forms));
    }
    return foods;
}

SeedPurchase FarmStore::buySeeds(const SeedOffer& offer) {
    std::unique_ptr<UserModel> user = loadUser();
    std::unique_ptr<UserItemModel> seeds = seedRow();
    // Taken before the records are changed, so a refused commit can report the old counts.
    const SeedPurchase unchanged{false, std::max(0, seeds->getAmount()), user ? user->getCoin() : 0};
    if (!user) {
        return unchanged;
    }
    const SeedPurchase purchase = FarmRules::buySeeds(user->getCoin(), seeds->getAmount(), offer);
    if (!purchase.bought) {
        return purchase;
    }
    user->setCoin(purchase.coins);
    seeds->setAmount(purchase.seeds);
    // Seeds and coins change in one batch. With 100 coins and 2 seeds, the offer of 1 seed for 30
    // leaves 70 coins and 3 seeds, or the old counts if the commit fails.
    SQLiteWrapper::BatchScope batch;
    store(*seeds);
    store(*user);
    if (!batch.commit()) {
        return unchanged;
    }
    return purchase;
}

bool FarmStore::storeTutorial(int tutorial) {
    std::unique_ptr<UserModel> user = loadUser();
    if (!user) {
        return false;
    }
    user->setTutorial(tutorial);
    // A single record needs no batch, so the result of this one write is the answer.
    return store(*user);
}
