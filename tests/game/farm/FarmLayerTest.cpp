/*
 * Plays the farm screen from planting to harvest and checks both what is shown and what is stored.
 * Tests prepare the user row and seed stock first, then open the farm, then move the clock or
 * press buttons by tag path. Growth is worked out from the stored planting time, so advancing the
 * clock and running a frame is enough to change the stage. Stock, coins and the plant's state are
 * read back from the store, because they must hold even if the player leaves in the middle of a
 * show. Purchases and dialogs need deferred time to run before their results can be read.
 */
#include "game/farm/FarmLayer.h"

#include "game/bridge/HostInbound.h"
#include "game/bridge/InAppBilling.h"
#include "game/care/Fairies.h"
#include "game/care/MainLayer.h"
#include "game/farm/FarmHarness.h"
#include "game/farm/FarmMath.h"
#include "game/farm/FarmTags.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "support/FailingDisk.h"

#include <gtest/gtest.h>

namespace {

class FarmLayerTest : public pk::test::FarmHarness {
protected:
    // Each call puts a new farm scene on screen, so calling it again stands for a later visit that
    // starts from the stored data.
    FarmLayer* open() {
        show(FarmLayer::scene());
        return screenLayer<FarmLayer>();
    }
};

TEST_F(FarmLayerTest, TheSeedGrowsStageByStageOnTheClock) {
    prepare(0, [](UserModel& u) { planted(u, 0); });
    FarmLayer* farm = open();
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->getPlotStage(), 1);
    EXPECT_EQ(farm->getHalserPose(), 1);
    EXPECT_FALSE(pk::TagPath::isShown(find(kSeedButton))) << "no planting while a seed is in the ground";
    // Seconds already added to the clock. Subtracting it makes each pass land one second before
    // the boundary, whatever the earlier passes advanced; the single second after that crosses it.
    std::int64_t elapsed = 0;
    for (int stage = 2; stage <= FarmMath::kFlowering; ++stage) {
        const std::int64_t boundary = (stage - 1) * FarmMath::kStageSeconds;
        advanceClock(boundary - 1 - elapsed);
        // The stage follows the clock only when a frame runs, so each clock change needs a step
        // before the checks.
        step();
        EXPECT_EQ(farm->getPlotStage(), stage - 1) << "one second before " << boundary;
        advanceClock(1);
        step();
        elapsed = boundary;
        SCOPED_TRACE(boundary);
        EXPECT_EQ(farm->getPlotStage(), stage);
        EXPECT_EQ(farm->getPlotSprite()->getTag(), stage);
        EXPECT_EQ(farm->getHalserPose(), stage > 3 ? 2 : 1);
        EXPECT_EQ(pk::TagPath::isShown(find(kPlotButton)), stage == FarmMath::kFlowering);
    }
    // The loop ended at flowering, and that is when the variety is chosen and saved; planted had
    // set it to 0.
    const int variety = loadUser()->getPlantID();
    EXPECT_GE(variety, 1);
    EXPECT_LE(variety, 3);
}

TEST_F(FarmLayerTest, OpenedLaterItShowsTheStageReachedAndKeepsTheVariety) {
    prepare(0, [](UserModel& u) { planted(u, 25 * 60); });
    EXPECT_EQ(open()->getPlotStage(), 3);
    EXPECT_EQ(loadUser()->getPlantID(), 0) << "no variety before flowering";

    // Together with the first 25 minutes this makes 2400 seconds, so the plant flowers between two
    // visits with no frame run in the meantime.
    advanceClock(15 * 60);
    FarmLayer* farm = open();
    EXPECT_EQ(farm->getPlotStage(), FarmMath::kFlowering);
    const int variety = loadUser()->getPlantID();
    ASSERT_GE(variety, 1);
    // A stored variety other than 0 must not be drawn again. Three later visits, each an hour on,
    // would be likely to reveal a new draw.
    for (int visit = 0; visit < 3; ++visit) {
        advanceClock(3600);
        open();
        step(3);
        EXPECT_EQ(loadUser()->getPlantID(), variety) << "visit " << visit;
    }
}

