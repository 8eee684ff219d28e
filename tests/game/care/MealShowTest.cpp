/*
 * Checks which cues a meal and a greeting run through, how long they last, and what ending one
 * does to the stored user. The timeline test works on plain values and needs no store. The others
 * share a fixture that pins the clock and fills the level and friend rows; a test then stores a
 * user, calls MealShow::finish, which is handed no user and works from the store, and reads the
 * row back to see what was really written.
 */
#include "game/care/MealShow.h"

#include "engine/base/Clock.h"
#include "game/store/FriendModel.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

namespace {

TEST(MealShowTimelineTest, AMealLastsSixteenSecondsAndTheGreetingFour) {
    const std::vector<MealBeat> meal = MealShow::timeline(1);
    const std::vector<MealCue> mealCues = {MealCue::MoveToCentre, MealCue::Sit, MealCue::Bow,
                                           MealCue::FoodDecrease, MealCue::Bow, MealCue::EndOfShow};
    ASSERT_EQ(meal.size(), mealCues.size());
    for (std::size_t i = 0; i < meal.size(); ++i) {
        EXPECT_EQ(meal[i].cue, mealCues[i]) << "beat " << i;
    }
    EXPECT_FLOAT_EQ(meal[3].waitAfter, 9.0f) << "the food is eaten for nine seconds";
    // Nine of the sixteen seconds belong to the eating beat, so the other five beats add up to
    // seven.
    EXPECT_FLOAT_EQ(MealShow::duration(meal), 16.0f);

    const std::vector<MealBeat> greeting = MealShow::timeline(MealShow::kGreeting);
    ASSERT_EQ(greeting.size(), 4u);
    EXPECT_EQ(greeting[0].cue, MealCue::PlaceAtCentre);
    EXPECT_EQ(greeting[3].cue, MealCue::EndOfShow);
    EXPECT_FLOAT_EQ(MealShow::duration(greeting), 3.75f);

    // Zero and negative arguments yield no beats rather than a default meal.
    EXPECT_TRUE(MealShow::timeline(0).empty());
    EXPECT_TRUE(MealShow::timeline(-2).empty());
}

class MealShowEndTest : public testing::Test {
protected:
    void SetUp() override {
        pk::Clock::pin(1700000000);
        int level = 0;
        // These become levels 1 to 5, and maxExp is the last value inside a level: 9 is still
        // level 1, 10 is level 2, and 30 to 39 is level 4.
        for (int maxExp : {9, 19, 29, 39, 99}) {
            auto row = LevelModel::create();
            row->setLevel(++level);
            row->setMaxExp(maxExp);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
        }
        auto friendForm = FriendModel::create();
        friendForm->setUserLevel(8);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*friendForm);
    }
    void TearDown() override { pk::Clock::unpin(); }

    static void user(int tutorial, int exp, bool foreground) {
        auto u = UserModel::create();
        u->setTutorial(tutorial);
        u->setExp(exp);
        u->setTrust(20);
        u->setDidEnterForground(foreground);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*u);
    }
    static std::unique_ptr<UserModel> stored() { return UserModel::loadPlayer(); }

    pk::test::TempStore m_store;
};

TEST_F(MealShowEndTest, TheFirstMealRaisesTheLevelByOne) {
    user(200, 3, true);
    const MealShowEnd end = MealShow::finish(CareState{});
    EXPECT_FALSE(end.greeting);
    EXPECT_TRUE(end.trust.gained);
    EXPECT_TRUE(end.gain.levelRose);
    // The first meal goes from 3 to 10, one past level 1's maximum of 9. That is a gain of 7,
    // where the later meal below gives 10 (41 to 51).
    EXPECT_EQ(stored()->getExp(), 10);
    EXPECT_EQ(stored()->getLevel(), 2);
    EXPECT_EQ(stored()->getTrust(), 25);
}

TEST_F(MealShowEndTest, LaterMealsGiveTheCareGain) {
    user(1000, 41, false);
    MealShow::finish(CareState{});
    EXPECT_EQ(stored()->getExp(), 51);
    EXPECT_EQ(stored()->getTrust(), 20) << "the foreground flag was not set";
}

TEST_F(MealShowEndTest, TheGreetingStoresNamedAndGivesNoExperience) {
    user(250, 35, false);
    const MealShowEnd end = MealShow::finish(CareState{});
    EXPECT_TRUE(end.greeting);
    EXPECT_EQ(stored()->getTutorial(), 251);
    EXPECT_EQ(stored()->getExp(), 35);
}

// Unstored, the naming is still ahead: no greeting, no EXP, and the next meal greets again.
TEST_F(MealShowEndTest, AGreetingTheDiskRefusesIsNotGivenAndComesAgain) {
    user(250, 35, false);
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    disk.fill();
    MealShowEnd end = MealShow::finish(CareState{});
    EXPECT_FALSE(end.greeting);
    EXPECT_TRUE(end.gain.refused);
    EXPECT_FALSE(end.gain.levelRose);
    // A full disk refuses writes but still answers reads, so the old row can be checked here.
    EXPECT_EQ(stored()->getTutorial(), 250);
    EXPECT_EQ(stored()->getExp(), 35);

    disk.mend();
    end = MealShow::finish(CareState{});
    EXPECT_TRUE(end.greeting);
    EXPECT_EQ(stored()->getTutorial(), 251);
    // Closed while the local disk object is still alive; it is destroyed at the end of this body,
    // before the fixture's store.
    SQLiteWrapper::sharedInstance()->close();
}

} // namespace
