/*
 * Runs the care rules against a real temporary database, to show what each CareStore call reads,
 * stores and leaves alone. A test writes the user row, pins or advances the clock, calls CareStore
 * and then loads the row again, so the checks see stored values and not an object in memory. The
 * times of the last meal, bath and cleaning live in the user row and trash positions in their own
 * table, while dirt grade, target and slots live in the CareState a test keeps between calls.
 * Level and friend rows seeded in SetUp decide when a level rises and when a rise is held.
 */
#include "game/care/CareStore.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "game/care/GrowthRules.h"
#include "game/store/FriendModel.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/TrashPositionModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The clock is pinned here, so stored times can be compared exactly and ages are written as kNow
// minus a number of seconds.
constexpr std::int64_t kNow = 1700000000;

// Gives each test its own store with 16 levels, two friends and one user who has finished the
// tutorial. The helpers go through the database every time and keep no record between calls.
class CareStoreTest : public testing::Test {
protected:
    void SetUp() override {
        pk::Clock::pin(kNow);
        pk::Random::reset();
        // Levels 1 to 10 span 10 EXP each, 11 to 15 span 100, the last runs to the EXP limit.
        int level = 0;
        for (int maxExp : {9, 19, 29, 39, 49, 59, 69, 79, 89, 99, 199, 299, 399, 499, 599, 7420}) {
            auto row = LevelModel::create();
            row->setLevel(++level);
            row->setMaxExp(maxExp);
            write(*row);
        }
        // The order counts: with one friend owned the next one is the second row, level 14, and
        // with none owned it is level 8.
        for (int userLevel : {8, 14}) {
            auto row = FriendModel::create();
            row->setUserLevel(userLevel);
            write(*row);
        }
        auto user = UserModel::create();
        // 1000 is the finished tutorial. In the earlier stages dirt and trash may be switched off
        // and one action gives a whole level, so tests that want this set their own value.
        user->setTutorial(1000);
        write(*user);
    }
    // Clock and Random are global to the process; a pinned time or leftover scripted fractions
    // would leak into the next test.
    void TearDown() override {
        pk::Clock::unpin();
        pk::Random::reset();
    }

    static void write(SQLiteAbstractModel& record) {
        SQLiteWrapper::sharedInstance()->insertReplaceModel(record);
    }
    static std::unique_ptr<UserModel> user() { return UserModel::loadPlayer(); }
    // Loads the row, lets the caller alter it and writes the whole record back, so fields not
    // touched keep their stored values. The user row must exist, as the pointer is not checked.
    static void changeUser(const std::function<void(UserModel&)>& change) {
        auto record = user();
        change(*record);
        write(*record);
    }
    static void ownFriends(int count) {
        for (int i = 1; i <= count; ++i) {
            auto row = UserFriendModel::create();
            row->setFriendID(i);
            write(*row);
        }
    }
    // Slot n is stored under ID n + 1. A missing row gives (-1, -1), which can be confused neither
    // with a laid piece (x is at least 40) nor with the (0, 0) left by a sweep.
    static pk::Point storedPosition(int slot) {
        auto row = TrashPositionModel::findFirstByID(slot + 1);
        return row ? pk::Point{row->getX(), row->getY()} : pk::Point{-1.0f, -1.0f};
    }

    // As a member the store is there before SetUp writes to it and lasts until after TearDown.
    pk::test::TempStore m_store;
};

TEST_F(CareStoreTest, StomachStepStoresOnlyWhenAHalfHourHasPassed) {
    const struct {
        int stomach;
        std::int64_t secondsAgo;
        int after;
    } cases[] = {{50, 1799, 50}, {50, 1800, 40}, {100, 5 * 3600 + 59 * 60, 0}, {30, -3600, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondsAgo << " s");
        changeUser([&](UserModel& u) {
            u.setStomach(c.stomach);
            u.setEatTime(kNow - c.secondsAgo);
        });
        const StomachStep step = CareStore::stomachStep();
        EXPECT_EQ(step.stomach, c.after);
        EXPECT_EQ(user()->getStomach(), c.after);
        // An unchanged step must not touch the eat time, or the seconds already passed towards the
        // next half hour would be lost.
        EXPECT_EQ(user()->getEatTime(), step.changed ? kNow : kNow - c.secondsAgo);
    }
}