TEST_F(FarmLayerTest, ATapBeforeFloweringDoesNothing) {
    prepare(0, [](UserModel& u) { planted(u, 1000); });
    FarmLayer* farm = open();
    EXPECT_FALSE(press(kPlotButton)) << "the plot's button is hidden";
    // Calls the handler directly, past the hidden button, to show that the farm itself refuses an
    // early harvest and does not rely on the button being out of reach.
    farm->sproutTouchUpInside(nullptr);
    step();
    EXPECT_EQ(farm->getPlotStage(), 2);
    EXPECT_TRUE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(foods(2), 0);
}

TEST_F(FarmLayerTest, PlantingFromThreeSeeds) {
    prepare(3);
    FarmLayer* farm = open();
    EXPECT_EQ(textOf(kSeedLabel), "✕3");
    EXPECT_TRUE(farm->getArrowSprite()->isVisible());
    ASSERT_TRUE(press(kSeedButton));
    EXPECT_EQ(textOf(kSeedLabel), "x2");
    EXPECT_EQ(seeds(), 2);
    EXPECT_FALSE(pk::TagPath::isShown(find(kSeedButton)));
    EXPECT_FALSE(farm->getArrowSprite()->isVisible());
    EXPECT_TRUE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(loadUser()->getSeedTime(), pk::Clock::now());
    // The seed is already taken from the stock and the planting saved by now; what still runs is
    // the show. The farm counts as busy until it ends, within the 4.5 seconds below.
    EXPECT_TRUE(farm->isBusy());
    runFor(4.5);
    EXPECT_FALSE(farm->isBusy());
    EXPECT_EQ(farm->getPlotStage(), 1);
    EXPECT_EQ(farm->getHalserPose(), 1);
    EXPECT_FALSE(pk::TagPath::isShown(find(kSeedButton)));
}

TEST_F(FarmLayerTest, TheHarvestIsStoredAtTheTapAndHomeWaitsForTheLastFood) {
    prepare(2, [](UserModel& u) { planted(u, 2400); });
    FarmLayer* farm = open();
    ASSERT_TRUE(press(kPlotButton));
    // At farm level 9 a single friend form is reached: every food is farm food 1 (food 2).
    EXPECT_EQ(farm->getHarvestedFoods(), (std::array<int, 3>{1, 1, 1}));
    // All three foods are in the stock at once, before a single one has been confirmed. The rest
    // of the show is display only.
    EXPECT_EQ(foods(2), 3);
    EXPECT_FALSE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(loadUser()->getPlantID(), 0);
    EXPECT_EQ(farm->getHalserPose(), 3);
    EXPECT_NE(find("1/5555"), nullptr) << "the harvest hint over the halser";
    EXPECT_FALSE(press(kPlotButton)) << "one harvest per plant";

    // The press itself reaches the button, but the farm does not leave while it is busy.
    ASSERT_TRUE(press("30/31"));
    EXPECT_EQ(screenName(), "FarmLayer") << "home is ignored during the show";
    runFor(7.5);
    EXPECT_EQ(farm->getPlotSprite(), nullptr);
    EXPECT_EQ(farm->getHalserSprite(), nullptr);
    EXPECT_EQ(find("1/5555"), nullptr);
    ASSERT_NE(find(kOkButton), nullptr);
    EXPECT_TRUE(farm->getArrowSprite()->isVisible()) << "seeds are left";
    // Each OK clears one of the three foods, so the loop sees 2 and then 1 left, with home still
    // ignored both times. The press after the loop clears the last one and frees the farm.
    for (int left = 2; left >= 1; --left) {
        ASSERT_TRUE(press(kOkButton));
        EXPECT_EQ(farm->getFoodsLeft(), left);
        ASSERT_TRUE(press("30/31"));
        EXPECT_EQ(screenName(), "FarmLayer");
    }
    ASSERT_TRUE(press(kOkButton));
    EXPECT_EQ(find("1200"), nullptr);
    EXPECT_TRUE(pk::TagPath::isShown(find(kSeedButton)));
    EXPECT_FALSE(farm->isBusy());
    EXPECT_EQ(foods(2), 3) << "the show stores nothing more";
    ASSERT_TRUE(press("30/31"));
    step();
    EXPECT_EQ(screenName(), "MainLayer");
}

