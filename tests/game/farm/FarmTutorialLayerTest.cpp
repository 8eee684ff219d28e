/*
 * Plays the farm tutorial on its real screen: a test stores a user at some tutorial value, shows
 * the scene, presses balloons, buttons and dialogs by tag path, and lets time run. Two kinds of
 * progress are compared, the screen's own step from getStep() and the tutorial value in the user
 * row, from which a reopened screen picks its step. The failing-disk test shows how they stay
 * together: a step moves on only when its value could be stored.
 */
#include "game/farm/FarmTutorialLayer.h"

#include "game/farm/FarmHarness.h"
#include "game/farm/FarmMath.h"
#include "support/FailingDisk.h"

#include <gtest/gtest.h>

namespace {

// Adds the tutorial's balloon paths and a way to open the screen at a chosen point; presses,
// dialogs and row counts come from FarmHarness.
class FarmTutorialLayerTest : public pk::test::FarmHarness {
protected:
    static constexpr const char* kBalloonText = "800/1";
    static constexpr const char* kBalloonButton = "800/1111";

    // The user is stored before the scene is built, because the screen chooses its opening step
    // from the saved value. The planted state also needs a crop in the ground, here 10 s old.
    // Every call shows a new scene, so use the pointer it returns and drop an earlier one.
    FarmTutorialLayer* open(int tutorial, int coins = 1000) {
        prepare(1, [&](UserModel& u) {
            u.setTutorial(tutorial);
            u.setCoin(coins);
            if (tutorial == FarmRules::kTutorialPlanted) {
                planted(u, 10);
            }
        });
        show(FarmTutorialLayer::scene());
        return screenLayer<FarmTutorialLayer>();
    }
};

TEST_F(FarmTutorialLayerTest, ItResumesWhereItWasLeft) {
    // Each stored value leads to its own opening text and step: 251 to step 1, planted to step 4,
    // harvested to step 11. The plot exists only in the planted case, and the seed button is
    // hidden there.
    const struct {
        int tutorial;
        const char* text;
        bool seedShown;
        bool plot;
        int next;
    } cases[] = {
        {251, "土地里面会长出来大叔的\n食物哦。", true, false, 1},
        {FarmRules::kTutorialPlanted, "种子大约需要\n１个小时可以长成！", false, true, 4},
        {FarmRules::kTutorialHarvested, "试试用金币购买种子吧", true, false, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial);
        FarmTutorialLayer* tutorial = open(c.tutorial);
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(textOf(kBalloonText), c.text);
        EXPECT_EQ(pk::TagPath::isShown(find(kSeedButton)), c.seedShown);
        EXPECT_EQ(tutorial->getPlotSprite() != nullptr, c.plot);
        EXPECT_EQ(tutorial->getStep(), c.next);
        EXPECT_FALSE(pk::TagPath::isEnabled(find("5555/31"))) << "home waits for the end";
        EXPECT_EQ(textOf(kSeedLabel), "x1");
    }
}

// The crop is only 10 s old, which is stage 1 by the normal rule of 600 s a stage, so the stages
// seen here come from the tutorial's own quick growth of about one a second.
TEST_F(FarmTutorialLayerTest, TheQuickGrowthEndsInAHarvestOfThreeSameFoods) {
    FarmTutorialLayer* tutorial = open(FarmRules::kTutorialPlanted);
    ASSERT_TRUE(press(kBalloonButton));
    EXPECT_FALSE(pk::TagPath::isShown(find(kBalloonButton)));
    step();
    EXPECT_EQ(tutorial->getPlotStage(), 2);
    // The extra 0.05 s puts this check just past the one-second change, and the 1.0 s runs below
    // keep that margin.
    runFor(1.05);
    EXPECT_EQ(textOf(kBalloonText), "长出来了！");
    EXPECT_EQ(tutorial->getPlotStage(), 3);
    runFor(1.0);
    EXPECT_EQ(tutorial->getPlotStage(), 4);
    EXPECT_EQ(tutorial->getHalserPose(), 2);
    runFor(1.0);
    EXPECT_EQ(textOf(kBalloonText), "花开后，就可以收获了。");
    EXPECT_EQ(tutorial->getPlotStage(), FarmMath::kFlowering);
    EXPECT_EQ(find(kPlotButton), nullptr) << "the tutorial's plot takes no taps";
    ASSERT_TRUE(press(kBalloonButton));
    EXPECT_EQ(textOf(kBalloonText), "点击收获");
    ASSERT_TRUE(press(kBalloonButton));
    // The tutorial's harvest is fixed at three of farm food 1, which foods(2) counts.
    EXPECT_EQ(tutorial->getHarvestedFoods(), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(foods(2), 3);
    EXPECT_EQ(loadUser()->getTutorial(), FarmRules::kTutorialHarvested);
    EXPECT_FALSE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(find("1/5555"), nullptr) << "no harvest hint in the tutorial";
    // Gives the harvest time to play out; then three OK presses, with a short pause after each,
    // lead on to the purchase step.
    runFor(7.5);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(press(kOkButton));
        runFor(0.3);
    }
    EXPECT_EQ(textOf(kBalloonText), "试试用金币购买种子吧");
    EXPECT_TRUE(pk::TagPath::isShown(find(kSeedButton)));
}

// With 29 coins even the cheapest offer, one seed for 30, is out of reach. The tutorial still goes
// on to its next text, so a poor player cannot get stuck, while coins and seeds stay as they were.
TEST_F(FarmTutorialLayerTest, TooFewCoinsStillMovesOn) {
    open(FarmRules::kTutorialHarvested, 29);
    ASSERT_TRUE(press(kSeedButton));
    // The button is off while the purchase dialogs are open, so a second press cannot start
    // another purchase.
    EXPECT_FALSE(pk::TagPath::isEnabled(find(kSeedButton)));
    ASSERT_TRUE(answerDialog(FarmTutorialLayer::kDialogBuy, 0));
    ASSERT_TRUE(answerDialog(FarmTutorialLayer::kDialogSeedCount, 1));
    const host::DesktopHost::Dialog* shortOfCoins = openDialog(FarmTutorialLayer::kDialogShort);
    ASSERT_NE(shortOfCoins, nullptr);
    EXPECT_EQ(shortOfCoins->title, "购买失败");
    EXPECT_EQ(shortOfCoins->message, "金币不够。");
    EXPECT_EQ(textOf(kBalloonText), "可以购买的种子数量增长了");
    EXPECT_EQ(loadUser()->getCoin(), 29);
    EXPECT_EQ(seeds(), 1);
    EXPECT_EQ(textOf(kSeedLabel), "x1");
}

// A tutorial step the disk refuses does not move on: its balloon stays, and its next tap once the
// disk works stores it; the home button waits for the stored end.
TEST_F(FarmTutorialLayerTest, AStepTheDiskRefusesStaysUntilStored) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    FarmTutorialLayer* tutorial = open(251);
    ASSERT_TRUE(press(kBalloonButton));
    ASSERT_TRUE(press(kSeedButton));
    // Filled only after the seed press, so the planting itself is stored and what fails is the
    // tutorial value written during the following second.
    disk.fill();
    runFor(1.0);
    EXPECT_EQ(textOf(kBalloonText), "种子已经种好了");
    EXPECT_EQ(tutorial->getStep(), 2);
    disk.mend();
    EXPECT_EQ(loadUser()->getTutorial(), 251);
    // This tap repeats the refused write. Once it succeeds, the step goes from 2 to 3 and the
    // stored value from 251 to planted.
    ASSERT_TRUE(press(kBalloonButton));
    EXPECT_EQ(tutorial->getStep(), 3);
    EXPECT_EQ(loadUser()->getTutorial(), FarmRules::kTutorialPlanted);