TEST_F(CareStoreTest, FullStomachRefusesTheMeal) {
    changeUser([](UserModel& u) {
        u.setStomach(70);
        // 100 s, and the 60 s added later, are both well under a half hour, so no decay mixes with
        // the effect of the meal.
        u.setEatTime(kNow - 100);
    });
    MealResult meal = CareStore::feed();
    EXPECT_TRUE(meal.fed);
    EXPECT_EQ(user()->getStomach(), 100);
    EXPECT_EQ(user()->getEatTime(), kNow);

    pk::Clock::advance(60);
    meal = CareStore::feed();
    EXPECT_FALSE(meal.fed);
    EXPECT_EQ(meal.stomach, 100);
    // The refused meal leaves the eat time at the first meal instead of moving it to kNow + 60, so
    // trying to feed a full Grumbo does not delay his hunger.
    EXPECT_EQ(user()->getEatTime(), kNow);
}

TEST_F(CareStoreTest, DirtStepGradesTheRoomStateFromTheBathTime) {
    const struct {
        int minutes;
        int grade;
        bool flies;
        bool disease;
    } cases[] = {{5, 0, false, false}, {6, 1, false, false}, {135, 5, true, false}, {240, 5, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " min");
        changeUser([&](UserModel& u) { u.setBathTime(kNow - c.minutes * 60); });
        CareState state;
        // A leftover grade of 3 shows that the step overwrites the state: after 5 minutes the
        // grade must go down to 0, not stay at the higher value.
        state.dirtGrade = 3;
        const DirtStep step = CareStore::dirtStep(state);
        EXPECT_EQ(state.dirtGrade, c.grade);
        EXPECT_EQ(step.flies, c.flies);
        EXPECT_EQ(step.disease, c.disease);
    }
}

TEST_F(CareStoreTest, SweptPieceComesBackAtANewPlaceAfterTheNextCleaning) {
    changeUser([](UserModel& u) { u.setCleaningTime(kNow - 5 * 60); });
    CareState state;
    // One piece draws two fractions, first x and then y: 40 + 560 * 0.5 = 320 and 200 + 640 * 0.25
    // = 360.
    pk::Random::scriptFractions({0.5f, 0.25f});
    TrashUpdate update = CareStore::trashStep(state);
    ASSERT_EQ(update.added.size(), 1u);
    EXPECT_EQ(update.added[0].slot, 0);
    EXPECT_EQ(update.added[0].position, (pk::Point{320.0f, 360.0f}));
    EXPECT_EQ(update.added[0].picture, "main_trash_1_1.png");
    EXPECT_EQ(storedPosition(0), (pk::Point{320.0f, 360.0f}));

    ASSERT_TRUE(CareStore::sweep(state, 0));
    EXPECT_EQ(state.trashTarget, 0);
    EXPECT_EQ(state.trashCount(), 0);
    // Sweeping keeps the row but clears its position. A stored place is used again when a piece is
    // laid, so without this the next piece would turn up exactly where the old one lay.
    EXPECT_EQ(storedPosition(0), (pk::Point{0.0f, 0.0f}));

    // Before the cleaning is completed the used-up threshold adds nothing.
    pk::Clock::advance(60);
    EXPECT_TRUE(CareStore::trashStep(state).added.empty());

    // Completing the cleaning sets the cleaning time to now, which brings the elapsed minutes back
    // to 0.
    CareStore::careGain(CareAction::Cleaning, state);
    EXPECT_EQ(user()->getCleaningTime(), kNow + 60);
    // This step adds nothing but is needed: seeing 0 minutes is what arms the first threshold
    // again for the piece expected five minutes later.
    EXPECT_TRUE(CareStore::trashStep(state).added.empty());

    pk::Clock::advance(5 * 60);
    pk::Random::scriptFractions({0.1f, 0.2f});
    update = CareStore::trashStep(state);
    ASSERT_EQ(update.added.size(), 1u);
    EXPECT_EQ(update.added[0].position, CareMath::trashPosition(0.1f, 0.2f));
}

