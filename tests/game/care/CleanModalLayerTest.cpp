/*
 * Plays the care room's cleaning and bathing through simulated touches, then checks the nodes on
 * screen, the sound log and the stored user row. A test sets up the user row while entering the
 * room, moving the bath or cleaning time back where it needs dirt or trash, then presses the clean
 * button and picks the bath or the broom from the menu. Sweeping follows strokes along trash rows
 * stored beforehand, while a bath counts touches on Grumbo. Two tests also make the disk refuse
 * writes partway and expect neither the show nor the reward.
 */
#include "game/care/CleanModalLayer.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/base/Clock.h"
#include "game/care/CareShowHarness.h"
#include "game/care/CareTags.h"
#include "game/care/MainLayer.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/TrashPositionModel.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kCleanButton = "63/52";
// Both menu items are reached through node 120, so the tests take a missing "120" to mean that the
// menu is closed.
constexpr const char* kBath = "120/1000/2000/59";
constexpr const char* kBroom = "120/1000/2000/60";
constexpr int kMinute = 60;

class CleanModalLayerTest : public pk::test::CareShowHarness {
protected:
    // A player past the tutorial at level 5, where every care action gives 10 EXP.
    void enterFreeRoom(const std::function<void(UserModel&)>& change) {
        // Both times start at the present, which means a clean Grumbo and a floor without trash.
        // The test's own change runs last and so overrides any of these values, for example a
        // cleaning time 61 minutes back or a tutorial step of 251.
        enterRoom([&](UserModel& u) {
            u.setTutorial(1000);
            u.setExp(expOf(5));
            u.setBathTime(static_cast<std::int64_t>(pk::Clock::now()));
            u.setCleaningTime(static_cast<std::int64_t>(pk::Clock::now()));
            change(u);
        });
    }
    // Trash slot i lies at (kFirstX + i × kGap, kRowY), so one stroke along the row sweeps it.
    static constexpr float kFirstX = 60, kGap = 28, kRowY = 500;
    // Must run before the room is entered, so that the trash the room lays out finds these
    // positions. All 20 slots are stored however many pieces the cleaning time brings, and the row
    // ID is the slot plus one, since slots count from 0.
    void placeTrashInARow() {
        seedOnce();
        for (int slot = 0; slot < 20; ++slot) {
            std::unique_ptr<TrashPositionModel> row = TrashPositionModel::create();
            row->setID(slot + 1);
            row->setPosition({kFirstX + slot * kGap, kRowY});
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
        }
    }
    // The drag includes lifting the finger, so a stroke that leaves no trash also completes the
    // cleaning. The extra step gives the room a frame to act on it before the test looks.
    void stroke(float fromX, float toX, float y) {
        runner().drag({fromX, y}, {toX, y}, 0.5);
        step();
    }
    // Counts the sound's play events in the log so far. Each comparison adds 1 or 0, and other
    // kinds of event with the same name are left out.
    int souji() {
        int plays = 0;
        for (const pk::AudioEvent& event : audio().events()) {
            plays += event.name == "souji.mp3" && event.kind == pk::AudioEvent::Kind::PlayEffect;
        }
        return plays;
    }
    int ofuro() {
        int plays = 0;
        for (const pk::AudioEvent& event : audio().events()) {
            plays += event.name == "ofuro.mp3" && event.kind == pk::AudioEvent::Kind::PlayEffect;
        }
        return plays;
    }
};

TEST_F(CleanModalLayerTest, TheFirstBathOpensTheMenuWithTheBroomLockedAndTheArrowOnTheBath) {
    enterRoom([](UserModel& u) {
        u.setTutorial(201);
        u.setExp(expOf(2));
    });
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_NE(find(kBath), nullptr);
    EXPECT_TRUE(enabled(kBath));
    EXPECT_FALSE(enabled(kBroom));
    const pk::Point bath = pk::HeadlessRunner::worldCenter(find(kBath));
    EXPECT_NEAR(find("104")->getPositionX(), bath.x, 1) << "the arrow stands over the bath";
    EXPECT_GT(find("104")->getPositionY(), bath.y);

    // The menu's two states are told apart by where arrow 104 stands: over the bath while the menu
    // is open, over the clean button once it is closed.
    ASSERT_TRUE(press(kCleanButton));
    EXPECT_EQ(find("120"), nullptr) << "a second press closes the menu";
    const pk::Point clean = pk::HeadlessRunner::worldCenter(find(kCleanButton));
    EXPECT_NEAR(find("104")->getPositionX(), clean.x, 1) << "and the arrow goes back to the clean button";
}

