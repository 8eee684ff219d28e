/*
 * Exercises the heart and coin strip on the game's top screen from the stored player through to
 * the labels and dialogs. Each test stores a player through showTop, which then opens the screen;
 * taps go to nodes by their tag path, and answers go to host dialogs by dialog number and button
 * index. The results are read twice, from the strip and from a freshly loaded record, because the
 * two must agree. Refills depend on frames as well as time, so moving the clock shows nothing
 * until runFor lets the strip tick.
 */
#include "game/jump/LifeLayer.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "game/bridge/InAppBilling.h"
#include "game/jump/GameTopLayer.h"
#include "game/jump/JumpTags.h"
#include "game/store/SQLiteWrapper.h"
#include "support/FailingDisk.h"
#include "support/JumpScreenHarness.h"

#include <gtest/gtest.h>

namespace {

// The strip as the game top shows it: tag 5555 holds it.
class LifeLayerTest : public pk::test::JumpScreenHarness {
protected:
    // The player is stored before the scene is built, so the strip never starts from another
    // test's record.
    void showTop(const Player& player) {
        setPlayer(player);
        show(GameTopLayer::scene());
    }
    std::vector<std::string> heartPictures() {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            // A missing heart or texture gives an empty path instead of a crash. Then rfind
            // returns npos, npos + 1 wraps to 0, and the entry stays empty, so the comparison
            // fails with a readable list.
            auto* heart = find<pk::Sprite>("5555/" + std::to_string(asInt(HeartStripTag::HeartBase) + i));
            std::string path = heart && heart->getTexture() ? heart->getTexture()->getPath() : "";
            out.push_back(path.substr(path.rfind('/') + 1));
        }
        return out;
    }
    std::string timer() { return textOf("5555/447"); }
    std::string coins() { return textOf("5555/448"); }
    GameTopLayer* top() { return screen<GameTopLayer>(); }
};

TEST_F(LifeLayerTest, TheFirstTickCatchesUpOneHeartAndRestartsThePeriod) {
    // One heart takes 300 seconds. 301 seconds earn one, and the second left over is dropped: the
    // new period starts at now, so the timer reads 5:00 and not 4:59. Later 300 - 299 leaves 0:01,
    // and the last second earns the next heart.
    showTop({.hearts = 0, .periodAgo = 301});
    EXPECT_EQ(timer(), "");
    runFor(1.0);
    EXPECT_EQ(loadUser()->getHeartCount(), 1);
    EXPECT_EQ(loadUser()->getLastPlayTime(), now());
    EXPECT_EQ(timer(), "5:00");
    advanceClock(299);
    runFor(1.0);
    EXPECT_EQ(timer(), "0:01");
    advanceClock(1);
    runFor(1.0);
    EXPECT_EQ(loadUser()->getHeartCount(), 2);
}

TEST_F(LifeLayerTest, TimeAwayFillsEveryHeartAndTheCountdownEmpties) {
    // 1000 seconds hold three full periods (900), enough for all three hearts. With nothing left
    // to wait for, the countdown is blank.
    showTop({.hearts = 0, .periodAgo = 1000});
    runFor(1.0);
    EXPECT_EQ(loadUser()->getHeartCount(), 3);
    EXPECT_EQ(timer(), "");
    EXPECT_EQ(heartPictures(), (std::vector<std::string>(3, "game_heart_on.png")));
}

TEST_F(LifeLayerTest, APeriodStartedInTheFutureWaitsForTheClock) {
    // A negative age puts the start an hour ahead, as after a clock set back. The stored start
    // must stay; after 3600 + 299 seconds only 299 count, so the heart comes one second later.
    showTop({.hearts = 1, .periodAgo = -3600});
    const std::int64_t start = now() + 3600;
    runFor(1.0);
    EXPECT_EQ(loadUser()->getLastPlayTime(), start);
    EXPECT_EQ(timer(), "5:00");
    advanceClock(3600 + 299);
    runFor(1.0);
    EXPECT_EQ(loadUser()->getHeartCount(), 1);
    advanceClock(1);
    runFor(1.0);
    EXPECT_EQ(loadUser()->getHeartCount(), 2);
    EXPECT_EQ(heartPictures(),
              (std::vector<std::string>{"game_heart_on.png", "game_heart_on.png", "game_heart_off.png"}));
}

TEST_F(LifeLayerTest, TheHeartOfferFollowsTheHeartsAndTheCoins) {
    // Two hearts leave room for one, so the only purchase offered is a single heart, and 29 coins
    // are one short of its price of 30.
    showTop({.hearts = 2, .periodAgo = 10, .coin = 29});
    ASSERT_TRUE(press("5555/445/446"));
    EXPECT_EQ(top()->getPushState(), GameTopLayer::kPushStripDialog);
    ASSERT_EQ(dialogButtons(401), (std::vector<std::string>{"不了", "购买１个(30金币)"}));
    // A second tap while the dialog is open opens nothing more.
    ASSERT_TRUE(press("5555/445/446"));
    EXPECT_EQ(host().pendingDialogs().size(), 1u);
    // The shortage leads straight from dialog 401 to 403, and the push state stays taken across
    // both. Only the answer to the last dialog frees the strip for new taps.
    ASSERT_TRUE(answerDialog(401, 1));
    EXPECT_EQ(dialogMessage(403), "购买金币|金币不够了。想要购买金币吗？");
    EXPECT_EQ(top()->getPushState(), GameTopLayer::kPushStripDialog);
    ASSERT_TRUE(answerDialog(403, 0));
    EXPECT_EQ(top()->getPushState(), GameTopLayer::kPushFree);
    EXPECT_FALSE(top()->lifeLayer()->getPushOtherbuttonFlg());
    EXPECT_EQ(loadUser()->getHeartCount(), 2);
    EXPECT_EQ(loadUser()->getCoin(), 29);
}

