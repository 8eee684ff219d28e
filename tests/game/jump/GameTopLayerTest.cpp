/*
 * Drives the top screen of the jump game through a harness that stores a player record, shows the
 * scene, presses buttons by node path and answers dialogs. The tests then read back what is on
 * screen, what the host and audio logs hold, and what was stored. `setPlayer` comes before `show`,
 * so that the screen opens on the record under test. The record's tutorial value decides whether
 * the how-to overlay covers the screen, and the push state holds the buttons back while a dialog
 * is open.
 */
#include "game/jump/GameTopLayer.h"

#include "game/jump/LifeLayer.h"
#include "game/store/SQLiteWrapper.h"
#include "support/FailingDisk.h"
#include "support/JumpScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameTopLayerTest : public pk::test::JumpScreenHarness {
protected:
    GameTopLayer* top() { return screen<GameTopLayer>(); }
    // Searches the whole audio log, so it proves that the music was started at some point, not
    // that it is playing now.
    bool played(const std::string& music) {
        const auto& events = audio().events();
        return std::any_of(events.begin(), events.end(), [&](const pk::AudioEvent& e) {
            return e.kind == pk::AudioEvent::Kind::PlayBackgroundMusic && e.name == music;
        });
    }
};

TEST_F(GameTopLayerTest, TheHowToOverlayHoldsEverythingButOk) {
    setPlayer({.hearts = 3, .tutorial = 100});
    show(GameTopLayer::scene());
    for (const char* path : {"22", "555", "777/777"})
        EXPECT_NE(find(path), nullptr) << path;
    EXPECT_FALSE(enabled("12/13"));
    EXPECT_FALSE(enabled("14/15"));
    EXPECT_FALSE(enabled("5555/444/333"));
    EXPECT_FALSE(enabled("5555/445/446"));
    EXPECT_FALSE(host().bannerShown());
    EXPECT_TRUE(played("jump_bgm.mp3"));
    EXPECT_EQ(host().callCount("sendView"), 1u);

    ASSERT_TRUE(press("777/777"));
    EXPECT_EQ(loadUser()->getTutorial(), 600);
    for (const char* path : {"22", "555", "777"})
        EXPECT_EQ(find(path), nullptr) << path;
    EXPECT_TRUE(enabled("14/15"));

    // It comes back on the next visit, until a game is played.
    show(GameTopLayer::scene());
    EXPECT_NE(find("555"), nullptr);
}

TEST_F(GameTopLayerTest, AfterAGameTheTopIsFree) {
    // A first run leaves the tutorial at 650 and leaving the top takes it to 1000; both are past
    // the 600 at which the overlay still returns.
    for (int tutorial : {650, 1000}) {
        setPlayer({.hearts = 3, .tutorial = tutorial});
        show(GameTopLayer::scene());
        EXPECT_EQ(find("555"), nullptr) << tutorial;
        EXPECT_TRUE(enabled("12/13")) << tutorial;
        EXPECT_TRUE(enabled("14/15")) << tutorial;
        EXPECT_TRUE(enabled("5555/444/333")) << tutorial;
        EXPECT_EQ(enabled("5555/445/446"), tutorial > 649) << tutorial;
        EXPECT_TRUE(host().bannerShown()) << tutorial;
    }
}

TEST_F(GameTopLayerTest, PlayWithoutHeartsSaysNoLifeAndStays) {
    // Ten seconds into a 300-second period no heart falls due, so the count is still 0 when play
    // is pressed.
    setPlayer({.hearts = 0, .periodAgo = 10});
    show(GameTopLayer::scene());
    ASSERT_TRUE(press("14/15"));
    EXPECT_EQ(dialogMessage(GameTopLayer::kDialogNoHeart), "No Life|红心不足的话，是不能玩游戏的哦");
    EXPECT_EQ(top()->getPushState(), GameTopLayer::kPushPlay);
    // Held until the answer: neither button does anything meanwhile.
    ASSERT_TRUE(press("14/15"));
    ASSERT_TRUE(press("12/13"));
    EXPECT_EQ(host().pendingDialogs().size(), 1u);
    ASSERT_TRUE(answerDialog(GameTopLayer::kDialogNoHeart, 0));
    EXPECT_EQ(top()->getPushState(), GameTopLayer::kPushFree);
    EXPECT_FALSE(top()->lifeLayer()->getPushOtherbuttonFlg());
    EXPECT_EQ(screenName(), "GameTopLayer");
}

