#include "game/care/MainLayer.h"

#include "engine/action/MoveBy.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/input/Accelerometer.h"
#include "engine/scene/Director.h"
#include "game/app/SoundManager.h"
#include "game/care/GrumboMath.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "game/util/MenuItemImageEX.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using pk::test::ScreenHarness;

class MainLayerTest : public ScreenHarness {
protected:
    void TearDown() override {
        pk::Random::reset();
        ScreenHarness::TearDown();
    }

    // Seeds the catalogue (once), gives the player these values and shows the room.
    void enterRoom(int tutorial, int stomach = 50, int entry = MainLayer::kEntryNormal) {
        if (!m_seeded) {
            seedCatalogue();
            m_seeded = true;
        }
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(tutorial);
        user->setStomach(stomach);
        user->setEatTime(static_cast<time_t>(pk::Clock::now()));
        saveUser(*user);
        show(MainLayer::scene(entry));
        ASSERT_NE(room(), nullptr);
    }
    // A player past every tutorial, at level 20.
    void enterFreeRoom(int stomach = 50) {
        seedCatalogue();
        m_seeded = true;
        std::unique_ptr<UserModel> user = loadUser();
        user->setExp(LevelModel::findFirstByID(19)->getMaxExp() + 1);
        saveUser(*user);
        enterRoom(1000, stomach);
    }
    static MainLayer* room() {
        pk::Scene* scene = pk::Director::sharedDirector()->getRunningScene();
        for (pk::Node* child : scene ? scene->getChildren() : std::vector<pk::Node*>{}) {
            if (auto* layer = dynamic_cast<MainLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    static bool enabled(const std::string& path) {
        auto* item = find<pk::MenuItem>(path);
        return item && item->isEnabled();
    }
    pk::Point grumboAt() const { return room()->getGrumboSprite()->getPosition(); }
    void pokeGrumbo() {
        runner().tap(grumboAt());
        step();
    }
    std::size_t dialogCount() { return host().pendingDialogs().size(); }

    bool m_seeded = false;
};

const char* const kMainButtons[] = {"63/50", "63/52", "63/53", "63/54", "56/55", "58/57", "65/64"};

TEST_F(MainLayerTest, AFreshPlayerStartsTheFirstMeal) {
    enterRoom(100, 0);
    EXPECT_EQ(loadUser()->getTutorial(), 200);
    EXPECT_TRUE(enabled("63/50"));
    for (const char* locked : {"63/52", "63/53", "63/54", "56/55", "58/57", "65/64"}) {
        EXPECT_FALSE(enabled(locked)) << locked;
        EXPECT_FALSE(find<MenuItemImageEX>(locked)->hasLongPress()) << locked;
    }
    EXPECT_EQ(room()->getComment()->getActionNum(), 19);
    EXPECT_TRUE(find("105")->isVisible());
    EXPECT_EQ(textOf("105/1"), "给大叔食物吃吧！");

    pk::Node* food = find("63/50");
    pk::Node* arrow = find("104");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 320 + food->getPositionX());
    EXPECT_GE(arrow->getPositionY(), MainLayer::kMenuY + food->getContentSize().height - 1);
    EXPECT_NE(find("100/107"), nullptr) << "the stomach balloon opens at stomach 0";
    EXPECT_TRUE(nothingMissing());
}

TEST_F(MainLayerTest, TheArrowBobsAndComesBackWhenTheRoomIsTouched) {
    enterRoom(200);
    const float start = find("104")->getPositionY();
    runFor(0.5);
    EXPECT_GT(find("104")->getPositionY(), start + 1) << "it moves up and down";
    room()->putArrowOver(ArrowTarget::Clean);
    runner().tap({600, 700});
    step();
    EXPECT_FLOAT_EQ(find("104")->getPositionX(), 320 + find("63/50")->getPositionX());
}

TEST_F(MainLayerTest, ShareTwiceOpensOneDialog) {
    enterFreeRoom();
    ASSERT_TRUE(press("56/55"));
    EXPECT_TRUE(dialogOpen(200));
    EXPECT_TRUE(room()->isBusy());
    room()->snsButtonAction(nullptr); // the second press finds busy set
    EXPECT_EQ(dialogCount(), 1u);
    ASSERT_TRUE(answerDialog(200, 0));
    EXPECT_FALSE(room()->isBusy());
    EXPECT_TRUE(enabled("63/50"));
    EXPECT_TRUE(enabled("65/64"));
}

TEST_F(MainLayerTest, DuringABathEveryButtonOnlySaysSo) {
    enterFreeRoom();
    const int coins = loadUser()->getCoin();
    room()->setBathing(true);
    host().clearCalls();
    for (const char* button : kMainButtons) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(press(button));
        runFor(1.1);
        EXPECT_EQ(textOf("108/1"), "大叔正在洗澡呢！");
        EXPECT_EQ(dialogCount(), 0u);
        EXPECT_FALSE(room()->isBusy());
        for (const char* other : kMainButtons) {
            EXPECT_TRUE(enabled(other)) << other;
        }
        room()->closeAlertBalloon();
    }
    EXPECT_EQ(host().callCount("showOfferWallGameFeat"), 0u);
    EXPECT_EQ(host().callCount("purchaseForItemID"), 0u);
    EXPECT_EQ(loadUser()->getCoin(), coins);
    EXPECT_FALSE(log().contains("not built yet: food menu"));
}

TEST_F(MainLayerTest, TheFarmBadgeTurnsOnWhenTheCropIsReady) {
    seedCatalogue();
    m_seeded = true;
    std::unique_ptr<UserModel> user = loadUser();
    user->setPlantSeedFlg(true);
    user->setSeedTime(static_cast<time_t>(pk::Clock::now() - 2399));
    saveUser(*user);
    enterRoom(1000);
    runFor(0.2);
    EXPECT_FALSE(find("63/50/109")->isVisible());
    advanceClock(1);
    runFor(0.2);
    EXPECT_TRUE(find("63/50/109")->isVisible());

    user = loadUser();
    user->setPlantSeedFlg(false);
    saveUser(*user);
    runFor(0.2);
    EXPECT_FALSE(find("63/50/109")->isVisible());
}

TEST_F(MainLayerTest, ASecondAlertWhileOneShowsIsIgnored) {
    enterFreeRoom();
    room()->grumboAlert(2);
    room()->grumboAlert(6);
    EXPECT_EQ(textOf("108/1"), "屋子变得干干净净了！");
    runner().tap({600, 700});
    step();
    EXPECT_EQ(find("108"), nullptr) << "a touch on the room closes it";
    room()->grumboAlert(6);
    EXPECT_EQ(textOf("108/1"), "大叔正在洗澡呢！");
}

TEST_F(MainLayerTest, ACoinPurchaseIsCreditedAndTold) {
    enterFreeRoom();
    const int coins = loadUser()->getCoin();
    ASSERT_TRUE(press("65/64"));
    EXPECT_FALSE(enabled("63/50")) << "the buttons are locked while the dialog asks";
    ASSERT_TRUE(answerDialog(111, 1));
    EXPECT_TRUE(enabled("63/50"));
    ASSERT_EQ(host().pendingPurchases().size(), 1u);
    EXPECT_NE(room()->getIndicator(), nullptr);
    ASSERT_TRUE(host().completePurchase(true));
    runFor(0.2);
    EXPECT_EQ(loadUser()->getCoin(), coins + 100);
    EXPECT_EQ(textOf("102"), std::to_string(coins + 100));
    EXPECT_EQ(room()->getIndicator(), nullptr);
    EXPECT_TRUE(dialogOpen(0));
}

TEST_F(MainLayerTest, APurchaseThatSucceedsAfterTheRoomIsGoneIsStillCredited) {
    enterFreeRoom();
    const int coins = loadUser()->getCoin();
    ASSERT_TRUE(press("65/64"));
    ASSERT_TRUE(answerDialog(111, 2));
    show(pk::Scene::create());
    step();
    ASSERT_TRUE(host().completePurchase(true));
    runFor(0.2);
    EXPECT_EQ(loadUser()->getCoin(), coins + 500);
}

TEST_F(MainLayerTest, TwitterShareWithAnExistingLoginGoesStraightToTheForm) {
    enterFreeRoom();
    using Request = host::DesktopHost::SocialRequest;
    using Outcome = host::DesktopHost::SocialOutcome;
    ASSERT_TRUE(press("56/55"));
    ASSERT_TRUE(answerDialog(200, 1));
    ASSERT_TRUE(host().answerSocial(Request::TwitterLogin, Outcome::Success));
    runFor(0.2);
    ASSERT_TRUE(host().answerSocial(Request::TwitterSend, Outcome::Success));
    runFor(0.2);
    EXPECT_EQ(room()->getIndicator(), nullptr);
    ASSERT_TRUE(host().answerDialog(0, 0));
    step();

    ASSERT_TRUE(press("56/55"));
    ASSERT_TRUE(answerDialog(200, 1));
    EXPECT_NE(room()->getIndicator(), nullptr) << "busy while the form is out";
    ASSERT_TRUE(host().answerSocial(Request::TwitterSend, Outcome::Cancel)) << "no form was opened";
    runFor(0.2);
    EXPECT_EQ(room()->getIndicator(), nullptr) << "every outcome takes the overlay away";
    EXPECT_TRUE(enabled("56/55"));
}

TEST_F(MainLayerTest, LineShareLaunchesLineOrSaysItIsMissing) {
    enterFreeRoom();
    ASSERT_TRUE(press("56/55"));
    ASSERT_TRUE(answerDialog(200, 2));
    EXPECT_TRUE(dialogOpen(202)) << "LINE is not installed";
    ASSERT_TRUE(answerDialog(202, 0));
    host().settings().installedApps = {MainLayer::kLinePackage};
    ASSERT_TRUE(press("56/55"));
    ASSERT_TRUE(answerDialog(200, 2));
    EXPECT_EQ(host().callCount("launchLineApp"), 1u);
    for (const host::DesktopHost::Call& call : host().calls()) {
        if (call.method == "launchLineApp") {
            EXPECT_EQ(std::get<std::string>(call.args.at(1)), GameApp::getScreenShotPath());
        }
    }
    EXPECT_FALSE(room()->isBusy());
}

TEST_F(MainLayerTest, GrumboAtTheRightEdgeAndTheTopWalksLeftAndDown) {
    enterFreeRoom();
    pk::Sprite* grumbo = room()->getGrumboSprite();
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    grumbo->setPosition(win.width - 1, win.height - 10);
    for (float r : {0.01f, 0.3f, 0.6f, 0.99f}) {
        pk::Random::scriptFractions({r, r, r});
        auto* move = dynamic_cast<pk::MoveBy*>(room()->moveManager(grumbo));
        ASSERT_NE(move, nullptr);
        grumbo->runAction(move);
        step();
        EXPECT_LT(grumbo->getPositionX(), win.width - 1) << r;
        EXPECT_LT(grumbo->getPositionY(), win.height - 10) << r;
        grumbo->stopAllActions();
        grumbo->setPosition(win.width - 1, win.height - 10);
    }
}

TEST_F(MainLayerTest, IdleMoodsFollowTheStomach) {
    // The mood draw; standing draws its repeats, the others a walk of dx 0, so they play in place.
    const std::vector<float> stands = {0.0f, 0.5f};
    const std::vector<float> walks = {0.0f, 0.5f, 0.5f, 0.5f};
    const struct {
        int stomach;
        int action;
        std::vector<float> draws;
    } cases[] = {{30, GrumboMath::kHungry, walks},
                 {31, GrumboMath::kNormal, stands},
                 {79, GrumboMath::kNormal, stands},
                 {80, GrumboMath::kFullStomach, walks}};
    enterFreeRoom();
    for (const auto& c : cases) {
        std::unique_ptr<UserModel> user = loadUser();
        user->setStomach(c.stomach);
        saveUser(*user);
        room()->getGrumboSprite()->setPosition(320, 500);
        pk::Random::scriptFractions(c.draws);
        room()->idleStep(0);
        EXPECT_EQ(room()->getGrumboActionNumber(), c.action) << "stomach " << c.stomach;
        EXPECT_EQ(pk::Random::pendingUniform(), 0u) << "stomach " << c.stomach;
    }
}

TEST_F(MainLayerTest, ScratchingShowsAboutOneTimeInEleven) {
    enterFreeRoom();
    pk::Random::seedUniform(14);
    constexpr int kTimes = 2200;
    int scratches = 0;
    for (int i = 0; i < kTimes; ++i) {
        room()->grumboResting(GrumboMath::kPoriPori);
        scratches += room()->getGrumboSheet().rfind("gr_poripori", 0) == 0;
    }
    EXPECT_NEAR(scratches, kTimes / 11, 45);
}

TEST_F(MainLayerTest, TwentyPokesInTenSecondsBringFairyThree) {
    enterRoom(200);
    // Fairy 3 comes with the first friend form.
    std::unique_ptr<UserFriendModel> form = UserFriendModel::create();
    form->setFriendID(1);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*form);
    for (int i = 0; i < 20; ++i) {
        pokeGrumbo();
        runFor(0.3);
    }
    EXPECT_NE(find("503"), nullptr);
    EXPECT_NE(UserFairyModel::findByFairyID(3), nullptr);
    EXPECT_EQ(room()->getPokeCount(), 0);
}