TEST_F(FarmLayerTest, LeavingDuringTheShowLosesNoFood) {
    prepare(0, [](UserModel& u) {
        planted(u, 5000);
        u.setExp(7420);
    });
    open();
    ASSERT_TRUE(press(kPlotButton));
    // Swaps the scene directly, because the home button would be ignored during the harvest show.
    show(MainLayer::scene(MainLayer::kEntryNormal));
    int total = 0;
    // With this much experience the harvest need not be a single kind of food, so the test adds up
    // the whole range and checks the sum instead of one stock row.
    for (int foodID = 2; foodID <= 16; ++foodID) {
        total += foods(foodID);
    }
    EXPECT_EQ(total, 3);
    EXPECT_FALSE(loadUser()->getPlantSeedFlg());
}

TEST_F(FarmLayerTest, TheClockSetBackADayKeepsThePlotSane) {
    prepare(1, [](UserModel& u) { planted(u, 1300); });
    FarmLayer* farm = open();
    const std::int64_t seedTime = loadUser()->getSeedTime();
    EXPECT_EQ(farm->getPlotStage(), 3);
    // The planting time now lies in the future and the elapsed time is 1300 - 86400, a negative
    // number. The plot has to fall back to stage 1 and leave the stored row alone, since rewriting
    // it would lose the growth once the clock is right again.
    advanceClock(-86400);
    step();
    EXPECT_EQ(farm->getPlotStage(), 1);
    EXPECT_FALSE(pk::TagPath::isShown(find(kPlotButton)));
    EXPECT_TRUE(loadUser()->getPlantSeedFlg());
    EXPECT_EQ(loadUser()->getSeedTime(), seedTime) << "the planting time is kept";
    EXPECT_EQ(seeds(), 1);
    advanceClock(86400);
    step();
    EXPECT_EQ(farm->getPlotStage(), 3);
    // Brings the total to 1300 + 1100 = 2400 seconds: the trip back and forth has cost no growth.
    advanceClock(1100);
    step();
    EXPECT_EQ(farm->getPlotStage(), FarmMath::kFlowering);
}

TEST_F(FarmLayerTest, PurchaseOutcomesAreToldAndCreditedOnce) {
    prepare(0, [](UserModel& u) { u.setCoin(10); });
    open();
    HostInbound::purchasePaid(InAppBilling::getItemID(ITEM_COIN_100), "t1");
    // The coins and the dialog come deferred, so neither can be checked straight after the call.
    runFor(kDeferredSeconds);
    EXPECT_EQ(loadUser()->getCoin(), 110);
    const host::DesktopHost::Dialog* told = openDialog(FarmLayer::kDialogCoinBought);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->message, "100金币购买成功。" + InAppBilling::getItemID(ITEM_COIN_100));

    InAppBilling::onCancel();
    runFor(kDeferredSeconds);
    const host::DesktopHost::Dialog* failed = openDialog(FarmLayer::kDialogFailed);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message, "购买失败");
    EXPECT_EQ(loadUser()->getCoin(), 110);
}

