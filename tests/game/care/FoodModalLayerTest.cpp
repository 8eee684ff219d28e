/*
 * Feeds Grumbo through the real buttons, list and dialog, then checks the stock rows, the stored
 * stomach and the show that follows. A test starts the room with its own user row, opens the list,
 * chooses a food and answers the dialog; a yes takes one from the stock and starts the meal, which
 * locks the buttons until the thanks. Other tests cover the ways a meal does not happen: a no, a
 * full stomach, a stock row that has gone, and a drag that scrolls the list.
 */
#include "game/care/FoodModalLayer.h"

#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "game/care/FeedingHarness.h"
#include "game/care/GrumboMath.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/LevelModel.h"

#include <gtest/gtest.h>

namespace {

using pk::test::FeedingHarness;

class FoodModalLayerTest : public FeedingHarness {
protected:
    static int level() { return loadUser()->getLevel(); }
    // Empty when there is no balloon, when it is hidden or when it has no label, so a test can
    // compare texts without checking for null.
    static std::string speech() {
        grumboSpeakSprite* speak = room()->getSpeak();
        return speak && speak->isVisible() && speak->getLabel() ? speak->getLabel()->getString() : "";
    }
    bool closeEnabled() {
        auto* close = find<pk::MenuItem>("10/9");
        return close && close->isEnabled();
    }
};

TEST_F(FoodModalLayerTest, TheFirstMealPlaysTheShowAndRaisesTheLevel) {
    startRoom([](UserModel& u) { u.setStomach(30); });
    ASSERT_TRUE(openList());
    EXPECT_EQ(textOf(foodItem(1) + "/1"), "香蕉 ×20");
    ASSERT_TRUE(press(foodItem(1)));
    const auto* asked = dialog(FoodModalLayer::kDialogTag);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->title, "食物");
    EXPECT_EQ(asked->message, "要给大叔香蕉吗？");
    EXPECT_EQ(asked->buttons, (std::vector<std::string>{"不了", "是"}));
    EXPECT_FALSE(closeEnabled()) << "no closing while the dialog is open";

    ASSERT_TRUE(answerDialog(FoodModalLayer::kDialogTag, 1));
    EXPECT_EQ(find("81"), nullptr) << "the list closed";
    EXPECT_EQ(amountOf(1), 19);
    // Food 1 adds 40 here, from 30 to 70. It is stored as soon as the dialog is answered, long
    // before the show ends.
    EXPECT_EQ(loadUser()->getStomach(), 70);
    EXPECT_EQ(loadUser()->getEatTime(), pk::Clock::now());
    EXPECT_TRUE(room()->isEating());
    EXPECT_FALSE(find<pk::MenuItem>(kFoodButton)->isEnabled()) << "buttons are locked for the show";

    // The beats, each checked a little after it is due (the show began 0.1 s into the answer).
    const struct {
        double runFor;
        int action;
        const char* speech;
        bool foodShown;
    } beats[] = {
        {1.0, GrumboMath::kSit, "", false},           {1.5, GrumboMath::kBow, "我开动了。", false},
        {2.5, GrumboMath::kEatStill, "", true},       {1.5, GrumboMath::kEat, "", true},
        {7.5, GrumboMath::kBow, "我吃饱了。", false}, {2.5, GrumboMath::kThanks, "非常感谢。", false},
    };
    // Used for the failure message alone. The beats are checked at 1.1, 2.6, 5.1, 6.6, 14.1 and
    // 16.6 s; one with an empty speech skips the text check.
    double at = 0.1;
    for (const auto& beat : beats) {
        runFor(beat.runFor);
        at += beat.runFor;
        SCOPED_TRACE(testing::Message() << at << " s into the show");
        EXPECT_EQ(room()->getGrumboActionNumber(), beat.action);
        if (*beat.speech) {
            EXPECT_EQ(speech(), beat.speech);
        }
        EXPECT_EQ(room()->getEatFoodSprite() != nullptr, beat.foodShown);
    }
    EXPECT_FALSE(room()->isEating());
    EXPECT_EQ(level(), 2);
    runFor(1.2);
    EXPECT_TRUE(find<pk::MenuItem>(kFoodButton)->isEnabled()) << "the thanks unlock the buttons";
}

