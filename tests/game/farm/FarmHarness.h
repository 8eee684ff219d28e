#pragma once

// The farm as its tests start it: a seeded catalogue, the user row and the seed stock as the test
// sets them, and the farm (or its tutorial) on screen. Header-only, beside the tests that use it.

#include "engine/base/Clock.h"
#include "game/farm/FarmStore.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserModel.h"
#include "support/ScreenHarness.h"

#include <functional>

namespace pk::test {

class FarmHarness : public ScreenHarness {
protected:
    static constexpr const char* kSeedButton = "49/50";
    static constexpr const char* kSeedLabel = "49/50/52";
    static constexpr const char* kPlotButton = "2222";
    static constexpr const char* kOkButton = "1200/1203";
    // Past level 10 by the room's count, 9 by the farm's.
    static constexpr int kLevel10Exp = 230;

    // Seeds the catalogue, applies `change` to the user row (farm tutorial done by default) and
    // sets the seed stock.
    void prepare(int seeds, const std::function<void(UserModel&)>& change = {}) {
        seedCatalogue();
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(FarmRules::kTutorialDone);
        user->setExp(kLevel10Exp);
        if (change) {
            change(*user);
        }
        saveUser(*user);
        setSeeds(seeds);
    }
    static void setSeeds(int seeds) {
        std::unique_ptr<UserItemModel> row = FarmStore::seedRow();
        row->setAmount(seeds);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
    }
    static int seeds() {
        std::unique_ptr<UserItemModel> row = UserItemModel::findByItemID(FarmRules::kSeedItemID);
        return row ? row->getAmount() : -1;
    }
    // 0 when the food has no stock row.
    static int foods(int foodID) {
        std::unique_ptr<UserFoodModel> row = UserFoodModel::findByFoodID(foodID);
        return row ? row->getAmount() : 0;
    }
    // A seed in the ground since `secondsAgo`.
    static void planted(UserModel& user, std::int64_t secondsAgo) {
        user.setPlantSeedFlg(true);
        user.setSeedTime(static_cast<std::int64_t>(Clock::now() - secondsAgo));
        user.setPlantID(0);
    }
};

} // namespace pk::test