// A paid purchase that the full disk refuses is never told as bought: the player hears that the
// coins wait, and the coins and the success come once the disk takes them.
TEST_F(FarmLayerTest, APurchaseTheDiskRefusesIsNotToldAsBoughtUntilItsCoinsAreStored) {
    prepare(0, [](UserModel& u) { u.setCoin(10); });
    pk::test::FailingDisk disk;
    // Closes the store so that the farm opens it afresh with the FailingDisk in place.
    SQLiteWrapper::sharedInstance()->close();
    open();
    const std::string product = InAppBilling::getItemID(ITEM_COIN_100);
    InAppBilling::purchaseForItemID(ITEM_COIN_100);
    // Filled only after the farm is open and the purchase has begun, so the refusal hits the
    // storing of the coins and nothing before it.
    disk.fill();
    ASSERT_TRUE(host().completePurchase(true));
    runFor(kDeferredSeconds);
    for (const host::DesktopHost::Dialog& dialog : host().pendingDialogs()) {
        EXPECT_EQ(dialog.message.find("购买成功"), std::string::npos) << dialog.message;
    }
    ASSERT_EQ(host().pendingDialogs().size(), 1u);
    EXPECT_EQ(host().pendingDialogs().front().message,
              "已经付款了，可是金币暂时存不进去。等一下会自动加上的，请放心。");
    EXPECT_EQ(loadUser()->getCoin(), 10);

    disk.mend();
    // The test makes no further purchase call; the waiting coins have to be stored by a retry
    // within this time.
    runFor(2.5);
    EXPECT_EQ(loadUser()->getCoin(), 110);
    const host::DesktopHost::Dialog* told = openDialog(FarmLayer::kDialogCoinBought);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->message, "100金币购买成功。" + product);
    // Closed while the disk object still exists, since it is destroyed at the end of this test.
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(FarmLayerTest, ADismissedSeedDialogBuysNothing) {
    // Enough coins for the dearest offer of 300, so an unchanged balance cannot be put down to a
    // lack of money.
    prepare(0, [](UserModel& u) { u.setCoin(1000); });
    FarmLayer* farm = open();
    ASSERT_TRUE(press(kSeedButton));
    ASSERT_TRUE(answerDialog(FarmLayer::kDialogBuy, 0));
    const host::DesktopHost::Dialog* count = openDialog(FarmLayer::kDialogSeedCount);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->message, "选择一个喜欢的数字吧\n(现有金币数量1000金币)");
    EXPECT_EQ(count->buttons, (std::vector<std::string>{"300金币 = 10个", "30金币 = 1个", "150金币 = 5个"}));
    // -1 stands for a dialog closed without a choice. It must not be taken for button 0, which
    // here would buy ten seeds for 300 coins.
    farm->dialogButtonClickedCallback(FarmLayer::kDialogSeedCount, -1);
    runFor(kDeferredSeconds);
    EXPECT_EQ(loadUser()->getCoin(), 1000);
    EXPECT_EQ(seeds(), 0);
    EXPECT_EQ(openDialog(FarmLayer::kDialogCoinOffer), nullptr);
}

TEST_F(FarmLayerTest, TheHiddenFairiesComeUnderTheirRule) {
    prepare(3);
    // Two friend forms: enough for fairy 15 (the dwarf's), not for fairy 32 (the seed button's).
    for (int form = 1; form <= 2; ++form) {
        std::unique_ptr<UserFriendModel> row = UserFriendModel::create();
        row->setFriendID(form);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
    }
    open();
    // Long enough to count as a long press. With two friend forms the rule for this fairy is not
    // met, so neither a row nor an alert may appear.
    ASSERT_TRUE(hold(kSeedButton, 2.1));
    EXPECT_EQ(UserFairyModel::findByFairyID(Fairies::kSeedButton), nullptr);
    EXPECT_EQ(find(std::to_string(asInt(FarmTag::FairyAlert))), nullptr);
    EXPECT_EQ(seeds(), 3) << "the lift after a long press plants nothing";
    // The dwarf needs just a tap, and two forms satisfy its rule, so the fairy is stored at once
    // and the alert appears.
    ASSERT_TRUE(press("80/89/89"));
    std::unique_ptr<UserFairyModel> fairy = UserFairyModel::findByFairyID(Fairies::kFarmDwarf);
    ASSERT_NE(fairy, nullptr);
    EXPECT_TRUE(fairy->getAchieve()) << "it flies in the room at the next visit";
    EXPECT_NE(find(std::to_string(asInt(FarmTag::FairyAlert))), nullptr);
}

} // namespace
