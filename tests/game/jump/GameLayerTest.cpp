/*
 * Plays the jump run on its real layer and forces rare moments by changing the world directly:
 * hidden platforms cause a death, a coin placed on Grumbo is picked up, a distance is set by hand.
 * Button presses and dialog answers then lead through pause, paid resurrection, purchase and
 * result. The layer's user is the copy in memory while storedUser reads the saved row, and
 * comparing the two shows when coins are really written. Many effects arrive some frames after
 * their cause, so the tests run frames in between.
 */
#include "game/jump/GameLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/bridge/MiscUtil.h"
#include "game/jump/GamePauseLayer.h"
#include "game/jump/HighScoreLayer.h"
#include "game/jump/JumpGameGrumbo.h"
#include "game/jump/JumpTags.h"
#include "game/jump/SNSLayer.h"
#include "game/store/FairyModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserModel.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GameLayerTest : public pk::test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
    }

    // Call it before showRun, so that the run opens with these values. The other fields of the row
    // stay as they were.
    static void storeUser(int coin, int highScore) {
        std::unique_ptr<UserModel> user = loadUser();
        user->setCoin(coin);
        user->setHighScore(highScore);
        saveUser(*user);
    }
    static std::unique_ptr<UserModel> storedUser() { return loadUser(); }

    // Expects the game layer to be the scene's first child. The scene owns it, so m_layer must not
    // be used once the run has gone on to another screen.
    void showRun() {
        show(GameLayer::scene());
        m_layer = dynamic_cast<GameLayer*>(
            pk::Director::sharedDirector()->getRunningScene()->getChildren().front());
        ASSERT_NE(m_layer, nullptr);
    }
    void frames(float seconds) { runFor(seconds); }
    // Takes every platform away, so Grumbo falls below the floor.
    void dropGrumbo() {
        // A hidden platform no longer catches Grumbo, so the fall is certain wherever he is.
        for (int i = 0; i < JumpWorld::kPlatformCount; ++i)
            m_layer->world().platform(i).visible = false;
        // The limit of 600 steps turns a fall that never ends into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 600 && !m_layer->world().isDead(); ++i)
            step();
        ASSERT_TRUE(m_layer->world().isDead());
    }
    // The cast is unchecked, so the tag must belong to a label that exists.
    std::string label(int tag) const {
        return static_cast<pk::Label*>(m_layer->getChildByTag(tag))->getString();
    }

    GameLayer* m_layer = nullptr;
};

TEST_F(GameLayerTest, TheRunStartsWithEveryObjectMadeOnce) {
    storeUser(7, 0);
    showRun();
    for (int i = 0; i < JumpWorld::kPlatformCount; ++i)
        EXPECT_TRUE(m_layer->getChildByTag(asInt(JumpRunTag::PlatformBase) + i)->isVisible()) << i;
    // These are already children of the layer but hidden, ready to be shown during play without
    // making new nodes.
    for (int tag : {400, 500, 507, 600, 603, 700, 701})
        EXPECT_FALSE(m_layer->getChildByTag(tag)->isVisible()) << tag;
    EXPECT_EQ(m_layer->getChildByTag(asInt(JumpRunTag::TrapBase))->getZOrder(), asInt(JumpRunDepth::Trap));
    EXPECT_EQ(m_layer->getChildByTag(701)->getColor(), GameLayer::kBoostTint);
    EXPECT_EQ(label(asInt(JumpRunTag::ScoreLabel)), "0m");
    // At the opening the amount follows four spaces; once it has changed, the other tests expect a
    // single one.
    EXPECT_EQ(label(asInt(JumpRunTag::CoinLabel)), "金币    7枚");
    EXPECT_TRUE(host().keepsScreenAwake());
    EXPECT_FALSE(m_layer->world().isStopped());
    EXPECT_EQ(m_layer->grumbo()->getPosition(), (pk::Point{320, 180}));
    EXPECT_EQ(host().callCount("sendView"), 1u);

    // Play only moves what is there; a death adds its one button.
    std::size_t children = m_layer->getChildrenCount();
    for (int i = 0; i < 180 && !m_layer->world().isDead(); ++i)
        step();
    EXPECT_NE(label(asInt(JumpRunTag::ScoreLabel)), "0m");
    EXPECT_EQ(m_layer->getChildrenCount(), children + (m_layer->world().isDead() ? 1 : 0));
}

