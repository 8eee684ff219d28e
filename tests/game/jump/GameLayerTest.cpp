#include "game/jump/GameLayer.h"

#include "engine/app/TagPath.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/NativeAlertView.h"
#include "game/jump/GamePauseLayer.h"
#include "game/jump/JumpGameGrumbo.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "host/DesktopHost.h"
#include "support/SceneResources.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

class GameLayerTest : public pk::test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        writeJumpPictures();
        pk::Clock::pin(1'700'000'000);
        pk::Random::reset();
        HostBridge::setHost(&m_host);
    }
    void TearDown() override {
        pk::Director::sharedDirector()->purge();
        pk::MainQueue::shared().clear();
        HostBridge::setHost(nullptr);
        InAppBilling::setDelegate(nullptr);
        pk::Random::reset();
        pk::Clock::unpin();
        SceneResources::TearDown();
    }

    // Solid stand-ins at the art set's sizes, so the world measures what the game does.
    void writeJumpPictures() {
        auto put = [this](const std::string& name, int w, int h) {
            writePicture(name, solid(w, h, {90, 140, 200, 255}));
        };
        for (int i = 1; i <= 12; ++i)
            put("game_background_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png", 640, 960);
        for (int i : {1, 2, 3, 4, 5, 6, 9})
            put("game_foothing" + std::to_string(i) + ".png", 130, 34);
        for (int e = 1; e <= 4; ++e)
            for (int f = 1; f <= 2; ++f)
                put("game_enemy" + std::to_string(e) + "_" + std::to_string(f) + ".png", 72, 72);
        for (const char* name : {"game_grumbo1.png", "game_grumbo2.png", "game_grumbo4.png",
                                 "game_grumbo_manto1.png", "game_grumbo_manto2.png"})
            put(name, 110, 130);
        put("game_coin.png", 52, 52);
        put("game_item1.png", 64, 64);
        put("game_jump.png", 64, 64);
        put("game_top.png", 640, 100);
        put("game_logo.png", 520, 240);
        for (const char* name :
             {"game_pause", "game_resurrection", "game_continue", "game_main_btn", "game_play"}) {
            put(std::string(name) + ".png", 200, 80);
            put(std::string(name) + "_selected.png", 200, 80);
        }
    }

    void storeUser(int coin, int highScore) {
        auto user = UserModel::create();
        user->setID(1);
        user->setCoin(coin);
        user->setHighScore(highScore);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    }
    static std::unique_ptr<UserModel> storedUser() { return UserModel::findFirstByID(1); }

    GameLayer* show() {
        pk::Scene* scene = GameLayer::scene();
        director().runWithScene(scene);
        run(1, 0);
        m_layer = static_cast<GameLayer*>(scene->getChildren().front());
        return m_layer;
    }
    void frames(float seconds) { run(int(seconds / kFrame + 0.5f)); }
    // Takes every platform away, so Grumbo falls below the floor within a second.
    void dropGrumbo() {
        for (int i = 0; i < JumpWorld::kPlatformCount; ++i)
            m_layer->world().platform(i).visible = false;
        for (int i = 0; i < 600 && !m_layer->world().isDead(); ++i)
            run(1);
        ASSERT_TRUE(m_layer->world().isDead());
    }
    bool answer(int tag, int button) {
        bool answered = m_host.answerDialog(tag, button);
        frames(0.1f);
        return answered;
    }
    bool dialogOpen(int tag) const {
        for (const auto& d : m_host.pendingDialogs())
            if (d.tag == tag)
                return true;
        return false;
    }
    std::string label(int tag) const {
        return static_cast<pk::Label*>(m_layer->getChildByTag(tag))->getString();
    }

    pk::test::TempStore m_store;
    host::DesktopHost m_host;
    GameLayer* m_layer = nullptr;
};