// Five hours are 300 minutes and give 9 pieces. Sweeping four lowers the target to 5, and the room
// stays at that until the threshold at 360 minutes sets 15.
TEST_F(CareStoreTest, FourOfNineSweptStayFiveUntilSixHours) {
    changeUser([](UserModel& u) { u.setCleaningTime(kNow - 5 * 3600); });
    CareState state;
    EXPECT_EQ(CareStore::trashStep(state).added.size(), 9u);
    for (int slot : {0, 2, 4, 6}) {
        ASSERT_TRUE(CareStore::sweep(state, slot));
    }
    EXPECT_EQ(state.trashTarget, 5);
    EXPECT_EQ(state.trashCount(), 5);

    pk::Clock::advance(3600 - 60); // 5 h 59 min after the cleaning
    EXPECT_TRUE(CareStore::trashStep(state).added.empty());

    pk::Clock::advance(60);
    const TrashUpdate update = CareStore::trashStep(state);
    EXPECT_EQ(state.trashTarget, 15);
    ASSERT_EQ(update.added.size(), 10u);
    EXPECT_EQ(update.added[0].slot, 0);
    // The four swept slots 0, 2, 4 and 6 come first in the list, so the fifth entry is the first
    // slot never used, 9. Ten new pieces and the five remaining make 15.
    EXPECT_EQ(update.added[4].slot, 9);
    EXPECT_EQ(state.trashCount(), 15);
}

TEST_F(CareStoreTest, ReturningToTheRoomFindsThePiecesWhereTheyLay) {
    changeUser([](UserModel& u) { u.setCleaningTime(kNow - 40 * 60); });
    CareState first;
    pk::Random::scriptFractions({0.1f, 0.2f, 0.3f, 0.4f});
    const TrashUpdate before = CareStore::trashStep(first);
    ASSERT_EQ(before.added.size(), 2u);

    // A new CareState stands for entering the room again: slots and thresholds start afresh, and
    // only the database still knows where the pieces lay. Both are reported as added, at their
    // stored places.
    CareState again;
    pk::Random::scriptFractions({0.9f});
    const TrashUpdate after = CareStore::trashStep(again);
    ASSERT_EQ(after.added.size(), 2u);
    EXPECT_EQ(after.added[0].position, before.added[0].position);
    EXPECT_EQ(after.added[1].position, CareMath::trashPosition(0.3f, 0.4f));
    EXPECT_EQ(pk::Random::pendingUniform(), 1u); // nothing drawn
}

TEST_F(CareStoreTest, TwelveHoursAwayBringTwentyPiecesAndACockroach) {
    // 12 hours and 60 s are 721 minutes, the first minute at which 20 pieces and the cockroach are
    // due.
    changeUser([](UserModel& u) { u.setCleaningTime(kNow - 12 * 3600 - 60); });
    CareState state;
    const TrashUpdate update = CareStore::trashStep(state);
    EXPECT_TRUE(update.step.cockroach);
    ASSERT_EQ(update.added.size(), 20u);
    EXPECT_EQ(update.added[5].picture, "main_trash_6_1.png");
    EXPECT_EQ(update.added[6].picture, "main_trash_1_1.png");
    // No fractions are scripted here, so the places can only be checked against the floor's range
    // and against what was stored for each slot.
    for (const TrashPiece& piece : update.added) {
        EXPECT_GE(piece.position.x, 40.0f);
        EXPECT_LT(piece.position.x, 600.0f);
        EXPECT_GE(piece.position.y, 200.0f);
        EXPECT_LT(piece.position.y, 840.0f);
        EXPECT_EQ(storedPosition(piece.slot), piece.position);
    }
    EXPECT_EQ(TrashPositionModel::findAll().size(), 20u);
}