TEST_F(FoodModalLayerTest, NoConsumesNothingAndLeavesTheListOpen) {
    startRoom([](UserModel& u) { u.setStomach(30); });
    ASSERT_TRUE(openList());
    ASSERT_TRUE(feed(1, 0));
    EXPECT_NE(find(foodItem(1)), nullptr);
    EXPECT_TRUE(closeEnabled());
    EXPECT_EQ(amountOf(1), 20);
    EXPECT_EQ(loadUser()->getStomach(), 30);
    EXPECT_FALSE(room()->isEating());

    ASSERT_TRUE(press("10/9"));
    EXPECT_EQ(find("81"), nullptr) << "the close button closes the list";
}

TEST_F(FoodModalLayerTest, AFullStomachShowsLine27ForThreeSecondsAndKeepsTheFood) {
    // The tutorial has to be past its first meal, because at that step a full Grumbo still eats,
    // as the next test shows.
    startRoom([](UserModel& u) {
        u.setStomach(100);
        u.setTutorial(1000);
    });
    ASSERT_TRUE(openList());
    ASSERT_TRUE(feed(1));
    EXPECT_EQ(find("81"), nullptr);
    EXPECT_EQ(amountOf(1), 20);
    EXPECT_FALSE(room()->isEating());
    grumboSpeakSprite* comment = room()->getComment();
    ASSERT_TRUE(comment->isVisible());
    EXPECT_EQ(comment->getLabel()->getString(), "大叔的肚子变得鼓鼓的了呢。");
    // The two waits bracket the three seconds: the comment is still there at 2.7 s and gone at 3
    // s.
    runFor(2.7);
    EXPECT_TRUE(comment->isVisible());
    runFor(0.3);
    EXPECT_FALSE(comment->isVisible());
}

// A clock set back fills Grumbo up; the tutorial's first meal, all the player may do, is still
// eaten.
TEST_F(FoodModalLayerTest, TheTutorialsFirstMealIsEatenEvenWhenFull) {
    startRoom([](UserModel& u) { u.setStomach(100); });
    // The step the user row starts with. If it were a later one, the full stomach would refuse the
    // food and this test would check something else.
    ASSERT_EQ(loadUser()->getTutorial(), 200);
    ASSERT_TRUE(openList());
    ASSERT_TRUE(feed(1));
    EXPECT_EQ(amountOf(1), 19);
    // The 40 points of food 1 would make 140, but the stomach stops at 100.
    EXPECT_EQ(loadUser()->getStomach(), 100);
    // Outlasts the whole show, whose last beat falls about 16.6 s after the answer. Tests that
    // open the list again also need this wait, since the buttons are locked until then.
    runFor(17.5);
    EXPECT_EQ(level(), 2);
}

TEST_F(FoodModalLayerTest, TheLastOneLeavesTheListAndThreeShowTwoTheNextTime) {
    // An empty stomach leaves room for both meals; past the tutorial, a full one would turn the
    // second away.
    startRoom([](UserModel& u) {
        u.setStomach(0);
        u.setTutorial(1000);
        u.setExp(200);
    });
    stock(2, 3);
    stock(3, 1);
    ASSERT_TRUE(openList());
    EXPECT_EQ(textOf(foodItem(2) + "/1"), "番茄 ×3");
    ASSERT_TRUE(feed(2));
    runFor(17.5);
    ASSERT_TRUE(openList());
    EXPECT_EQ(textOf(foodItem(2) + "/1"), "番茄 ×2");
    ASSERT_TRUE(feed(3));
    EXPECT_EQ(amountOf(3), 0);
    // The amount above reads 0 for a missing row as well as for a row holding 0, so the deletion
    // needs a check of its own.
    EXPECT_EQ(UserFoodModel::findByFoodID(3), nullptr) << "the row is deleted, not left at 0";
    runFor(17.5);
    ASSERT_TRUE(openList());
    EXPECT_EQ(find(foodItem(3)), nullptr);
    EXPECT_NE(find(foodItem(2)), nullptr);
}