TEST_F(GameLayerTest, TheRunStartsWithEveryObjectMadeOnce) {
    storeUser(7, 0);
    show();
    for (int i = 0; i < JumpWorld::kPlatformCount; ++i)
        EXPECT_TRUE(m_layer->getChildByTag(JumpWorld::kPlatformTag + i)->isVisible()) << i;
    for (int tag : {400, 500, 507, 600, 603, 700, 701})
        EXPECT_FALSE(m_layer->getChildByTag(tag)->isVisible()) << tag;
    EXPECT_EQ(m_layer->getChildByTag(JumpWorld::kTrapTag)->getZOrder(), JumpWorld::kOrderTrap);
    EXPECT_EQ(m_layer->getChildByTag(701)->getColor(), GameLayer::kBoostTint);
    EXPECT_EQ(label(GameLayer::kTagScoreLabel), "0m");
    EXPECT_EQ(label(GameLayer::kTagCoinLabel), "金币    7枚");
    EXPECT_TRUE(m_host.keepsScreenAwake());
    EXPECT_FALSE(m_layer->world().isStopped());
    EXPECT_EQ(m_layer->grumbo()->getPosition(), (pk::Point{320, 180}));
    EXPECT_EQ(m_host.callCount("sendView"), 1u);

    // Play only moves what is there; a death adds its one button.
    std::size_t children = m_layer->getChildrenCount();
    for (int i = 0; i < 180 && !m_layer->world().isDead(); ++i)
        run(1);
    EXPECT_NE(label(GameLayer::kTagScoreLabel), "0m");
    EXPECT_EQ(m_layer->getChildrenCount(), children + (m_layer->world().isDead() ? 1 : 0));
}

TEST_F(GameLayerTest, PausingAndContinuingLeavesTheRunWhereItWas) {
    storeUser(0, 0);
    show();
    frames(0.5f);
    JumpWorld& world = m_layer->world();
    pk::Point position = world.position();
    float vy = world.velocity().y;
    int distance = world.distance();

    m_layer->gamePauseAction(nullptr);
    EXPECT_TRUE(world.isPaused());
    ASSERT_NE(m_layer->getChildByTag(GameLayer::kTagPauseLayer), nullptr);
    EXPECT_FALSE(m_host.keepsScreenAwake());
    frames(2);
    pk::Acceleration tilt;
    tilt.x = 0.5;
    m_layer->didAccelerate(tilt);
    EXPECT_EQ(world.position(), position);
    EXPECT_EQ(world.velocity().y, vy);
    EXPECT_EQ(world.distance(), distance);
    EXPECT_FLOAT_EQ(world.velocity().x, 100);

    m_layer->continueAction();
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagPauseLayer), nullptr);
    EXPECT_TRUE(m_host.keepsScreenAwake());
    run(1);
    EXPECT_NE(world.position(), position);

    // The pause button toggles too.
    m_layer->gamePauseAction(nullptr);
    m_layer->gamePauseAction(nullptr);
    EXPECT_FALSE(world.isPaused());
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagPauseLayer), nullptr);
}

TEST_F(GameLayerTest, ThePauseLayersMainButtonLeavesWithoutStoring) {
    storeUser(3, 0);
    show();
    m_layer->gamePauseAction(nullptr);
    auto* pause = static_cast<GamePauseLayer*>(m_layer->getChildByTag(GameLayer::kTagPauseLayer));
    ASSERT_NE(pause->getChildByTag(GamePauseLayer::kTagShade), nullptr);
    pk::LogCapture log;
    m_layer->world().coin().visible = false;
    pause->mainButtonAction(nullptr);
    EXPECT_TRUE(log.contains("not built yet: game top"));
    EXPECT_EQ(storedUser()->getCoin(), 3);
    run(1);
    EXPECT_EQ(pk::TagPath::runningScreen(), "GameTopStandInLayer");
}

TEST_F(GameLayerTest, WithoutAResurrectionTheResultFollowsTwoSecondsAfterDeath) {
    storeUser(0, 10);
    show();
    pk::LogCapture log;
    dropGrumbo();
    EXPECT_TRUE(m_layer->world().isStopped());
    EXPECT_FALSE(m_host.keepsScreenAwake());
    ASSERT_NE(m_layer->getChildByTag(GameLayer::kTagResurrection), nullptr);
    frames(1.9f);
    EXPECT_FALSE(log.contains("not built yet"));
    // The climb was short: no new best, the share screen is next.
    frames(0.2f);
    EXPECT_TRUE(log.contains("not built yet: share"));
    EXPECT_EQ(storedUser()->getHighScore(), 10);
}