// A picture file read in a step stalls that frame: the fall, the hit and the retry button find
// theirs already read when the screen opened.
TEST_F(GameLayerTest, ADeathReadsNoPictureFile) {
    storeUser(0, 0);
    showRun();
    // Counted after the screen has opened, so a picture first loaded during the fall would raise
    // the number.
    const std::size_t pictures = pk::TextureCache::sharedTextureCache()->count();
    dropGrumbo();
    // Makes sure the button really appeared; without it the equal count would say nothing about
    // its picture.
    ASSERT_NE(m_layer->getChildByTag(asInt(JumpRunTag::Resurrection)), nullptr);
    EXPECT_EQ(pk::TextureCache::sharedTextureCache()->count(), pictures);
}

TEST_F(GameLayerTest, PausingAndContinuingLeavesTheRunWhereItWas) {
    storeUser(0, 0);
    showRun();
    frames(0.5f);
    JumpWorld& world = m_layer->world();
    ASSERT_TRUE(press("998/998"));
    // These are copies, while world is a reference to the live state, so the later checks compare
    // against the moment of the pause.
    pk::Point position = world.position();
    float vy = world.velocity().y;
    int distance = world.distance();
    EXPECT_TRUE(world.isPaused());
    ASSERT_NE(m_layer->getChildByTag(asInt(JumpRunTag::PauseLayer)), nullptr);
    EXPECT_FALSE(host().keepsScreenAwake());
    frames(2);
    pk::Acceleration tilt;
    tilt.x = 0.5;
    m_layer->didAccelerate(tilt);
    EXPECT_EQ(world.position(), position);
    EXPECT_EQ(world.velocity().y, vy);
    EXPECT_EQ(world.distance(), distance);
    // Tilt is still taken in during a pause: 0.5 sets the sideways speed to 100, yet the position
    // has not moved because no step is played.
    EXPECT_FLOAT_EQ(world.velocity().x, 100);

    ASSERT_TRUE(press("999/1"));
    EXPECT_EQ(m_layer->getChildByTag(asInt(JumpRunTag::PauseLayer)), nullptr);
    EXPECT_TRUE(host().keepsScreenAwake());
    step();
    EXPECT_NE(world.position(), position);

    // The pause button toggles too.
    ASSERT_TRUE(press("998/998"));
    ASSERT_TRUE(press("998/998"));
    EXPECT_FALSE(world.isPaused());
    EXPECT_EQ(m_layer->getChildByTag(asInt(JumpRunTag::PauseLayer)), nullptr);
}

TEST_F(GameLayerTest, ThePauseLayersMainButtonLeavesWithoutStoring) {
    storeUser(3, 0);
    showRun();
    // A coin picked up, held in memory only.
    m_layer->world().coin().visible = true;
    // On Grumbo's own position the coin is picked up in the next step.
    m_layer->world().coin().position = m_layer->world().position();
    step();
    // The pickup is worth 5 on top of the stored 3.
    ASSERT_EQ(m_layer->user().getCoin(), 8);
    ASSERT_TRUE(press("998/998"));
    auto* pause = static_cast<GamePauseLayer*>(m_layer->getChildByTag(asInt(JumpRunTag::PauseLayer)));
    ASSERT_NE(pause->getChildByTag(asInt(JumpPauseTag::Shade)), nullptr);
    ASSERT_TRUE(press("999/2"));
    // The store still has 3, so leaving by this button gives up the coins of the run.
    EXPECT_EQ(storedUser()->getCoin(), 3);
    step();
    EXPECT_EQ(screenName(), "GameTopLayer");
}

TEST_F(GameLayerTest, WithoutAResurrectionTheResultFollowsTwoSecondsAfterDeath) {
    // A best of 10 lies above the short climb that follows, which keeps the high score screen out
    // of the way.
    storeUser(0, 10);
    showRun();
    dropGrumbo();
    EXPECT_TRUE(m_layer->world().isStopped());
    EXPECT_FALSE(host().keepsScreenAwake());
    ASSERT_NE(m_layer->getChildByTag(asInt(JumpRunTag::Resurrection)), nullptr);
    // The waits of 1.9 s and 0.2 s bracket the two seconds between death and result.
    frames(1.9f);
    EXPECT_EQ(screenName(), "GameLayer");
    // The climb was short: no new best, the share screen is next.
    frames(0.2f);
    EXPECT_EQ(screenName(), "SNSLayer");
    EXPECT_EQ(storedUser()->getHighScore(), 10);
}