TEST_F(CleanModalLayerTest, TheFirstCleaningLocksTheBath) {
    enterRoom([](UserModel& u) {
        u.setTutorial(202);
        u.setExp(expOf(3));
    });
    ASSERT_TRUE(press(kCleanButton));
    EXPECT_FALSE(enabled(kBath));
    EXPECT_TRUE(enabled(kBroom));
    EXPECT_EQ(room()->getTrashCount(), 9) << "five hours of trash for the first cleaning";
}

TEST_F(CleanModalLayerTest, TheBroomInACleanRoomSaysSoAndSweepsNothing) {
    // With no change made, the cleaning time is the present, so there is nothing to sweep and
    // choosing the broom must end in the alert instead of broom mode.
    enterFreeRoom([](UserModel&) {});
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBroom));
    EXPECT_EQ(find("120"), nullptr);
    EXPECT_EQ(alert(), "屋子变得干干净净了！");
    EXPECT_FALSE(room()->isBroomMode());
}

TEST_F(CleanModalLayerTest, HalfASweepKeepsTheBroomAndTheRestCompletesTheCleaning) {
    placeTrashInARow();
    enterFreeRoom(
        [](UserModel& u) { u.setCleaningTime(static_cast<std::int64_t>(pk::Clock::now() - 61 * kMinute)); });
    // 61 minutes without cleaning bring 6 pieces, which take slots 0 to 5 of the row, at x = 60,
    // 88, 116, 144, 172 and 200.
    ASSERT_EQ(room()->getTrashCount(), 6);
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBroom));
    ASSERT_TRUE(room()->isBroomMode());

    // Pieces 0 to 2: their boxes start at their positions and reach 76 points right and up.
    stroke(kFirstX + 5, kFirstX + 2 * kGap + 5, kRowY + 10);
    EXPECT_EQ(room()->getTrashCount(), 3);
    EXPECT_EQ(room()->careState().trashTarget, 3);
    EXPECT_TRUE(room()->isBroomMode()) << "lifting the finger keeps the broom";
    EXPECT_EQ(find("456"), nullptr) << "the broom is put away until the next touch";
    // The stroke lasts 0.5 s, long enough for one sound at its start and another 0.4 s later.
    EXPECT_GE(souji(), 2) << "the broom's sound every 0.4 s";

    // Under the finger but left of and below piece 3's own position: not swept.
    const float x3 = kFirstX + 3 * kGap;
    runner().drag({x3 - 10, kRowY - 10}, {x3 - 2, kRowY - 2}, 0.2);
    step();
    EXPECT_EQ(room()->getTrashCount(), 3);

    // Read after the first half and before the second, so the 10 EXP checked below must come from
    // completing the cleaning.
    const int expBefore = loadUser()->getExp();
    // Runs from x = 149 to 205 and so crosses the last three pieces, at 144, 172 and 200.
    stroke(x3 + 5, kFirstX + 5 * kGap + 5, kRowY + 10);
    EXPECT_EQ(room()->getTrashCount(), 0);
    EXPECT_FALSE(room()->isBroomMode());
    EXPECT_EQ(loadUser()->getCleaningTime(), pk::Clock::now());
    EXPECT_EQ(loadUser()->getExp(), expBefore + 10);
    // Slot 0 is stored under ID 1. Its x was 60 before the sweep, so 0 shows that the old place
    // was cleared in the store too.
    std::unique_ptr<TrashPositionModel> swept = TrashPositionModel::findFirstByID(1);
    EXPECT_EQ(swept->getX(), 0) << "a swept slot gets a new place next time";
}

// The clean menu may be opened again while the broom is out; the cleaning that raises the level
// closes it, so its broom cannot start a second tutorial cleaning over the level-up show.
TEST_F(CleanModalLayerTest, ACleaningThatRaisesTheLevelClosesTheMenuOpenedWhileSweeping) {
    placeTrashInARow();
    enterRoom([](UserModel& u) {
        u.setTutorial(202);
        u.setExp(expOf(3));
    });
    ASSERT_EQ(room()->getTrashCount(), 9);
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBroom));
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_NE(find(kBroom), nullptr) << "the menu is open again, the broom still chosen";
    // Runs from x = 65 to 289, past piece 8 at 60 + 8 × 28 = 284, so this one stroke takes all
    // nine pieces and completes the cleaning while the menu is open.
    stroke(kFirstX + 5, kFirstX + 8 * kGap + 5, kRowY + 10);
    ASSERT_EQ(level(), 4);
    EXPECT_EQ(find("120"), nullptr) << "the menu went with the buttons";
    runFor(6);
    ASSERT_TRUE(room()->isLevelUpSeen());
    EXPECT_EQ(loadUser()->getTutorial(), 250) << "the level-up show sets the next step";
}