// The set-up moves the cleaning time back 18000 s, which is 300 minutes, and then gets its 9
// pieces from the ordinary threshold at 180.
TEST_F(CareStoreTest, FirstCleaningSetUpLaysNinePieces) {
    changeUser([](UserModel& u) { u.setTutorial(202); });
    CareState state;
    const std::optional<TrashUpdate> update = CareStore::cleaningTutorialSetUp(state);
    EXPECT_EQ(user()->getCleaningTime(), kNow - 18000);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->added.size(), 9u);
}

TEST_F(CareStoreTest, FirstBathSetUpMakesGrumboSlightlyDirty) {
    changeUser([](UserModel& u) { u.setTutorial(201); });
    CareState state;
    EXPECT_TRUE(CareStore::bathTutorialSetUp(state));
    EXPECT_EQ(state.dirtGrade, 1);
    EXPECT_EQ(user()->getBathTime(), kNow - 600);
    // The bath time is set 600 s back, and 10 minutes is the last minute of grade 1. The ordinary
    // dirt step must come to the same grade, or it would undo the set-up as soon as it runs.
    CareStore::dirtStep(state);
    EXPECT_EQ(state.dirtGrade, 1);
}

// The level comes from the stored EXP: 150 is level 11 and gains the full 10, while 250 is level
// 12 and gains 10 * trust / 100, at least 1.
TEST_F(CareStoreTest, CareGainScalesWithTrustFromLevelTwelve) {
    const struct {
        int exp;
        int trust;
        int after;
    } cases[] = {{150, 9, 160}, {150, 50, 160}, {250, 9, 251}, {250, 50, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "exp " << c.exp << " trust " << c.trust);
        changeUser([&](UserModel& u) {
            u.setExp(c.exp);
            u.setTrust(c.trust);
        });
        CareStore::careGain(CareAction::Meal, CareState{});
        EXPECT_EQ(user()->getExp(), c.after);
    }
}

// When nothing can be written, the results must report the stored state and not the gain that was
// worked out. Otherwise the room would show a level-up that is gone at the next load.
TEST_F(CareStoreTest, CareTheDiskRefusesGivesNothing) {
    for (CareAction action : {CareAction::Meal, CareAction::Bath, CareAction::Cleaning}) {
        SCOPED_TRACE(static_cast<int>(action));
        pk::test::FailingDisk disk;
        SQLiteWrapper::sharedInstance()->close();
        // Nine EXP short of level 10: any gain would raise the level.
        changeUser([](UserModel& u) {
            u.setExp(89);
            u.setBathTime(kNow - 5000);
            u.setCleaningTime(kNow - 5000);
            u.setDidEnterForground(true);
        });
        // The disk is filled only after the user row has been written, since that write has to
        // succeed.
        disk.fill();
        testing::internal::CaptureStdout();
        const CareGain gain = CareStore::careGain(action, CareState{});
        const TrustStep trust = CareStore::trustGain();
        testing::internal::GetCapturedStdout();
        // The disk works again before the checks, so they read the row as it was left by the
        // refused writes.
        disk.mend();
        EXPECT_EQ(gain.exp, 89);
        EXPECT_FALSE(gain.levelRose);
        // The unused flag lets a later meal still earn the trust once writing works again.
        EXPECT_FALSE(trust.consumed);
        EXPECT_EQ(user()->getExp(), 89);
        EXPECT_EQ(user()->getBathTime(), kNow - 5000);
        EXPECT_EQ(user()->getCleaningTime(), kNow - 5000);
        EXPECT_TRUE(user()->getDidEnterForground());
    }
}

