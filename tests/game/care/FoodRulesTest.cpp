/*
 * Checks the food rules on plain values, with no store: the texts and picture names made from a
 * food's name or ID, and what the tutorial code and level lock in the food menu and where its
 * arrow points.
 */
#include "game/care/FoodRules.h"

#include <gtest/gtest.h>

namespace {

TEST(FoodRulesTest, TextsAndPicturesFollowTheCatalogueID) {
    EXPECT_EQ(FoodRules::confirmMessage("香蕉"), "要给大叔香蕉吗？");
    // Picture numbers run one behind the food ID and are padded to two digits: food 1 gives 00,
    // food 12 gives 11.
    EXPECT_EQ(FoodRules::sheetName(1), "food00");
    EXPECT_EQ(FoodRules::sheetName(12), "food11");
    EXPECT_EQ(FoodRules::eatFrameFormat(1), "food_eat00_%02d_1.png");
}

TEST(FoodMenuRulesTest, TheTutorialLocksAndPointsByLevel) {
    const struct {
        int tutorial;
        int level;
        bool eatLocked;
        bool farmLocked;
        FoodMenuArrow arrow;
    } cases[] = {
        {200, 1, false, true, FoodMenuArrow::Eat},    {251, 9, false, true, FoodMenuArrow::None},
        {251, 10, true, false, FoodMenuArrow::Farm},  {500, 12, false, false, FoodMenuArrow::None},
        {1000, 1, false, false, FoodMenuArrow::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " level " << c.level);
        const FoodMenuLocks locks = FoodRules::menuLocks(c.tutorial, c.level);
        EXPECT_EQ(locks.eat, c.eatLocked);
        EXPECT_EQ(locks.farm, c.farmLocked);
        EXPECT_EQ(FoodRules::arrowOnOpen(c.tutorial, c.level), c.arrow);
        // Closing brings the arrow back in the same cases that showed one on opening.
        EXPECT_EQ(FoodRules::arrowBackOnClose(c.tutorial, c.level), c.arrow != FoodMenuArrow::None);
    }
}

} // namespace