// Sweeps the disk refuses leave their pieces on the floor; a cleaning the disk refuses shows no
// sparkle or thanks, gives nothing and leaves the cockroach; the broom works again once it can.
TEST_F(CleanModalLayerTest, SweepsAndACleaningTheDiskRefusesAreNotShown) {
    pk::test::FailingDisk disk;
    // Closed once the failing disk is in place, so that the store is opened anew with it when the
    // trash rows are written. The close at the end of the test comes while the disk object still
    // exists.
    SQLiteWrapper::sharedInstance()->close();
    placeTrashInARow();
    enterFreeRoom(
        [](UserModel& u) { u.setCleaningTime(static_cast<time_t>(pk::Clock::now() - 721 * kMinute)); });
    ASSERT_EQ(room()->getTrashCount(), 20);
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBroom));

    // The room and its trash rows are stored by now, so the refused writes are those of the sweep.
    // Reading still works on the full disk, as the position checks below rely on.
    disk.fill();
    stroke(kFirstX + 5, kFirstX + 2 * kGap + 5, kRowY + 10);
    EXPECT_EQ(room()->getTrashCount(), 20);
    EXPECT_EQ(room()->careState().trashTarget, 20);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_NE(find(std::to_string(asInt(RoomTag::TrashBase) + slot)), nullptr) << slot;
        EXPECT_EQ(TrashPositionModel::findFirstByID(slot + 1)->getX(), kFirstX + slot * kGap);
    }

    disk.mend();
    const std::unique_ptr<UserModel> before = loadUser();
    // The touch is sent by hand because a drag would also lift the finger. Here all 20 sweeps are
    // stored while the disk works, and the disk fills before the lift, so the refused write is
    // that of the cleaning itself.
    runner().touchBegan({kFirstX + 5, kRowY + 10});
    for (int slot = 0; slot < 20; ++slot) {
        runner().touchMoved({kFirstX + slot * kGap + 5, kRowY + 10});
        step();
    }
    ASSERT_EQ(room()->getTrashCount(), 0);
    disk.fill();
    runner().touchEnded({kFirstX + 19 * kGap + 5, kRowY + 10});
    step();
    // Broom mode ends although the cleaning was refused, so the player is not left holding a broom
    // over an empty floor.
    EXPECT_FALSE(room()->isBroomMode());
    EXPECT_EQ(find("114"), nullptr) << "no sparkle";
    // A stored cleaning reaches Grumbo's thanks, action 13, after 3 s, as the next test shows, so
    // by now it would have begun.
    runFor(3.0);
    EXPECT_EQ(find("3"), nullptr) << "no clean text";
    EXPECT_NE(room()->getSpeak()->getActionNum(), 13) << "no thanks";
    EXPECT_NE(find("123"), nullptr) << "the cockroach stays";
    EXPECT_EQ(loadUser()->getExp(), before->getExp());
    EXPECT_EQ(loadUser()->getCleaningTime(), before->getCleaningTime());
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(CleanModalLayerTest, ACompletedCleaningShowsTheSparkleTheTextAndTheThanksAndTakesTheCockroach) {
    placeTrashInARow();
    // 721 minutes is one minute past twelve hours, enough for both the full 20 pieces and the
    // cockroach.
    enterFreeRoom(
        [](UserModel& u) { u.setCleaningTime(static_cast<std::int64_t>(pk::Clock::now() - 721 * kMinute)); });
    ASSERT_EQ(room()->getTrashCount(), 20);
    ASSERT_NE(find("123"), nullptr) << "twelve hours bring the cockroach";
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBroom));
    runner().drag({kFirstX + 5, kRowY + 10}, {kFirstX + 19 * kGap + 5, kRowY + 10}, 1.0);
    step();
    ASSERT_EQ(room()->getTrashCount(), 0);
    EXPECT_EQ(find("123"), nullptr);
    EXPECT_NE(find("114"), nullptr) << "the sparkle";
    // The show is checked at 1.5 s and again at 3 s: first the text has replaced the sparkle, then
    // the text is gone and the thanks have begun.
    runFor(1.5);
    EXPECT_EQ(find("114"), nullptr);
    EXPECT_NE(find("3"), nullptr) << "the clean text";
    runFor(1.5);
    EXPECT_EQ(find("3"), nullptr);
    EXPECT_EQ(room()->getSpeak()->getActionNum(), 13) << "非常感谢。";
}