    tutorial = open(FarmRules::kTutorialHarvested, 29);
    ASSERT_TRUE(press(kSeedButton));
    ASSERT_TRUE(answerDialog(FarmTutorialLayer::kDialogBuy, 0));
    ASSERT_TRUE(answerDialog(FarmTutorialLayer::kDialogSeedCount, 1));
    ASSERT_TRUE(answerDialog(FarmTutorialLayer::kDialogShort, 0));
    ASSERT_TRUE(press(kBalloonButton));
    ASSERT_TRUE(press(kSeedButton));
    runFor(1.0);
    ASSERT_EQ(tutorial->getStep(), 14);
    // The disk fails for this one tap, which should store the end of the tutorial. Home stays
    // disabled and the step stays 14, so the same tap can be made again.
    disk.fill();
    ASSERT_TRUE(press(kBalloonButton));
    disk.mend();
    EXPECT_FALSE(pk::TagPath::isEnabled(find("5555/31")));
    EXPECT_EQ(loadUser()->getTutorial(), FarmRules::kTutorialHarvested);
    EXPECT_EQ(tutorial->getStep(), 14);
    ASSERT_TRUE(press(kBalloonButton));
    EXPECT_TRUE(pk::TagPath::isEnabled(find("5555/31")));
    EXPECT_EQ(loadUser()->getTutorial(), FarmRules::kTutorialDone);
    // Closed while the failing disk still exists, so that no connection opened with it is left for
    // the next test.
    SQLiteWrapper::sharedInstance()->close();
}

// Here the user has no item rows at all. The screen creates the seed row with 0, and the
// tutorial's planting, which needs no seed, has to leave it at 0 and not at -1.
TEST_F(FarmTutorialLayerTest, PlantingWithoutASeedRowStoresNoNegativeCount) {
    prepare(0, [](UserModel& u) { u.setTutorial(251); });
    for (std::unique_ptr<UserItemModel>& row : UserItemModel::findAll()) {
        SQLiteWrapper::sharedInstance()->deleteModel(std::move(row));
    }
    // Shown only after the rows are deleted, since it is the opening screen that must create the
    // missing one.
    show(FarmTutorialLayer::scene());
    EXPECT_EQ(seeds(), 0) << "the row is created";
    ASSERT_TRUE(press(kBalloonButton));
    ASSERT_TRUE(press(kSeedButton));
    EXPECT_EQ(seeds(), 0);
    EXPECT_EQ(textOf(kSeedLabel), "x0");
    EXPECT_TRUE(loadUser()->getPlantSeedFlg());
    runFor(1.0);
    EXPECT_EQ(textOf(kBalloonText), "种子已经种好了");
    EXPECT_EQ(loadUser()->getTutorial(), FarmRules::kTutorialPlanted);
}

} // namespace