TEST_F(GameLayerTest, AResurrectionWithExactlyThirtyCoinsLeavesNoneAndKeepsTheDistance) {
    storeUser(30, 0);
    show();
    frames(1);
    dropGrumbo();
    m_layer->world().setDistance(1234);
    m_layer->retryButtonAction(nullptr);
    ASSERT_TRUE(dialogOpen(GameLayer::kDialogResurrection));
    frames(3);
    // The pending result was called off by the button.
    EXPECT_TRUE(m_layer->world().isDead());
    ASSERT_TRUE(m_host.answerDialog(GameLayer::kDialogResurrection, 1));
    // The answer arrives, then the resurrection runs 0.01 s later.
    run(2);

    JumpWorld& world = m_layer->world();
    EXPECT_FALSE(world.isDead());
    EXPECT_FALSE(world.isStopped());
    EXPECT_EQ(world.distance(), 1234);
    EXPECT_EQ(world.platform(0).position.y, 50);
    EXPECT_EQ(m_layer->user().getCoin(), 0);
    EXPECT_EQ(storedUser()->getCoin(), 0);
    EXPECT_EQ(label(GameLayer::kTagCoinLabel), "金币 0枚");
    EXPECT_EQ(m_layer->getChildByTag(GameLayer::kTagResurrection), nullptr);
    EXPECT_GT(world.velocity().y, 0);
    EXPECT_TRUE(m_host.keepsScreenAwake());

    // A stray second answer charges nothing.
    m_layer->dialogButtonClickedCallback(GameLayer::kDialogResurrection, 1);
    frames(0.1f);
    EXPECT_EQ(storedUser()->getCoin(), 0);
}

TEST_F(GameLayerTest, TooFewCoinsOfferAPurchaseThatCreditsAndKeepsTheButton) {
    storeUser(29, 0);
    show();
    dropGrumbo();
    m_layer->retryButtonAction(nullptr);
    ASSERT_TRUE(answer(GameLayer::kDialogResurrection, 1));
    ASSERT_TRUE(dialogOpen(GameLayer::kDialogBuyCoins));
    ASSERT_TRUE(answer(GameLayer::kDialogBuyCoins, 2));
    ASSERT_EQ(m_host.pendingPurchases().size(), 1u);
    EXPECT_EQ(m_host.pendingPurchases().front(), InAppBilling::getItemID(ITEM_COIN_500));

    ASSERT_TRUE(m_host.completePurchase(true));
    frames(0.1f);
    EXPECT_EQ(storedUser()->getCoin(), 529);
    EXPECT_TRUE(dialogOpen(GameLayer::kDialogPurchased));
    EXPECT_EQ(label(GameLayer::kTagCoinLabel), "金币 529枚");
    EXPECT_NE(m_layer->getChildByTag(GameLayer::kTagResurrection), nullptr);
    EXPECT_TRUE(m_layer->world().isDead());

    // A cancelled purchase changes nothing.
    m_layer->retryButtonAction(nullptr);
    m_layer->onCancel();
    EXPECT_EQ(storedUser()->getCoin(), 529);
}

TEST_F(GameLayerTest, RefusingTheOfferGoesToTheResult) {
    storeUser(0, 0);
    show();
    frames(1);
    pk::LogCapture log;
    dropGrumbo();
    m_layer->retryButtonAction(nullptr);
    ASSERT_TRUE(answer(GameLayer::kDialogResurrection, 1));
    int distance = m_layer->world().distance();
    ASSERT_GT(distance, 0);
    ASSERT_TRUE(answer(GameLayer::kDialogBuyCoins, 0));
    EXPECT_TRUE(log.contains("not built yet: high score"));
    EXPECT_EQ(storedUser()->getHighScore(), distance);
    EXPECT_EQ(pk::TagPath::runningScreen(), "GameTopStandInLayer");
}

TEST_F(GameLayerTest, TheSecondDeathStoresTheHighScoreOnlyWhenHigher) {
    for (int stored : {0, 100000}) {
        storeUser(60, stored);
        show();
        frames(1);
        dropGrumbo();
        m_layer->retryButtonAction(nullptr);
        ASSERT_TRUE(answer(GameLayer::kDialogResurrection, 1));
        ASSERT_FALSE(m_layer->world().isDead());
        frames(0.5f);
        pk::LogCapture log;
        dropGrumbo();
        // Dead, the world no longer climbs.
        int distance = m_layer->world().distance();
        int runCoins = m_layer->world().runCoins();
        ASSERT_GT(distance, 0);
        frames(1.9f);
        EXPECT_EQ(storedUser()->getHighScore(), stored);
        frames(0.2f);
        EXPECT_EQ(storedUser()->getHighScore(), stored == 0 ? distance : stored);
        EXPECT_TRUE(log.contains(stored == 0 ? "not built yet: high score" : "not built yet: share"));
        EXPECT_EQ(storedUser()->getCoin(), 30 + runCoins);
        EXPECT_EQ(pk::TagPath::runningScreen(), "GameTopStandInLayer");
        pk::Director::sharedDirector()->purge();
    }
}

} // namespace