TEST_F(MainLayerTest, NineteenPokesAPauseAndOneMoreDoNot) {
    enterRoom(200);
    for (int i = 0; i < 19; ++i) {
        pokeGrumbo();
    }
    runFor(GrumboMath::kPokeResetSeconds + 0.1);
    pokeGrumbo();
    EXPECT_EQ(find("503"), nullptr);
    EXPECT_EQ(room()->getPokeCount(), 1);
}

TEST_F(MainLayerTest, AHoldOnGrumboOpensTheStomachBalloonUntilLifted) {
    enterFreeRoom(60);
    EXPECT_EQ(find("100/107"), nullptr);
    runner().touchBegan(grumboAt());
    runFor(0.9);
    EXPECT_EQ(find("100/107"), nullptr);
    runFor(0.2);
    ASSERT_NE(find("100/107"), nullptr);
    EXPECT_FLOAT_EQ(room()->getStomachWhite()->getScaleX(), 0.4f);
    runner().touchEnded(grumboAt());
    step();
    EXPECT_EQ(find("100/107"), nullptr);
}

TEST_F(MainLayerTest, ShakingBringsFairy25OnlyOnceNamed) {
    SoundManager* sound = SoundManager::sharedManager();
    const bool soundWasOn = sound->getSoundStatus();
    sound->setSoundStatusWithStatus(true);
    for (int tutorial : {250, 251}) {
        SCOPED_TRACE(tutorial);
        enterRoom(tutorial);
        // Whichever sample of a pair comes first, one pair sees a jump of 3.5 g.
        for (double x : {0.0, 3.5, 0.0, 3.5}) {
            runner().tilt(x, 0, -1);
            step();
        }
        const bool named = tutorial >= 251;
        EXPECT_EQ(find("525") != nullptr, named);
        bool played = false;
        for (const pk::AudioEvent& event : audio().events()) {
            played = played || event.name == "hiyoshi.mp3";
        }
        EXPECT_EQ(played, named);
        show(pk::Scene::create());
    }
    sound->setSoundStatusWithStatus(soundWasOn);
}