// 395 is level 13 and full trust gives 10 EXP, so the gain would reach level 14 at 400. Whether it
// is held depends on the grade in the state passed in. A bath at grade 4 is therefore held as
// well: the grade from before the washing counts.
TEST_F(CareStoreTest, RiseToTheNextFriendLevelWaitsForABath) {
    ownFriends(1); // the next form is catalogue row 2, reached at level 14
    const struct {
        CareAction action;
        int dirtGrade;
        int after;
        bool held;
    } cases[] = {{CareAction::Meal, 2, 395, true},
                 {CareAction::Meal, 0, 400, false},
                 {CareAction::Bath, 4, 395, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dirt " << c.dirtGrade);
        changeUser([](UserModel& u) {
            u.setExp(395);
            u.setTrust(100);
            u.setBathTime(kNow - 7200);
        });
        CareState state;
        state.dirtGrade = c.dirtGrade;
        const CareGain gain = CareStore::careGain(c.action, state);
        EXPECT_EQ(gain.heldBack, c.held);
        EXPECT_EQ(gain.levelRose, !c.held);
        EXPECT_EQ(user()->getExp(), c.after);
        // Only the EXP is held back. The bath itself is still recorded, so the dirt starts again
        // from now.
        EXPECT_EQ(user()->getBathTime(), c.action == CareAction::Bath ? kNow : kNow - 7200);
    }
}

TEST_F(CareStoreTest, FriendLevelIsTheOneAfterTheOwnedForms) {
    changeUser([](UserModel& u) {
        u.setExp(395);
        u.setTrust(100);
    });
    CareState dirty;
    dirty.dirtGrade = 5;
    EXPECT_EQ(CareStore::nextFriendLevel(), 8);
    // With no friend owned the next friend level is 8, which a user at level 13 has long passed.
    // The rise to 14 is then a plain one and goes through even at dirt grade 5.
    EXPECT_FALSE(CareStore::careGain(CareAction::Meal, dirty).heldBack);
    ownFriends(2);
    // Owning both catalogue rows leaves no next friend, and the empty optional means there is no
    // level to wait for.
    EXPECT_FALSE(CareStore::nextFriendLevel().has_value());
}

// The meal at stage 200 fills up to the next level, from 3 to 10 EXP. Gain and stage are stored by
// separate calls, so tutorialOnLevelUp has to run after careGain: it derives 201 from the level 2
// already in the row.
TEST_F(CareStoreTest, FirstMealRaisesTheLevelAndTheShowMovesTheTutorialOn) {
    changeUser([](UserModel& u) {
        u.setTutorial(200);
        u.setExp(3);
    });
    const CareGain gain = CareStore::careGain(CareAction::Meal, CareState{});
    EXPECT_TRUE(gain.levelRose);
    EXPECT_EQ(user()->getExp(), 10);
    EXPECT_EQ(user()->getTutorial(), 200); // the level-up show moves it, not the gain
    EXPECT_EQ(CareStore::tutorialOnLevelUp(), 201);
    EXPECT_EQ(user()->getTutorial(), 201);

    changeUser([](UserModel& u) { u.setTutorial(1000); });
    EXPECT_EQ(CareStore::tutorialOnLevelUp(), 1000);
}

// Coming to the foreground sets the flag and the first trustGain uses it up, so the second meal
// finds it cleared and the trust ends at 45, not 50.
TEST_F(CareStoreTest, OnlyTheFirstMealAfterAReturnAddsTrust) {
    changeUser([](UserModel& u) {
        u.setTrust(40);
        u.setCareTime(kNow - 1000);
    });
    CareStore::updateTrustOnForeground();
    EXPECT_TRUE(user()->getDidEnterForground());

    pk::Clock::advance(30);
    for (int meal = 0; meal < 2; ++meal) {
        CareStore::trustGain();
        CareStore::feed();
        CareStore::careGain(CareAction::Meal, CareState{});
    }
    EXPECT_EQ(user()->getTrust(), 45);
    EXPECT_EQ(user()->getCareTime(), kNow + 30);
    EXPECT_FALSE(user()->getDidEnterForground());
}

TEST_F(CareStoreTest, FullTrustStillUsesUpTheFlag) {
    changeUser([](UserModel& u) {
        u.setTrust(100);
        u.setDidEnterForground(true);
        u.setCareTime(kNow - 1000);
    });
    const TrustStep step = CareStore::trustGain();
    EXPECT_TRUE(step.consumed);
    EXPECT_FALSE(step.gained);
    EXPECT_FALSE(user()->getDidEnterForground());
    // The care time moves only when trust is really gained; using up the flag at full trust leaves
    // it as it was.
    EXPECT_EQ(user()->getCareTime(), kNow - 1000);
}

// EXP 7053 is the last of level 53 and 7054 the first of level 54, where the flag is no longer
// set.
TEST_F(CareStoreTest, ForegroundFlagStopsAfterTheLastContentLevel) {
    // Levels 16 to 53 end at 7000 + level; level 54 runs to the EXP limit.
    auto sixteen = LevelModel::findFirstByID(16);
    // The fixture's level 16 runs to 7420 and would overlap all the levels added below, so it is
    // shortened first.
    sixteen->setMaxExp(7016);
    write(*sixteen);
    for (int level = 17; level <= 54; ++level) {
        auto row = LevelModel::create();
        row->setLevel(level);
        row->setMaxExp(level == 54 ? 7420 : 7000 + level);
        write(*row);
    }
    const struct {
        int exp;
        bool flag;
    } cases[] = {{7053, true}, {7054, false}};
    for (const auto& c : cases) {
        changeUser([&](UserModel& u) {
            u.setExp(c.exp);
            // Cleared before each call, so that a true flag can only come from the call under test
            // and not from the previous row.
            u.setDidEnterForground(false);
        });
        CareStore::updateTrustOnForeground();
        EXPECT_EQ(user()->getDidEnterForground(), c.flag) << "level " << user()->getLevel();
    }
}

TEST_F(CareStoreTest, ForegroundCreatesTheMissingUserRow) {
    // Held as a pointer to the base class because deleteModel takes over the record; row must not
    // be used after the move.
    std::unique_ptr<SQLiteAbstractModel> row = user();
    SQLiteWrapper::sharedInstance()->deleteModel(std::move(row));
    ASSERT_EQ(user(), nullptr);
    CareStore::updateTrustOnForeground();
    auto created = user();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getTutorial(), 100);
    EXPECT_TRUE(created->getDidEnterForground());
}

