#pragma once

// The room as the feeding tests start it: a seeded catalogue (food 1 ×20 in stock), the user row
// as the test sets it, and the room on screen. Header-only, beside the tests that use it.

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/care/FoodModalLayer.h"
#include "game/care/MainLayer.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserModel.h"
#include "support/ScreenHarness.h"

#include <functional>
#include <string>

namespace pk::test {

class FeedingHarness : public ScreenHarness {
protected:
    static constexpr const char* kFoodButton = "63/50";
    static constexpr const char* kEatButton = "2000/51";
    static constexpr const char* kFarmButton = "2000/61";

    void startRoom(const std::function<void(UserModel&)>& change) {
        seedCatalogue();
        std::unique_ptr<UserModel> user = loadUser();
        if (!user) {
            user = UserModel::create();
        }
        change(*user);
        saveUser(*user);
        show(MainLayer::scene(MainLayer::kEntryNormal));
    }
    static MainLayer* room() {
        Scene* scene = Director::sharedDirector()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<MainLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    static std::string foodItem(int foodID) {
        return "81/" + std::to_string(foodID + asInt(FoodListTag::ItemBase));
    }
    // Opens the food list from the food button.
    ::testing::AssertionResult openList() {
        if (::testing::AssertionResult pressed = press(kFoodButton); !pressed) {
            return pressed;
        }
        return press(kEatButton);
    }
    // Chooses the food in the open list and answers the dialog.
    ::testing::AssertionResult feed(int foodID, int button = FoodModalLayer::kYesButton) {
        if (::testing::AssertionResult pressed = press(foodItem(foodID)); !pressed) {
            return pressed;
        }
        return answerDialog(FoodModalLayer::kDialogTag, button);
    }

    static void stock(int foodID, int amount) {
        std::unique_ptr<UserFoodModel> row = UserFoodModel::findByFoodID(foodID);
        if (!row) {
            row = UserFoodModel::create();
            row->setFoodID(foodID);
        }
        row->setAmount(amount);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
    }
    // 0 when the food has no stock row.
    static int amountOf(int foodID) {
        std::unique_ptr<UserFoodModel> row = UserFoodModel::findByFoodID(foodID);
        return row ? row->getAmount() : 0;
    }
    const host::DesktopHost::Dialog* dialog(int tag) {
        for (const host::DesktopHost::Dialog& open : host().pendingDialogs()) {
            if (open.tag == tag) {
                return &open;
            }
        }
        return nullptr;
    }
};

} // namespace pk::test