TEST_F(CleanModalLayerTest, ABathOfACleanGrumboIsRefusedAtAnyProgress) {
    for (int tutorial : {1000, 251}) {
        SCOPED_TRACE(tutorial);
        // The bath time stays at the present, so Grumbo is clean in both rounds. The change
        // replaces the tutorial step of 1000, which lets the refusal be tried at 251 as well.
        enterFreeRoom([&](UserModel& u) { u.setTutorial(tutorial); });
        ASSERT_TRUE(press(kCleanButton));
        ASSERT_TRUE(press(kBath));
        runFor(0.6);
        EXPECT_EQ(alert(), "大叔变得干干净净的了。");
        EXPECT_FALSE(room()->isBathing());
        EXPECT_TRUE(enabled("63/50")) << "nothing is locked";
    }
}

TEST_F(CleanModalLayerTest, ElevenScrubsChangeThePicturesAndTheTwelfthTouchEndsTheBath) {
    enterFreeRoom(
        [](UserModel& u) { u.setBathTime(static_cast<std::int64_t>(pk::Clock::now() - 240 * kMinute)); });
    runFor(1.1);
    ASSERT_NE(find("100/1"), nullptr) << "the flies";
    ASSERT_NE(find("100/2"), nullptr) << "the disease marker";
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBath));
    runFor(0.6);
    ASSERT_TRUE(room()->isBathing());
    EXPECT_EQ(alert(), "让大叔干干净净的洗个澡吧！");

    // The picture expected after each scrub, at index scrub - 1: scrubs 1 to 4 show the first
    // sheet, 5 to 9 the second, and 10 and 11 the third.
    const char* const sheets[] = {"gr_bath_hg5",  "gr_bath_hg5",  "gr_bath_hg5",  "gr_bath_hg5",
                                  "gr_bath_last", "gr_bath_last", "gr_bath_last", "gr_bath_last",
                                  "gr_bath_last", "gr_bath_hg0",  "gr_bath_hg0"};
    const int expBefore = loadUser()->getExp();
    for (int scrub = 1; scrub <= 11; ++scrub) {
        SCOPED_TRACE(scrub);
        touchGrumbo();
        EXPECT_EQ(room()->getScrubCount(), scrub);
        EXPECT_EQ(room()->getGrumboSheet(), sheets[scrub - 1]);
        EXPECT_EQ(find("111/1"), nullptr);
        EXPECT_EQ(find("111/2"), nullptr);
        // A pause of 0.3 s separates the scrubs and stays well under the second of rest that
        // brings the reminder.
        runFor(0.3);
    }
    EXPECT_EQ(ofuro(), 11);
    EXPECT_TRUE(room()->isBathing());
    // The twelfth touch is not counted as a scrub but finishes the bath: the count returns to 0,
    // the bath time becomes the present and the EXP is given.
    touchGrumbo();
    EXPECT_FALSE(room()->isBathing());
    EXPECT_EQ(room()->getScrubCount(), 0);
    EXPECT_EQ(loadUser()->getBathTime(), pk::Clock::now());
    EXPECT_EQ(loadUser()->getExp(), expBefore + 10);
    EXPECT_EQ(room()->careState().dirtGrade, 0);
}