// Without a user row each call returns a result that says nothing happened, so the room needs no
// check of its own. Unlike the foreground update above, none of them may create the row, which the
// last check confirms.
TEST_F(CareStoreTest, RoomRulesLeaveAMissingUserAlone) {
    std::unique_ptr<SQLiteAbstractModel> row = user();
    SQLiteWrapper::sharedInstance()->deleteModel(std::move(row));
    CareState state;
    EXPECT_FALSE(CareStore::stomachStep().changed);
    EXPECT_FALSE(CareStore::feed().fed);
    EXPECT_FALSE(CareStore::dirtStep(state).rearm);
    EXPECT_TRUE(CareStore::trashStep(state).added.empty());
    EXPECT_FALSE(CareStore::careGain(CareAction::Bath, state).levelRose);
    EXPECT_FALSE(CareStore::trustGain().consumed);
    CareStore::replaceUnsetBathAndCleaningTimes();
    EXPECT_EQ(user(), nullptr);
}

// Both 0 and -1 count as unset. Bath and cleaning times are replaced by one call and the eat time
// by another, so each call must leave the other's fields alone; the care time stays 0 through
// both.
TEST_F(CareStoreTest, UnsetTimesBecomeNowInTheRoomSetUpOrder) {
    changeUser([](UserModel& u) {
        u.setBathTime(0);
        u.setCleaningTime(-1);
        u.setEatTime(0);
        u.setCareTime(0);
    });
    CareStore::replaceUnsetBathAndCleaningTimes();
    EXPECT_EQ(user()->getBathTime(), kNow);
    EXPECT_EQ(user()->getCleaningTime(), kNow);
    EXPECT_EQ(user()->getEatTime(), 0);
    CareStore::replaceUnsetEatTime();
    EXPECT_EQ(user()->getEatTime(), kNow);
    EXPECT_EQ(user()->getCareTime(), 0);

    changeUser([](UserModel& u) { u.setBathTime(kNow - 50); });
    // The clock moves on first, so that wrongly replacing the valid bath time would show up as
    // kNow + 10.
    pk::Clock::advance(10);
    CareStore::replaceUnsetBathAndCleaningTimes();
    EXPECT_EQ(user()->getBathTime(), kNow - 50);
}