TEST_F(LifeLayerTest, BuyingTwoHeartsTakesSixtyCoinsAndLeavesThePeriod) {
    // Two missing hearts give three buttons: decline, one or two. Two cost 2 * 30 = 60, leaving 40
    // coins. A purchase must not restart the running period, so its start stays 100 seconds ago.
    showTop({.hearts = 1, .periodAgo = 100, .coin = 100});
    ASSERT_TRUE(press("5555/445/446"));
    ASSERT_EQ(dialogButtons(401)->size(), 3u);
    ASSERT_TRUE(answerDialog(401, 2));
    std::unique_ptr<UserModel> user = loadUser();
    EXPECT_EQ(user->getHeartCount(), 3);
    EXPECT_EQ(user->getCoin(), 40);
    EXPECT_EQ(user->getLastPlayTime(), now() - 100);
    EXPECT_EQ(coins(), "40");
    EXPECT_EQ(heartPictures(), (std::vector<std::string>(3, "game_heart_on.png")));
}

TEST_F(LifeLayerTest, HeartsTheDiskRefusesAreNeitherBoughtNorShown) {
    pk::test::FailingDisk disk;
    // Closing the store while the failing disk is already in place makes the later writes use a
    // connection opened after it.
    SQLiteWrapper::sharedInstance()->close();
    showTop({.hearts = 1, .periodAgo = 100, .coin = 100});
    ASSERT_TRUE(press("5555/445/446"));
    disk.fill();
    // The output of the failed write is captured and dropped. Each capture must be ended before
    // another can begin.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(answerDialog(401, 2));
    testing::internal::GetCapturedStdout();
    disk.mend();
    std::unique_ptr<UserModel> user = loadUser();
    EXPECT_EQ(user->getHeartCount(), 1);
    EXPECT_EQ(user->getCoin(), 100);
    EXPECT_EQ(coins(), "100");
    EXPECT_EQ(heartPictures(),
              (std::vector<std::string>{"game_heart_on.png", "game_heart_off.png", "game_heart_off.png"}));
}

TEST_F(LifeLayerTest, WithFullHeartsThePlusOffersCoinsInstead) {
    showTop({.hearts = 3, .coin = 5});
    ASSERT_TRUE(press("5555/445/446"));
    EXPECT_EQ(dialogMessage(402), "购买金币|要购买红心吗？");
    EXPECT_FALSE(dialogOpen(401));
}

TEST_F(LifeLayerTest, MoreHeartsThanThreeAreRefused) {
    showTop({.hearts = 2, .coin = 100});
    // 2 + 2 would make four hearts, so the whole call is refused: not even the one heart that fits
    // is added, and the coins stay.
    top()->lifeLayer()->addHeartCountAndCoin(2, 100);
    EXPECT_EQ(dialogMessage(406), "回复红心失败。|红心已经回复到3个了。");
    EXPECT_EQ(loadUser()->getHeartCount(), 2);
    EXPECT_EQ(loadUser()->getCoin(), 100);
}

TEST_F(LifeLayerTest, BoughtCoinsAreCreditedOnceAndOfferTheHeartsAgain) {
    // 10 coins plus the pack of 100 make 110. With hearts still missing, dialog 404 follows the
    // purchase and its button 1 leads back to the heart offer.
    showTop({.hearts = 1, .coin = 10});
    ASSERT_TRUE(press("5555/444/333"));
    ASSERT_TRUE(dialogOpen(111));
    ASSERT_TRUE(answerDialog(111, 1));
    ASSERT_EQ(host().pendingPurchases(), (std::vector<std::string>{InAppBilling::getItemID(ITEM_COIN_100)}));
    ASSERT_TRUE(host().completePurchase(true));
    runFor(kDeferredSeconds);
    EXPECT_EQ(loadUser()->getCoin(), 110);
    EXPECT_EQ(coins(), "110");
    ASSERT_TRUE(dialogOpen(404));
    ASSERT_TRUE(answerDialog(404, 1));
    EXPECT_TRUE(dialogOpen(401));
}

TEST_F(LifeLayerTest, WithFullHeartsABoughtCoinPackOnlySaysSo) {
    // No heart is missing here, so the success message 405 takes the place of the heart offer 404.
    showTop({.hearts = 3, .coin = 0});
    ASSERT_TRUE(press("5555/444/333"));
    ASSERT_TRUE(answerDialog(111, 3));
    ASSERT_TRUE(host().completePurchase(true));
    runFor(kDeferredSeconds);
    EXPECT_EQ(loadUser()->getCoin(), 1000);
    EXPECT_EQ(dialogMessage(405), "购买金币|购买金币成功。");
    // A cancelled purchase changes nothing.
    ASSERT_TRUE(answerDialog(405, 0));
    ASSERT_TRUE(press("5555/444/333"));
    ASSERT_TRUE(answerDialog(111, 1));
    ASSERT_TRUE(host().completePurchase(false));
    runFor(kDeferredSeconds);
    EXPECT_EQ(loadUser()->getCoin(), 1000);
    EXPECT_TRUE(host().pendingDialogs().empty());
}

TEST_F(LifeLayerTest, TheHeartPlusIsOffDuringTheTutorial) {
    // 649 lies just below 650, the value RankingLayerTest finds stored after a tutorial player
    // starts a run.
    showTop({.hearts = 1, .tutorial = 649});
    EXPECT_FALSE(enabled("5555/445/446"));
}

} // namespace