// A bath the disk refuses ends without its show or EXP, and Grumbo stays as dirty as stored.
TEST_F(CleanModalLayerTest, ABathTheDiskRefusesIsNotShownAndLeavesTheDirt) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    enterFreeRoom([](UserModel& u) { u.setBathTime(static_cast<time_t>(pk::Clock::now() - 240 * kMinute)); });
    runFor(1.1);
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBath));
    runFor(0.6);
    for (int scrub = 1; scrub <= 11; ++scrub) {
        touchGrumbo();
        runFor(0.3);
    }
    // Without this the later check that the flies are back would prove nothing, since they might
    // not have left at all.
    ASSERT_EQ(find("100/1"), nullptr) << "the scrubs took the flies";
    const std::unique_ptr<UserModel> before = loadUser();
    // Filled after the eleventh scrub, so the refusal meets the touch that ends the bath and
    // stores it.
    disk.fill();
    touchGrumbo();
    EXPECT_FALSE(room()->isBathing());
    EXPECT_EQ(room()->getScrubCount(), 0);
    runFor(0.1);
    EXPECT_EQ(find("3"), nullptr) << "no clean text";
    runFor(3.0);
    EXPECT_NE(room()->getSpeak()->getActionNum(), 13) << "no thanks";
    EXPECT_EQ(loadUser()->getExp(), before->getExp());
    EXPECT_EQ(loadUser()->getBathTime(), before->getBathTime());
    EXPECT_NE(room()->careState().dirtGrade, 0);
    ASSERT_NE(room()->getFlies(), nullptr) << "the flies are back";
    // Being in the room again is not enough: the flies and the marker must hang on the sprite
    // Grumbo has now, or they would not move with him.
    EXPECT_EQ(room()->getFlies()->getParent(), room()->getGrumboSprite());
    ASSERT_NE(room()->getDiseaseBow(), nullptr) << "the disease marker is back";
    EXPECT_EQ(room()->getDiseaseBow()->getParent(), room()->getGrumboSprite());
    EXPECT_TRUE(enabled("63/50")) << "nothing is locked";
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(CleanModalLayerTest, ScrubbingStopsForASecondBringsTheReminder) {
    enterFreeRoom(
        [](UserModel& u) { u.setBathTime(static_cast<std::int64_t>(pk::Clock::now() - 30 * kMinute)); });
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBath));
    runFor(0.6);
    touchGrumbo();
    EXPECT_TRUE(alert().empty()) << "the scrub closed the bath's alert";
    // Just over the second of rest after which the reminder is due. The alert was empty before, so
    // the text that appears belongs to the reminder.
    runFor(1.05);
    EXPECT_EQ(alert(), "大叔要洗得干干净净的才行！");
}

TEST_F(CleanModalLayerTest, TheBathsSpongeBobsOverGrumboFollowsTheFingerAndGoesWithTheBath) {
    enterFreeRoom(
        [](UserModel& u) { u.setBathTime(static_cast<std::int64_t>(pk::Clock::now() - 30 * kMinute)); });
    const std::string sponge = std::to_string(asInt(RoomTag::Sponge));
    EXPECT_EQ(find(sponge), nullptr);
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBath));
    runFor(0.6);
    ASSERT_NE(find(sponge), nullptr) << "a hint to rub him, before the first scrub";
    EXPECT_TRUE(room()->getGrumboSprite()->boundingBox().containsPoint(find(sponge)->getPosition()));

    const pk::Point grumbo = pk::HeadlessRunner::worldCenter(room()->getGrumboSprite());
    const pk::Point finger{grumbo.x + 30, grumbo.y - 40};
    // The finger lands 200 points left of Grumbo's centre and then slides onto him, so the sponge
    // must follow the movement and not just the first contact.
    runner().touchBegan({grumbo.x - 200, grumbo.y});
    runner().touchMoved(finger);
    step();
    EXPECT_EQ(find(sponge)->getPosition(), finger) << "under the finger";
    // The finger rests for half a second, in which a sponge that still bobbed would have left its
    // point.
    runFor(0.5);
    EXPECT_EQ(find(sponge)->getPosition(), finger) << "it bobs no more once taken";
    runner().touchEnded(finger);
    step();

    // Loops on the bath's state instead of a fixed number, since the slide above may already have
    // counted as a scrub.
    while (room()->isBathing()) {
        touchGrumbo();
        runFor(0.3);
    }
    EXPECT_EQ(find(sponge), nullptr);
}

TEST_F(CleanModalLayerTest, EveryButtonDuringABathSaysGrumboIsBathing) {
    enterFreeRoom(
        [](UserModel& u) { u.setBathTime(static_cast<std::int64_t>(pk::Clock::now() - 30 * kMinute)); });
    ASSERT_TRUE(press(kCleanButton));
    ASSERT_TRUE(press(kBath));
    runFor(0.6);
    for (const char* button : {"63/50", "63/52", "63/53", "63/54", "56/55", "58/57", "65/64"}) {
        SCOPED_TRACE(button);
        // A scrub closes the alert of the button before, so the text read next comes from this
        // press. Seven touches also stay below the twelve that would end the bath.
        touchGrumbo();
        ASSERT_TRUE(press(button));
        EXPECT_EQ(alert(), "大叔正在洗澡呢！");
        EXPECT_FALSE(room()->isBusy());
    }
    EXPECT_TRUE(host().pendingDialogs().empty());
    EXPECT_TRUE(room()->isBathing());
}

} // namespace