// The run's fairies come as the fairy rule allows, for the room to show at its next setup.
TEST_F(GameLayerTest, ALongRunGrantsTheFairiesTheFriendFormsAllow) {
    std::unique_ptr<FairyModel> needsAForm = FairyModel::findFirstByID(8);
    ASSERT_NE(needsAForm, nullptr);
    // With a level of 1 required, this player does not get fairy 8, although the same run brings
    // fairy 7.
    needsAForm->setUserLevel(1);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*needsAForm);
    storeUser(0, 0);
    showRun();
    dropGrumbo();
    // Set after the death, when the world no longer climbs, so the value stands until the result
    // is worked out two seconds later.
    m_layer->world().setDistance(50000);
    frames(2.1f);
    std::unique_ptr<UserFairyModel> earned = UserFairyModel::findByFairyID(7);
    ASSERT_NE(earned, nullptr);
    EXPECT_TRUE(earned->getAchieve());
    EXPECT_EQ(UserFairyModel::findByFairyID(8), nullptr);
    EXPECT_EQ(UserFairyModel::findByFairyID(9), nullptr);
}

TEST_F(GameLayerTest, AResurrectionWithExactlyThirtyCoinsLeavesNoneAndKeepsTheDistance) {
    storeUser(30, 0);
    showRun();
    frames(1);
    dropGrumbo();
    m_layer->world().setDistance(1234);
    ASSERT_TRUE(press("997/997"));
    ASSERT_TRUE(dialogOpen(GameLayer::kDialogResurrection));
    // Longer than the two seconds after which the result would otherwise have replaced the screen
    // while the dialog was open.
    frames(3);
    // The pending result was called off by the button.
    EXPECT_TRUE(m_layer->world().isDead());
    ASSERT_TRUE(host().answerDialog(GameLayer::kDialogResurrection, 1));
    // The answer arrives, then the resurrection runs 0.01 s later.
    step(2);

    JumpWorld& world = m_layer->world();
    EXPECT_FALSE(world.isDead());
    EXPECT_FALSE(world.isStopped());
    EXPECT_EQ(world.distance(), 1234);
    // The first platform is back at height 50 and Grumbo moves upward again, while the distance of
    // 1234 carries on instead of starting over.
    EXPECT_EQ(world.platform(0).position.y, 50);
    // The price of 30 is taken from the copy in memory and from the stored row alike.
    EXPECT_EQ(m_layer->user().getCoin(), 0);
    EXPECT_EQ(storedUser()->getCoin(), 0);
    EXPECT_EQ(label(asInt(JumpRunTag::CoinLabel)), "金币 0枚");
    EXPECT_EQ(m_layer->getChildByTag(asInt(JumpRunTag::Resurrection)), nullptr);
    EXPECT_GT(world.velocity().y, 0);
    EXPECT_TRUE(host().keepsScreenAwake());

    // A stray second answer charges nothing.
    m_layer->dialogButtonClickedCallback(GameLayer::kDialogResurrection, 1);
    // The callback was called on the layer directly, as there is no open dialog left to answer;
    // these frames give a wrongly started resurrection time to run.
    frames(0.1f);
    EXPECT_EQ(storedUser()->getCoin(), 0);
}

TEST_F(GameLayerTest, TooFewCoinsOfferAPurchaseThatCreditsAndKeepsTheButton) {
    // One coin short of the price of 30.
    storeUser(29, 0);
    showRun();
    dropGrumbo();
    ASSERT_TRUE(press("997/997"));
    ASSERT_TRUE(answerDialog(GameLayer::kDialogResurrection, 1));
    ASSERT_TRUE(dialogOpen(GameLayer::kDialogBuyCoins));
    // Button 2 orders the pack of 500, so the 29 coins become 529.
    ASSERT_TRUE(answerDialog(GameLayer::kDialogBuyCoins, 2));
    ASSERT_EQ(host().pendingPurchases().size(), 1u);
    EXPECT_EQ(host().pendingPurchases().front(), InAppBilling::getItemID(ITEM_COIN_500));

    ASSERT_TRUE(host().completePurchase(true));
    frames(0.1f);
    EXPECT_EQ(storedUser()->getCoin(), 529);
    EXPECT_TRUE(dialogOpen(GameLayer::kDialogPurchased));
    EXPECT_EQ(label(asInt(JumpRunTag::CoinLabel)), "金币 529枚");
    EXPECT_NE(m_layer->getChildByTag(asInt(JumpRunTag::Resurrection)), nullptr);
    // Buying does not revive Grumbo by itself; the button stays so that the player can ask again.
    EXPECT_TRUE(m_layer->world().isDead());

    // A cancelled purchase changes nothing.
    ASSERT_TRUE(press("997/997"));
    m_layer->onCancel();
    EXPECT_EQ(storedUser()->getCoin(), 529);
}