TEST_F(MainLayerTest, ALevelRisenDuringAShowWaitsForTheNextIdleStep) {
    enterFreeRoom();
    runFor(1);
    std::unique_ptr<UserModel> user = loadUser();
    user->setExp(LevelModel::findFirstByID(20)->getMaxExp() + 1);
    saveUser(*user);
    runFor(3.5);
    EXPECT_FALSE(room()->isLevelUpSeen());
    runFor(1);
    EXPECT_TRUE(room()->isLevelUpSeen());
}

TEST_F(MainLayerTest, EnteringShowsTheBannerOnceNamedAndApologisesAboveTheLastLevel) {
    enterRoom(250);
    EXPECT_FALSE(host().bannerShown());
    EXPECT_FALSE(dialogOpen(999));
    std::unique_ptr<UserModel> user = loadUser();
    user->setExp(LevelModel::findFirstByID(53)->getMaxExp() + 1);
    saveUser(*user);
    enterRoom(251);
    EXPECT_TRUE(host().bannerShown());
    EXPECT_TRUE(dialogOpen(999));
}

TEST_F(MainLayerTest, TheCleanButtonOpensTheCleanMenuAndLeavesTheRoomUsable) {
    enterFreeRoom();
    ASSERT_TRUE(press("63/52"));
    EXPECT_NE(find("120/1000/2000/59"), nullptr);
    EXPECT_FALSE(room()->isBusy());
    EXPECT_TRUE(enabled("65/64"));
}

TEST_F(MainLayerTest, TheGameButtonOpensTheGameTop) {
    enterFreeRoom();
    ASSERT_TRUE(press("63/53"));
    step();
    EXPECT_EQ(screenName(), "GameTopLayer");
}

TEST_F(MainLayerTest, TheOtherButtonOpensTheOtherMenu) {
    enterFreeRoom();
    ASSERT_TRUE(press("63/54"));
    EXPECT_EQ(screenName(), "OtherLayer");
}

} // namespace
