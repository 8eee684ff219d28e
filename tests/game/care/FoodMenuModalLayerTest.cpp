/*
 * Drives the small menu behind the room's food button, with its eat and farm buttons. Each test
 * writes a user row, starts the room from it and then presses buttons by their tag paths. What is
 * enabled, where the tutorial arrow points and which screen opens all follow from the progress in
 * that row. Tag 1000 stands for the open menu and 81 for the food list, so finding them or not
 * tells what is open.
 */
#include "game/care/FoodMenuModalLayer.h"

#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "game/care/FeedingHarness.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/util/MenuItemImageEX.h"

#include <gtest/gtest.h>

namespace {

using pk::test::FeedingHarness;

class FoodMenuModalLayerTest : public FeedingHarness {
protected:
    static float worldX(pk::Node* node) { return pk::TagPath::pressPoint(node).x; }
    // Gives -1 when the arrow is missing or hidden, so a position check fails instead of reading a
    // stale place.
    float arrowX() {
        pk::Sprite* arrow = room()->getTutorialArrow();
        return arrow && arrow->isVisible() ? arrow->getPositionX() : -1;
    }
};

TEST_F(FoodMenuModalLayerTest, TheFirstMealOffersEatOnlyAndTheArrowFollows) {
    // The tutorial value is left as a new user has it, which is what locks the farm button.
    startRoom([](UserModel& u) { u.setStomach(30); });
    ASSERT_TRUE(press(kFoodButton));
    auto* eat = find<MenuItemImageEX>(kEatButton);
    auto* farm = find<MenuItemImageEX>(kFarmButton);
    ASSERT_NE(eat, nullptr);
    ASSERT_NE(farm, nullptr);
    EXPECT_TRUE(eat->isEnabled());
    EXPECT_FALSE(farm->isEnabled());
    EXPECT_FALSE(farm->hasLongPress());
    EXPECT_NEAR(arrowX(), worldX(eat), 0.5f);

    // The food button again closes the menu; the arrow goes back over it.
    ASSERT_TRUE(press(kFoodButton));
    EXPECT_EQ(find("1000"), nullptr);
    EXPECT_NEAR(arrowX(), worldX(find(kFoodButton)), 0.5f);

    ASSERT_TRUE(press(kFoodButton));
    ASSERT_TRUE(press(kEatButton));
    EXPECT_NE(find("81"), nullptr) << "eat opens the list";
    EXPECT_EQ(find("1000"), nullptr) << "and closes the menu";
    EXPECT_EQ(room()->getTutorialArrow(), nullptr);
    EXPECT_FALSE(room()->getComment()->isVisible()) << "comment 19 is done";
}

TEST_F(FoodMenuModalLayerTest, TheFarmButtonByProgress) {
    const struct {
        int tutorial;
        int exp;
        bool eatEnabled;
        bool farmEnabled;
        bool arrowOverFarm;
        const char* farmOpens;
    } cases[] = {
        {251, 200, true, false, false, nullptr},
        {251, 250, false, true, true, "FarmTutorialLayer"},
        {1000, 300, true, true, false, "FarmLayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " exp " << c.exp);
        // A stored user row is loaded and changed rather than made anew, so every pass sets both
        // fields.
        startRoom([&](UserModel& u) {
            u.setTutorial(c.tutorial);
            u.setExp(c.exp);
        });
        ASSERT_TRUE(press(kFoodButton));
        EXPECT_EQ(find<MenuItemImageEX>(kEatButton)->isEnabled(), c.eatEnabled);
        EXPECT_EQ(find<MenuItemImageEX>(kFarmButton)->isEnabled(), c.farmEnabled);
        if (c.arrowOverFarm) {
            EXPECT_NEAR(arrowX(), worldX(find(kFarmButton)), 0.5f);
        }
        if (c.farmOpens) {
            ASSERT_TRUE(press(kFarmButton));
            // The new screen is looked at one step after the press.
            step();
            EXPECT_EQ(screenName(), c.farmOpens);
        }
    }
}

TEST_F(FoodMenuModalLayerTest, AReadyCropShowsOnTheMenusFarmButton) {
    startRoom([](UserModel& u) {
        u.setTutorial(1000);
        u.setExp(300);
        u.setPlantSeedFlg(true);
        // Planted 2400 seconds (40 minutes) ago, which is long enough for the crop to be ready.
        u.setSeedTime(pk::Clock::now() - 2400);
    });
    step(10);
    EXPECT_TRUE(room()->getBadgeSprite()->isVisible());
    ASSERT_TRUE(press(kFoodButton));
    step(10);
    EXPECT_TRUE(find("2000/61/3000")->isVisible());
    // The badge shows in one place at a time: opening the menu moves it from the room to the farm
    // button.
    EXPECT_FALSE(room()->getBadgeSprite()->isVisible());
}

TEST_F(FoodMenuModalLayerTest, ALongPressOnEatOpensNoList) {
    startRoom([](UserModel& u) { u.setTutorial(1000); });
    ASSERT_TRUE(press(kFoodButton));
    ASSERT_TRUE(hold(kEatButton, 2.1));
    EXPECT_EQ(find("81"), nullptr) << "the long press is the room's; the lift opens nothing";
    // A plain press afterwards still works, so the long press leaves no lock behind.
    ASSERT_TRUE(press(kEatButton));
    EXPECT_NE(find("81"), nullptr);
}

} // namespace