TEST_F(GameLayerTest, APurchaseIsCreditedOnceAndKeepsTheCoinsPickedUp) {
    storeUser(20, 0);
    showRun();
    // The pickup makes 25 in memory while the row still says 20, and 25 is too few for a
    // resurrection, so the purchase is offered.
    m_layer->world().coin().visible = true;
    m_layer->world().coin().position = m_layer->world().position();
    step();
    ASSERT_EQ(m_layer->user().getCoin(), 25);
    dropGrumbo();
    ASSERT_TRUE(press("997/997"));
    ASSERT_TRUE(answerDialog(GameLayer::kDialogResurrection, 1));
    ASSERT_TRUE(answerDialog(GameLayer::kDialogBuyCoins, 1));
    ASSERT_TRUE(host().completePurchase(true));
    frames(0.1f);
    // 25 + 100 = 125. Adding to the stored 20 would give 120 and lose the pickup, and crediting
    // twice would give 225.
    EXPECT_EQ(storedUser()->getCoin(), 125);
    EXPECT_EQ(label(asInt(JumpRunTag::CoinLabel)), "金币 125枚");
}

TEST_F(GameLayerTest, RefusingTheOfferGoesToTheResult) {
    storeUser(0, 0);
    showRun();
    // A second of climbing gives a distance above 0, which is enough to beat the stored best of 0.
    frames(1);
    dropGrumbo();
    ASSERT_TRUE(press("997/997"));
    ASSERT_TRUE(answerDialog(GameLayer::kDialogResurrection, 1));
    int distance = m_layer->world().distance();
    ASSERT_GT(distance, 0);
    // Button 0 refuses and leads straight to the result, without the wait of two seconds that an
    // ignored button has.
    ASSERT_TRUE(answerDialog(GameLayer::kDialogBuyCoins, 0));
    EXPECT_EQ(storedUser()->getHighScore(), distance);
    EXPECT_EQ(screenName(), "HighScoreLayer");
}

TEST_F(GameLayerTest, TheSecondDeathStoresTheHighScoreOnlyWhenHigher) {
    // A best of 0 is beaten by the run and one of 100000 is not, so the two turns end on different
    // screens.
    for (int stored : {0, 100000}) {
        log().clear();
        // 60 coins pay for one resurrection and leave 30.
        storeUser(60, stored);
        showRun();
        frames(1);
        dropGrumbo();
        ASSERT_TRUE(press("997/997"));
        ASSERT_TRUE(answerDialog(GameLayer::kDialogResurrection, 1));
        ASSERT_FALSE(m_layer->world().isDead());
        frames(0.5f);
        dropGrumbo();
        // Dead, the world no longer climbs.
        int distance = m_layer->world().distance();
        // Both numbers are copied now because the layer goes away with its scene when the result
        // screen opens.
        int runCoins = m_layer->world().runCoins();
        ASSERT_GT(distance, 0);
        frames(1.9f);
        EXPECT_EQ(storedUser()->getHighScore(), stored);
        frames(0.2f);
        EXPECT_EQ(storedUser()->getHighScore(), stored == 0 ? distance : stored);
        // 60 - 30 for the resurrection, plus what the run picked up. This holds in both turns, so
        // the coins are stored even without a new best.
        EXPECT_EQ(storedUser()->getCoin(), 30 + runCoins);
        EXPECT_EQ(screenName(), stored == 0 ? "HighScoreLayer" : "SNSLayer");
        // The result screen shows this run.
        pk::Node* next = pk::Director::sharedDirector()->getRunningScene()->getChildren().front();
        if (auto* high = dynamic_cast<HighScoreLayer*>(next)) {
            EXPECT_EQ(high->getDistance(), distance);
            EXPECT_EQ(high->getRunCoins(), runCoins);
        } else {
            // The share screen is checked through its labels, where the distance is written with
            // separators and the coins as a plain number.
            EXPECT_EQ(textOf(std::to_string(asInt(JumpShareTag::Distance))),
                      MiscUtil::intToCommaSeparateString(distance));
            EXPECT_EQ(textOf(std::to_string(asInt(JumpShareTag::RunCoins))), std::to_string(runCoins));
        }
    }
}

} // namespace
