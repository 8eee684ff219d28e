/*
 * Drives the main room through the screen harness: the tests store a player, show the MainLayer
 * scene, then press buttons by tag path, answer host dialogs and run frames, and read the result
 * from the nodes and the stored user. The first fixture covers tutorial locks, sharing, purchases,
 * alerts, moods and pokes; the second covers the level-up and evolution shows. Stored values come
 * before the scene is shown, because the room's setup acts on them. Tests with a failing disk
 * close the store after creating the disk and again before it goes away.
 */
#include "game/care/MainLayer.h"

#include "engine/action/MoveBy.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/input/Accelerometer.h"
#include "engine/scene/Director.h"
#include "game/app/SoundManager.h"
#include "game/books/StoryLayer.h"
#include "game/books/StoryProgress.h"
#include "game/bridge/CoinShop.h"
#include "game/care/CareShowHarness.h"
#include "game/care/CareStore.h"
#include "game/care/GrumboMath.h"
#include "game/care/ParameterLayer.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/LevelModel.h"
#include "game/store/UserFairyModel.h"
#include "game/util/MenuItemImageEX.h"
#include "support/FailingDisk.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

using pk::test::ScreenHarness;

class MainLayerTest : public ScreenHarness {
protected:
    // Scripted or seeded random draws are shared by the whole process, so they are dropped here
    // before the next test can use them.
    void TearDown() override {
        pk::Random::reset();
        ScreenHarness::TearDown();
    }