TEST_F(FoodModalLayerTest, AStockRowGoneWhileTheDialogIsOpenFeedsNothing) {
    startRoom([](UserModel& u) {
        u.setStomach(30);
        u.setTutorial(1000);
    });
    stock(2, 1);
    ASSERT_TRUE(openList());
    ASSERT_TRUE(press(foodItem(2)));
    // Takes the row away between the question and the answer, so the yes must look at the stock
    // again instead of relying on what the list showed.
    SQLiteWrapper::sharedInstance()->deleteModel(UserFoodModel::findByFoodID(2));
    ASSERT_TRUE(answerDialog(FoodModalLayer::kDialogTag, 1));
    EXPECT_EQ(loadUser()->getStomach(), 30);
    // The food left in the list must not be eaten in place of the missing one.
    EXPECT_EQ(amountOf(1), 20);
    EXPECT_FALSE(room()->isEating());
    EXPECT_EQ(find(foodItem(2)), nullptr) << "the list shows what is left";
    EXPECT_NE(find(foodItem(1)), nullptr);
    EXPECT_TRUE(closeEnabled());
}

TEST_F(FoodModalLayerTest, ADragStartedOnAFoodScrollsAndOpensNoDialog) {
    startRoom([](UserModel& u) { u.setTutorial(1000); });
    // With food 1 from the seeded stock this makes twelve items, enough for the list to have
    // somewhere to scroll.
    for (int food = 2; food <= 12; ++food) {
        stock(food, 1);
    }
    ASSERT_TRUE(openList());
    auto* scroll = find<pk::ScrollView>("80");
    ASSERT_NE(scroll, nullptr);
    const float offsetBefore = scroll->getContentOffset().y;
    pk::Node* item = find(foodItem(1));
    const pk::Point start = pk::TagPath::pressPoint(item);
    runner().touchBegan(start);
    step();
    // Ten moves of 12 points with a frame after each, 120 points in all, so the list sees a
    // gradual drag and not one jump.
    for (int i = 1; i <= 10; ++i) {
        runner().touchMoved({start.x, start.y + 12.0f * i});
        step();
    }
    runner().touchEnded({start.x, start.y + 120});
    runFor(0.5);
    EXPECT_FALSE(dialogOpen(FoodModalLayer::kDialogTag));
    EXPECT_NE(scroll->getContentOffset().y, offsetBefore);

    // The next plain press on a food in view chooses again.
    int shown = 0;
    // Which foods are in view depends on how far the list went, so the first visible one is looked
    // up instead of assumed.
    for (int food = 1; food <= 12 && !shown; ++food) {
        if (scroll->isWorldPointInView(pk::TagPath::pressPoint(find(foodItem(food))))) {
            shown = food;
        }
    }
    ASSERT_NE(shown, 0);
    ASSERT_TRUE(press(foodItem(shown)));
    EXPECT_TRUE(dialogOpen(FoodModalLayer::kDialogTag));
}

TEST_F(FoodModalLayerTest, TheOpenStomachBalloonRisesWhenTheMealIsConfirmed) {
    // A stomach of 20 or less opens the balloon when the room is entered.
    startRoom([](UserModel& u) { u.setStomach(10); });
    pk::Sprite* cover = room()->getStomachWhite();
    ASSERT_NE(cover, nullptr);
    // The cover shows the empty part of the stomach: 1 - 10 / 100 = 0.9 before the meal, and 1 -
    // 50 / 100 = 0.5 once food 1 has added its 40.
    EXPECT_FLOAT_EQ(cover->getScaleX(), 0.9f);
    ASSERT_TRUE(openList());
    ASSERT_TRUE(feed(1));
    runFor(1.1);
    EXPECT_FLOAT_EQ(cover->getScaleX(), 0.5f);
    EXPECT_TRUE(room()->isEating()) << "long before the end of the show";
}

} // namespace