TEST_F(GameTopLayerTest, PlayWithAHeartOpensTheRanking) {
    setPlayer({.hearts = 1});
    show(GameTopLayer::scene());
    ASSERT_TRUE(press("14/15"));
    step();
    EXPECT_EQ(screenName(), "RankingLayer");
    // The ranking's play button takes the heart, not the top.
    EXPECT_EQ(loadUser()->getHeartCount(), 1);
}

TEST_F(GameTopLayerTest, TheBackButtonsChangesOutliveTheStrip) {
    setPlayer({.hearts = 2, .tutorial = 650, .playCount = 4, .exp = 100});
    show(GameTopLayer::scene());
    // The strip has its own copy of the record from before; it must not write it back.
    runFor(1.0);
    ASSERT_TRUE(press("12/13"));
    EXPECT_TRUE(played("main_bgm.mp3"));
    step(2);
    EXPECT_EQ(screenName(), "MainLayer");
    // Runs on past the leave, so that a late write by the strip would show in the record read
    // next.
    runFor(1.0);
    std::unique_ptr<UserModel> user = loadUser();
    // 100 + 5: the four plays together give the EXP once, and their count goes back to 0.
    EXPECT_EQ(user->getExp(), 105);
    EXPECT_EQ(user->getPlayCount(), 0);
    EXPECT_EQ(user->getTutorial(), 1000);
}

// A leave the disk refuses still goes to the room, which shows the stored EXP; the plays stay
// counted, so the next leave the disk takes gives the EXP, once.
TEST_F(GameTopLayerTest, ALeaveTheDiskRefusesGivesItsExpAtTheNextLeave) {
    pk::test::FailingDisk disk;
    // Closing the store makes the next use open it again with the failing disk already in place.
    SQLiteWrapper::sharedInstance()->close();
    setPlayer({.hearts = 2, .tutorial = 650, .playCount = 4, .exp = 100});
    show(GameTopLayer::scene());
    // Filled after the set-up, so the player record is stored and it is the leave that gets
    // refused.
    disk.fill();
    ASSERT_TRUE(press("12/13"));
    step(2);
    EXPECT_EQ(screenName(), "MainLayer");
    disk.mend();
    std::unique_ptr<UserModel> user = loadUser();
    EXPECT_EQ(user->getExp(), 100);
    EXPECT_EQ(user->getPlayCount(), 4);
    EXPECT_EQ(user->getTutorial(), 650);

    // The first leave pays for the four kept plays, 100 to 105; the second finds a play count of 0
    // and adds nothing.
    for (int exp : {105, 105}) {
        show(GameTopLayer::scene());
        ASSERT_TRUE(press("12/13"));
        step(2);
        EXPECT_EQ(loadUser()->getExp(), exp);
    }
    EXPECT_EQ(loadUser()->getTutorial(), 1000);
    // Closed while `disk` still exists, since it is destroyed when the test returns.
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(GameTopLayerTest, AStripDialogHoldsTheTopsButtons) {
    setPlayer({.hearts = 3, .coin = 0});
    show(GameTopLayer::scene());
    ASSERT_TRUE(press("5555/444/333"));
    EXPECT_EQ(top()->getPushState(), GameTopLayer::kPushStripDialog);
    ASSERT_TRUE(press("12/13"));
    // Gives the press time to change the screen, so that the name check below means something.
    step();
    EXPECT_EQ(screenName(), "GameTopLayer");
    ASSERT_TRUE(answerDialog(LifeLayer::kDialogBuyCoins, 0));
    EXPECT_EQ(top()->getPushState(), GameTopLayer::kPushFree);
}

} // namespace