    // Seeds the catalogue (once), gives the player these values and shows the room.
    void enterRoom(int tutorial, int stomach = 50, int entry = MainLayer::kEntryNormal) {
        // A test may enter the room several times, and the flag keeps the catalogue from being
        // seeded again on each entry.
        if (!m_seeded) {
            seedCatalogue();
            m_seeded = true;
        }
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(tutorial);
        user->setStomach(stomach);
        // Eating at the present moment leaves no time since the last meal, so the stomach value
        // given is the one the room starts with.
        user->setEatTime(static_cast<std::int64_t>(pk::Clock::now()));
        saveUser(*user);
        show(MainLayer::scene(entry));
        ASSERT_NE(room(), nullptr);
    }
    // A player past every tutorial, at level 20.
    void enterFreeRoom(int stomach = 50) {
        seedCatalogue();
        m_seeded = true;
        std::unique_ptr<UserModel> user = loadUser();
        // One EXP past the maximum of level 19 is the first value of level 20.
        user->setExp(LevelModel::findFirstByID(19)->getMaxExp() + 1);
        saveUser(*user);
        enterRoom(1000, stomach);
    }
    // In a free room, share on Twitter and log in: the send form is out.
    void shareOnTwitterLoggedIn() {
        enterFreeRoom();
        ASSERT_TRUE(press("56/55"));
        ASSERT_TRUE(answerDialog(200, 1));
        ASSERT_TRUE(host().answerSocial(host::DesktopHost::SocialRequest::TwitterLogin,
                                        host::DesktopHost::SocialOutcome::Success));
        runFor(0.2);
    }
    // Gives null when the running scene holds no MainLayer, for example after another screen has
    // replaced it, so entry helpers assert it before use.
    static MainLayer* room() {
        pk::Scene* scene = pk::Director::sharedDirector()->getRunningScene();
        for (pk::Node* child : scene ? scene->getChildren() : std::vector<pk::Node*>{}) {
            if (auto* layer = dynamic_cast<MainLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    // A missing button also counts as not enabled, so an EXPECT_FALSE on it does not prove that
    // the button exists.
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

// Paths are child tags from the screen down. 63/50 is food, 63/52 clean, 63/53 the game, 63/54 the
// other menu, 56/55 share and 65/64 coins.
const char* const kMainButtons[] = {"63/50", "63/52", "63/53", "63/54", "56/55", "58/57", "65/64"};

TEST_F(MainLayerTest, AFreshPlayerStartsTheFirstMeal) {
    enterRoom(100, 0);
    // Setup itself moves the stored code from 100 to 200, and the locks checked below are those of
    // step 200.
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
    // The button's position is relative to its menu while the arrow's is relative to the room, so
    // the menu's centre at 320 is added.
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 320 + food->getPositionX());
    EXPECT_GE(arrow->getPositionY(), MainLayer::kMenuY + food->getContentSize().height - 1);
    EXPECT_NE(find("100/107"), nullptr) << "the stomach balloon opens at stomach 0";
    EXPECT_TRUE(nothingMissing());
}

// A tutorial step whose start the disk refuses does not begin: nothing in the room can be played
// as if it had (no dirt or trash laid for it either), and the next entry with a working disk
// starts it.
TEST_F(MainLayerTest, ATutorialStepTheDiskRefusesLetsNothingOn) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    seedCatalogue();
    m_seeded = true;
    // A minute back, so that a bath or cleaning time rewritten by the room's setup would show up
    // as a changed value.
    const std::int64_t earlier = static_cast<std::int64_t>(pk::Clock::now()) - 60;
    const struct {
        int tutorial;
        int started;      // the tutorial stored once the disk works
        const char* open; // the one button the started step leaves on
    } cases[] = {{0, 200, "63/50"}, {201, 201, "63/52"}, {202, 202, "63/52"}};
    // Tutorial 0 moves on to 200 when it starts; 201 and 202 keep their code, so for them the
    // opened clean button is what shows that the step began.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial);
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(c.tutorial);
        user->setEatTime(static_cast<std::int64_t>(pk::Clock::now()));
        user->setBathTime(earlier);
        user->setCleaningTime(earlier);
        saveUser(*user);
        // The disk fills only after the player is stored: the setup still finds the tutorial code,
        // but its own writes are refused.
        disk.fill();
        show(MainLayer::scene(MainLayer::kEntryNormal));
        ASSERT_NE(room(), nullptr);
        std::unique_ptr<UserModel> stored = loadUser();
        EXPECT_EQ(stored->getTutorial(), c.tutorial);
        EXPECT_EQ(stored->getBathTime(), earlier);
        EXPECT_EQ(stored->getCleaningTime(), earlier);
        EXPECT_EQ(room()->getTrashCount(), 0);
        for (const char* button : kMainButtons) {
            EXPECT_FALSE(enabled(button)) << button;
        }
        disk.mend();
        show(MainLayer::scene(MainLayer::kEntryNormal));
        EXPECT_EQ(loadUser()->getTutorial(), c.started);
        EXPECT_TRUE(enabled(c.open));
    }
    // Closed while the failing disk still exists, so the next test opens the store afresh without
    // it.
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(MainLayerTest, TheArrowBobsAndComesBackWhenTheRoomIsTouched) {
    enterRoom(200);
    const float start = find("104")->getPositionY();
    runFor(0.5);
    EXPECT_GT(find("104")->getPositionY(), start + 1) << "it moves up and down";
    // Points the arrow away from the food button first, so that finding it over food after the
    // touch proves the touch moved it back.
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
        // An alert is ignored while another one shows, so each balloon is closed before the next
        // button has to open its own.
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
    // Sown 2399 s ago, the crop is still growing at the first check; the clock then moves one
    // second to 2400 and the badge must appear without entering the room again.
    user->setSeedTime(static_cast<std::int64_t>(pk::Clock::now() - 2399));
    saveUser(*user);
    enterRoom(1000);
    runFor(0.2);
    EXPECT_FALSE(find("63/50/109")->isVisible());
    advanceClock(1);
    runFor(0.2);
    EXPECT_TRUE(find("63/50/109")->isVisible());

    // The badge also follows the stored flag while the room stands: with no seed planted it hides,
    // however old the seed time is.
    user = loadUser();
    user->setPlantSeedFlg(false);
    saveUser(*user);
    runFor(0.2);
    EXPECT_FALSE(find("63/50/109")->isVisible());
}

TEST_F(MainLayerTest, ASecondAlertWhileOneShowsIsIgnored) {
    enterFreeRoom();
    // Alert 2 is the message about the clean room and alert 6 the one about the bath, so the text
    // tells which of the two calls won.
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
    // Button 1 buys 100 coins, and button 2, used further down, 500. The answer only starts the
    // purchase: the coins are added when the host reports it complete.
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

// The disk refuses the coins: the room is not left busy, tells nothing as bought and shows the
// coins, with its success, once they are stored.
TEST_F(MainLayerTest, APurchaseTheDiskRefusesFreesTheRoomAndIsToldOnceStored) {
    enterFreeRoom();
    const int coins = loadUser()->getCoin();
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    ASSERT_TRUE(press("65/64"));
    ASSERT_TRUE(answerDialog(111, 1));
    // Filled between the start of the purchase and its completion, so what fails is the storing of
    // the coins and not the purchase.
    disk.fill();
    ASSERT_TRUE(host().completePurchase(true));
    runFor(0.2);
    EXPECT_EQ(room()->getIndicator(), nullptr);
    EXPECT_FALSE(dialogOpen(0));
    EXPECT_TRUE(dialogOpen(CoinShop::kWaitingDialogTag));
    EXPECT_EQ(textOf("102"), std::to_string(coins));

    disk.mend();
    // Running a little past the retry interval gives the purchase one more try at being stored;
    // the label and the success dialog may change only then.
    runFor(CoinShop::kRetrySeconds + 0.2);
    EXPECT_EQ(loadUser()->getCoin(), coins + 100);
    EXPECT_EQ(textOf("102"), std::to_string(coins + 100));
    EXPECT_TRUE(dialogOpen(0));
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(MainLayerTest, APurchaseThatSucceedsAfterTheRoomIsGoneIsStillCredited) {
    enterFreeRoom();
    const int coins = loadUser()->getCoin();
    ASSERT_TRUE(press("65/64"));
    ASSERT_TRUE(answerDialog(111, 2));
    // An empty scene replaces the room while the purchase is still pending, so the credit cannot
    // depend on the layer that started it.
    show(pk::Scene::create());
    step();
    ASSERT_TRUE(host().completePurchase(true));
    runFor(0.2);
    EXPECT_EQ(loadUser()->getCoin(), coins + 500);
}

TEST_F(MainLayerTest, TwitterShareWithAnExistingLoginGoesStraightToTheForm) {
    // A fatal assertion inside the helper returns from the helper only; this wrapper ends the test
    // as well instead of going on without a send form.
    ASSERT_NO_FATAL_FAILURE(shareOnTwitterLoggedIn());
    using Request = host::DesktopHost::SocialRequest;
    using Outcome = host::DesktopHost::SocialOutcome;
    ASSERT_TRUE(host().answerSocial(Request::TwitterSend, Outcome::Success));
    runFor(0.2);
    EXPECT_EQ(room()->getIndicator(), nullptr);
    ASSERT_TRUE(host().answerDialog(0, 0));
    step();

    ASSERT_TRUE(press("56/55"));
    ASSERT_TRUE(answerDialog(200, 1));
    EXPECT_NE(room()->getIndicator(), nullptr) << "busy while the form is out";
    // No TwitterLogin is answered in this second share: a send request is already waiting, which
    // shows that the earlier login was used again.
    ASSERT_TRUE(host().answerSocial(Request::TwitterSend, Outcome::Cancel)) << "no form was opened";
    runFor(0.2);
    EXPECT_EQ(room()->getIndicator(), nullptr) << "every outcome takes the overlay away";
    EXPECT_TRUE(enabled("56/55"));
}

TEST_F(MainLayerTest, ALateTwitterAnswerDoesNotSwallowTheNextShareDialog) {
    ASSERT_NO_FATAL_FAILURE(shareOnTwitterLoggedIn());
    using Request = host::DesktopHost::SocialRequest;
    using Outcome = host::DesktopHost::SocialOutcome;
    // The send form is still out when the player shares again, and then the first send fails.
    room()->snsButtonAction(nullptr);
    ASSERT_TRUE(dialogOpen(200));
    // The failed send opens its own dialog, tag 0, on top of the share dialog, tag 200. Each needs
    // its own answer, and the room must be free once both are closed.
    ASSERT_TRUE(host().answerSocial(Request::TwitterSend, Outcome::Failure));
    runFor(0.2);
    ASSERT_TRUE(dialogOpen(0));
    ASSERT_TRUE(answerDialog(200, 0));
    ASSERT_TRUE(host().answerDialog(0, 0));
    step();
    EXPECT_FALSE(room()->isBusy());
    for (const char* button : {"63/50", "63/52", "63/53", "63/54", "56/55"}) {
        EXPECT_TRUE(enabled(button)) << button;
    }
}

TEST_F(MainLayerTest, LineShareLaunchesLineOrSaysItIsMissing) {
    enterFreeRoom();
    ASSERT_TRUE(press("56/55"));
    ASSERT_TRUE(answerDialog(200, 2));
    EXPECT_TRUE(dialogOpen(202)) << "LINE is not installed";
    ASSERT_TRUE(answerDialog(202, 0));
    // The same choice now finds the package installed, so the app is launched where the first
    // attempt opened dialog 202.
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
    // Places Grumbo one point from the right edge and ten from the top, where a step right or up
    // would take him out of the room.
    grumbo->setPosition(win.width - 1, win.height - 10);
    // Fractions from near 0 to near 1 cover both ends of the draw, since the direction must hold
    // whatever is drawn and not only for a lucky value.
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
    // The stomach values sit on both sides of the two limits: 30 is still hungry and 31 normal, 79
    // is still normal and 80 full.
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
        // No scripted fraction may be left over: it would feed the next case's mood draw and shift
        // all its results.
        EXPECT_EQ(pk::Random::pendingUniform(), 0u) << "stomach " << c.stomach;
    }
}

TEST_F(MainLayerTest, ScratchingShowsAboutOneTimeInEleven) {
    enterFreeRoom();
    // A fixed seed makes the count below the same on each run.
    pk::Random::seedUniform(14);
    constexpr int kTimes = 2200;
    int scratches = 0;
    for (int i = 0; i < kTimes; ++i) {
        // Asking for the scratching mood does not always show it, so the sheet name tells whether
        // this call really played it.
        room()->grumboResting(GrumboMath::kPoriPori);
        scratches += room()->getGrumboSheet().rfind("gr_poripori", 0) == 0;
    }
    // 2200 / 11 gives 200 expected, and 45 either way accepts 155 to 245, a little over three
    // standard deviations of about 13.5.
    EXPECT_NEAR(scratches, kTimes / 11, 45);
}

TEST_F(MainLayerTest, TwentyPokesInTenSecondsBringFairyThree) {
    enterRoom(200);
    // Fairy 3 comes with the first friend form.
    reachFriendForms(1);
    // Twenty pokes 0.3 s apart take a little over 6 s, well inside the ten seconds allowed.
    for (int i = 0; i < 20; ++i) {
        pokeGrumbo();
        runFor(0.3);
    }
    // A fairy's tag is 500 plus its ID, so fairy 3 is found at 503 and fairy 25 at 525.
    EXPECT_NE(find("503"), nullptr);
    EXPECT_NE(UserFairyModel::findByFairyID(3), nullptr);
    EXPECT_EQ(room()->getPokeCount(), 0);
}

TEST_F(MainLayerTest, NineteenPokesAPauseAndOneMoreDoNot) {
    enterRoom(200);
    for (int i = 0; i < 19; ++i) {
        pokeGrumbo();
    }
    // The pause outlasts the reset time, so the count drops to 0 and the next poke is number 1
    // rather than number 20.
    runFor(GrumboMath::kPokeResetSeconds + 0.1);
    pokeGrumbo();
    EXPECT_EQ(find("503"), nullptr);
    EXPECT_EQ(room()->getPokeCount(), 1);
}

TEST_F(MainLayerTest, AHoldOnGrumboOpensTheStomachBalloonUntilLifted) {
    enterFreeRoom(60);
    EXPECT_EQ(find("100/107"), nullptr);
    runner().touchBegan(grumboAt());
    // The hold opens the balloon at about one second: not yet after 0.9 s, but open after 1.1 s.
    runFor(0.9);
    EXPECT_EQ(find("100/107"), nullptr);
    runFor(0.2);
    ASSERT_NE(find("100/107"), nullptr);
    // The white part covers what the stomach lacks: at 60 of 100 that is 0.4 of the width.
    EXPECT_FLOAT_EQ(room()->getStomachWhite()->getScaleX(), 0.4f);
    runner().touchEnded(grumboAt());
    step();
    EXPECT_EQ(find("100/107"), nullptr);
}

TEST_F(MainLayerTest, ShakingBringsFairy25OnlyOnceNamed) {
    SoundManager* sound = SoundManager::sharedManager();
    // The sound manager is shared with other tests, so its setting is kept here and put back at
    // the end. Sound has to be on for the shake's sound to be seen in the audio events.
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
    // The idle step comes about 5 s after entry. The level rises at 1 s, is still unseen at 4.5 s
    // and has been seen by 5.5 s.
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
    // Puts the player at level 54, the case in which dialog 999 opens.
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

// --- the growth shows

class MainLayerGrowthTest : public pk::test::CareShowHarness {
protected:
    // The room at `level` with the care action's EXP already stored for `level` + 1: the next
    // idle step starts the level-up show.
    void riseFrom(int level, int tutorial = 1000, int friends = 0) {
        // Safe to call again after a test has already seeded, which lets a test prepare stories or
        // forms before calling this helper.
        seedOnce();
        for (int id = 1; id <= friends; ++id) {
            CareStore::addFriendForm(id);
        }
        enterRoom([&](UserModel& u) {
            u.setTutorial(tutorial);
            u.setExp(expOf(level));
        });
        // The EXP rises while the room already stands at the old level, so it is the idle step
        // that finds the new level. The 5.1 s below carry the room just past that step.
        std::unique_ptr<UserModel> user = loadUser();
        user->setExp(expOf(level + 1));
        saveUser(*user);
        runFor(5.1);
        ASSERT_TRUE(room()->isLevelUpSeen());
    }
    // The touch that ends the level-up show, then the fade to the story.
    StoryLayer* touchToTheStory() {
        runner().tap({320, 700});
        step();
        runFor(1.1);
        // Null when no story opened, so callers assert the result before reading the story and its
        // mode.
        return screenLayer<StoryLayer>();
    }
    bool played(const char* sound) {
        for (const pk::AudioEvent& event : audio().events()) {
            if (event.name == sound) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MainLayerGrowthTest, TheLevelUpShowLocksTheRoomSetsTheProgressAndFillsTheGauge) {
    riseFrom(2, 201);
    EXPECT_NE(find("121"), nullptr);
    EXPECT_NE(find("122"), nullptr);
    EXPECT_LT(find("121")->getOpacity(), 255) << "fading in over 2 s";
    for (const char* button : {"63/50", "63/52", "63/53", "63/54"}) {
        EXPECT_FALSE(enabled(button)) << button;
    }
    // The new code is stored as the show starts, before the touch that ends it.
    EXPECT_EQ(loadUser()->getTutorial(), 202);
    EXPECT_TRUE(played("levelup.mp3"));
    runFor(3.1);
    EXPECT_EQ(find("121")->getOpacity(), 255);
    auto* panel = dynamic_cast<ParameterLayer*>(room()->getParamLayer());
    ASSERT_NE(panel, nullptr);
    // The cover is what hides the gauge, so a width of 0 means that the gauge is filled
    // completely.
    EXPECT_FLOAT_EQ(panel->getExpCover()->getScaleX(), 0) << "the gauge fills in 3 s";
    runFor(10);
    EXPECT_TRUE(room()->isLevelUpSeen()) << "the show waits for a touch";
}

TEST_F(MainLayerGrowthTest, EachLevelUpShowsItsStoriesInItsMode) {
    const struct {
        int from;
        int friends;
        int story;
        int mode;
        int friendsAfter;
    } cases[] = {
        {2, 0, 5, 3, 0},   // up to level 4 one story, then back to the room (10)
        {4, 0, 7, 1, 0},   // from level 5 two, the first in mode 1
        {7, 0, 13, 1, 1},  // the first friend moves in at once
        {13, 1, 25, 7, 1}, // a friend form at level 14: the evolution follows (12)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from level " << c.from);
        riseFrom(c.from, 1000, c.friends);
        StoryLayer* story = touchToTheStory();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->getStory(), c.story);
        EXPECT_EQ(story->getMode(), c.mode);
        EXPECT_EQ(CareStore::ownedFriendCount(), c.friendsAfter);
        // Mode 3 unlocks the shown story alone, so the count equals its number. The other modes
        // unlock two: from level 4, stories 7 and 8 give a count of 8.
        EXPECT_EQ(StoryProgress::unlockedCount(), c.story + (c.mode == 3 ? 0 : 1));
    }
}

TEST_F(MainLayerGrowthTest, WithEveryStoryToldTheShowEndsAndTheRoomIsFreeAgain) {
    seedOnce();
    // With all these stories already unlocked the rise has none to tell, so the touch ends the
    // show inside the room instead of fading to StoryLayer.
    StoryProgress::unlockUpTo(120);
    riseFrom(30);
    runner().tap({320, 700});
    step();
    runFor(0.1);
    EXPECT_EQ(screenName(), "MainLayer");
    EXPECT_FALSE(room()->isLevelUpSeen());
    EXPECT_EQ(find("121"), nullptr);
    EXPECT_TRUE(enabled("63/50"));
    // Long enough for another idle step, which must take the new level as already celebrated.
    runFor(6);
    EXPECT_FALSE(room()->isLevelUpSeen()) << "the show does not start again";
}

TEST_F(MainLayerGrowthTest, RoomSetupUnlocksTheStoriesOfTheLevelOnce) {
    enterRoom([](UserModel& u) { u.setExp(expOf(6)); });
    EXPECT_EQ(StoryProgress::unlockedCount(), 10);
    // Entering again at the same level must leave the count at 10, not add the next stories.
    show(MainLayer::scene(MainLayer::kEntryNormal));
    EXPECT_EQ(StoryProgress::unlockedCount(), 10);
    for (int story = 1; story <= 10; ++story) {
        EXPECT_TRUE(StoryProgress::isUnlocked(story)) << story;
    }
}

TEST_F(MainLayerGrowthTest, TheEvolutionShowKeepsItsTimes) {
    seedOnce();
    CareStore::addFriendForm(1);
    enterRoom([](UserModel& u) { u.setExp(expOf(14)); }, MainLayer::kEntryEvolution);
    // The count is read before any frame of the show has run, so the form is stored by the setup
    // and not at the end of the molt.
    EXPECT_EQ(CareStore::ownedFriendCount(), 2) << "the next form is stored at once";
    EXPECT_TRUE(room()->isEvolutionRunning());
    EXPECT_FALSE(enabled("63/50"));

    // Frame by frame, the moment each beat is first seen.
    double skinOn = -1, skinOff = -1, effectOn = -1, opaque = -1, effectOff = -1, backdropOff = -1, text = -1;
    double t = 0;
    // The text is due at about 21.7 s (8.85 + 4 + 6.8 + 1.7 + 0.3, plus a frame). The limit of 25
    // s ends the loop if it never comes, and the checks below then fail on the -1.
    while (t < 25 && text < 0) {
        step();
        t += kFrame;
        pk::Node* backdrop = find("207");
        if (skinOn < 0 && find("205"))
            skinOn = t;
        if (skinOn >= 0 && skinOff < 0 && !find("205"))
            skinOff = t;
        if (effectOn < 0 && find("206"))
            effectOn = t;
        if (opaque < 0 && backdrop && backdrop->getOpacity() == 255)
            opaque = t;
        if (effectOn >= 0 && effectOff < 0 && !find("206"))
            effectOff = t;
        if (opaque >= 0 && backdropOff < 0 && !backdrop)
            backdropOff = t;
        if (text < 0 && find("208"))
            text = t;
    }
    // The nodes are looked at once a frame, so a beat can be noted up to one frame late; the tiny
    // extra absorbs rounding in the added times.
    const double slack = kFrame + 1e-6;
    EXPECT_NEAR(skinOn, 59 * 0.15, slack) << "the molt: 59 pictures of 0.15 s";
    EXPECT_NEAR(skinOff - skinOn, 0.5 + 5 * 0.7, slack) << "the friend walks over and eats the skin";
    EXPECT_NEAR(effectOn - skinOff, kFrame, slack) << "the effect starts at the next frame";
    // Opacity climbs by 15 a step, so the full 255 takes 17 steps, or 1.7 s. The fade out below
    // takes the same.
    EXPECT_NEAR(opaque - effectOn, 17 * 0.1, slack) << "15 a step every 0.1 s";
    EXPECT_NEAR(effectOff - effectOn, 34 * 0.2, slack);
    EXPECT_NEAR(backdropOff - effectOff, 17 * 0.1, slack);
    EXPECT_NEAR(text - backdropOff, 0.3, slack);
    EXPECT_FALSE(room()->isEvolutionRunning());
    EXPECT_TRUE(room()->isEvolutionTextWaiting());
    EXPECT_NE(find("124/901"), nullptr) << "the arrow over the friend";
    // Grumbo and the friend stand where the text shows: it draws over both.
    EXPECT_GT(find("208")->getZOrder(), std::max(find("100")->getZOrder(), find("124")->getZOrder()));
}

// What a level or a friend form brings and the disk refuses is not celebrated as done: the level's
// show comes again until its progress code is stored, and an evolution not stored is not shown.
TEST_F(MainLayerGrowthTest, GrowthTheDiskRefusesIsNotShownAsDone) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    seedOnce();
    // Writes the player without showing the room, so the EXP can change under a room that already
    // stands. It also sets the tutorial back to 201 on each call.
    auto storeUser = [this](int exp) {
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(201);
        user->setExp(exp);
        user->setEatTime(static_cast<std::int64_t>(pk::Clock::now()));
        user->setStomach(50);
        saveUser(*user);
    };
    storeUser(expOf(2));
    show(MainLayer::scene(MainLayer::kEntryNormal));
    ASSERT_NE(room(), nullptr);
    storeUser(expOf(3));
    disk.fill();
    runFor(5.1);
    // The show still starts although its code was refused; what must not follow is the story.
    ASSERT_TRUE(room()->isLevelUpSeen());
    EXPECT_EQ(loadUser()->getTutorial(), 201);
    // The touch opens no story while the level's code is not stored.
    runner().tap({320, 700});
    step();
    runFor(1.1);
    EXPECT_EQ(screenName(), "MainLayer");
    // The touch clears the flag even though nothing was stored, and that is what lets a later idle
    // step start the show again.
    EXPECT_FALSE(room()->isLevelUpSeen());
    disk.mend();
    runFor(6);
    EXPECT_TRUE(room()->isLevelUpSeen()) << "the show comes again";
    EXPECT_EQ(loadUser()->getTutorial(), 202);
    ASSERT_NE(touchToTheStory(), nullptr);

    // The evolution's new form refused: no molt, the room is free.
    CareStore::addFriendForm(1);
    // Level 14 with one form stored is a player whose second form is due, the same start as in the
    // timed evolution test.
    storeUser(expOf(14));
    disk.fill();
    show(MainLayer::scene(MainLayer::kEntryEvolution));
    ASSERT_NE(room(), nullptr);
    EXPECT_FALSE(room()->isEvolutionRunning());
    // Still the one form added above: the refused one left no row behind.
    EXPECT_EQ(CareStore::ownedFriendCount(), 1);
    runFor(1);
    EXPECT_EQ(find("205"), nullptr) << "no shed skin";
    EXPECT_TRUE(enabled("63/50"));
    disk.mend();
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(MainLayerGrowthTest, AFirstFriendTheDiskRefusesMovesInOnceStored) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    riseFrom(7);
    // The show has already started with the disk working, so the write refused here is the
    // friend's, made when the touch ends the show.
    disk.fill();
    runner().tap({320, 700});
    step();
    runFor(1.1);
    EXPECT_EQ(screenName(), "MainLayer") << "no story without its friend";
    EXPECT_EQ(CareStore::ownedFriendCount(), 0);
    EXPECT_TRUE(enabled("63/50"));
    disk.mend();
    runFor(6);
    ASSERT_TRUE(room()->isLevelUpSeen()) << "the show comes again";
    // With the disk mended the same touch stores the friend and opens story 13, as a rise from
    // level 7 does on a working disk.
    StoryLayer* story = touchToTheStory();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getStory(), 13);
    EXPECT_EQ(CareStore::ownedFriendCount(), 1);
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(MainLayerGrowthTest, TheEvolutionTextAsksToShareUntilSharedThenTellsTheStory) {
    seedOnce();
    CareStore::addFriendForm(1);
    // Stories 25 and 26 belong to the rise to level 14, so they are unlocked here as the level-up
    // show would have left them before the evolution.
    StoryProgress::unlockUpTo(26);
    enterRoom([](UserModel& u) { u.setExp(expOf(14)); }, MainLayer::kEntryEvolution);
    // The text shows after about 21.7 s, so 22 s reaches it with little to spare; longer beats in
    // the show would need a longer run here.
    runFor(22);
    ASSERT_TRUE(room()->isEvolutionTextWaiting());
    runner().tap({320, 800});
    step();
    ASSERT_TRUE(dialogOpen(300));
    ASSERT_TRUE(answerDialog(300, 0));
    EXPECT_TRUE(room()->isEvolutionTextWaiting()) << "cancelling keeps the text";
    runner().tap({320, 800});
    step();
    ASSERT_TRUE(dialogOpen(300)) << "and the next touch asks again";
    ASSERT_TRUE(answerDialog(300, 1));
    // Once the share is chosen this flag is set, and the same touch that opened dialog 300 twice
    // now leads to the story.
    EXPECT_TRUE(room()->isEvolutionShare());
    runner().tap({320, 800});
    step();
    runFor(0.1);
    ASSERT_EQ(screenName(), "StoryLayer");
}

} // namespace