// The level is worked out in two places, in LevelTable and in the user's own lookup. The values
// sit on both sides of level limits, such as 199 and 200, and include 7421, one past the last
// level.
TEST_F(CareStoreTest, LevelTableAgreesWithTheStoredLevelLookup) {
    const LevelTable levels = CareStore::levelTable();
    for (int exp : {0, 9, 10, 199, 200, 599, 600, 7420, 7421}) {
        changeUser([&](UserModel& u) { u.setExp(exp); });
        EXPECT_EQ(levels.levelFor(exp), user()->getLevel()) << "exp " << exp;
    }
}

// The room's gauge reads a few rows instead of the whole table: they must answer as the whole
// table does, also when later rows repeat earlier levels (a larger table read first-row-first).
TEST_F(CareStoreTest, LevelRowsAnswerTheGaugeAsTheWholeTableDoes) {
    for (int copy = 1; copy <= 3; ++copy) {
        for (int level = 1; level <= 16; ++level) {
            auto row = LevelModel::create();
            // Explicit IDs from 101 up keep the copies from replacing the seeded rows. Their
            // limits differ by copy, so level 10 has 99, 51, 52 and 53, and picking the wrong row
            // changes the answer.
            row->setID(100 * copy + level);
            row->setLevel(level);
            row->setMaxExp(5 * level + copy);
            write(*row);
        }
    }
    // Read after the copies are written, so that both tables come from the same rows.
    const LevelTable whole = CareStore::levelTable();
    for (int exp : {0, 9, 10, 55, 199, 200, 599, 600, 7420, 7421}) {
        // The level need not fit the EXP, and 0 and 17 do not exist at all: the two tables have to
        // agree on missing levels as well.
        for (int level : {0, 1, 2, 10, 15, 16, 17}) {
            const LevelTable rows = CareStore::levelRows(exp, {level, level + 1});
            EXPECT_EQ(rows.levelFor(exp), whole.levelFor(exp)) << "exp " << exp;
            // levelRows is asked only for two levels, yet it must also cover the one the EXP falls
            // in, because levelFor and the gauge depend on it.
            for (int asked : {level, level + 1, whole.levelFor(exp)}) {
                EXPECT_EQ(rows.maxExp(asked), whole.maxExp(asked)) << "exp " << exp << ", level " << asked;
            }
            const ExpGauge a = GrowthRules::expGauge(level, exp, rows);
            const ExpGauge b = GrowthRules::expGauge(level, exp, whole);
            EXPECT_EQ(a.remaining, b.remaining) << "exp " << exp << ", level " << level;
            EXPECT_EQ(a.span, b.span) << "exp " << exp << ", level " << level;
            // Exact comparison of the fraction is intended: equal limits put through the same
            // formula must give the same value.
            EXPECT_EQ(a.fraction, b.fraction) << "exp " << exp << ", level " << level;
        }
    }
}

} // namespace
