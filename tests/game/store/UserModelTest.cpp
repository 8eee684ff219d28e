/*
 * Exercises the player record and its level table against a real SQLite file. Each test gets its
 * own fixture object, whose temporary store must exist before the shared wrapper is used. Records
 * are written through that wrapper, then read back through the record's own finders or, to see
 * what the file really holds, with a raw query on the store's path. The tests rely on starting
 * from an empty store: a first write has to land on row 1.
 */
#include "game/store/UserModel.h"
#include "engine/base/Clock.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "support/RawSqlite.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using pk::test::rawText;

class UserModelTest : public testing::Test {
protected:
    // The pin is set through a static call and so outlives the test that made it. TearDown also
    // runs after a failed assertion, which keeps a fixed time from leaking into later tests.
    void TearDown() override { pk::Clock::unpin(); }
    pk::test::TempStore m_store;
};

TEST_F(UserModelTest, FreshRecordHasTheDefaults) {
    // Pinned before the record is created, because the time fields take the current time at
    // creation. With a running clock the exact comparison below could be a second off.
    pk::Clock::pin(1'700'000'000);
    auto user = UserModel::create();
    // The same 32 as the columns in the CREATE TABLE statement of the next test. The checks in
    // this test touch each of those fields, so a new field needs a default here and a column
    // there.
    EXPECT_EQ(user->getNumberOfFields(), 32);
    // Zero marks a record that has not been stored yet; the first write replaces it with the row
    // number.
    EXPECT_EQ(user->getID(), 0);
    EXPECT_EQ(user->getTutorial(), 100);
    EXPECT_TRUE(user->getSoundStatus());
    EXPECT_EQ(user->getUserID(), nullptr);
    EXPECT_EQ(user->getUserName(), nullptr);
    EXPECT_EQ(user->getResourcesVersion(), nullptr);
    const std::int64_t times[] = {
        user->getBathTime(),      user->getCleaningTime(), user->getEatTime(),
        user->getCareTime(),      user->getSentDate(),     user->getLastPlayTime(),
        user->getLastLoginDate(), user->getSeedTime(),     user->getResourcesModDate()};
    for (std::int64_t t : times) {
        EXPECT_EQ(t, 1'700'000'000);
    }
    const int zeros[] = {user->getExp(),        user->getCoin(),       user->getStomach(),
                         user->getPhysical(),   user->getTrust(),      user->getNowStage(),
                         user->getStoryID(),    user->getHighScore(),  user->getPlayCount(),
                         user->getHeartCount(), user->getLoginInRow(), user->getTotalLoginNum(),
                         user->getPlantID()};
    for (int v : zeros) {
        EXPECT_EQ(v, 0);
    }
    EXPECT_FALSE(user->getTrustMinusTrashFlg() || user->getGMozaicFlg() || user->getPlantSeedFlg() ||
                 user->getDidEnterForground());
}

TEST_F(UserModelTest, TablesAreCreatedWithTheirExactStatements) {
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    // One record of each type is written first, so that both tables exist when sqlite_master is
    // queried.
    db->insertReplaceModel(*UserModel::create());
    db->insertReplaceModel(*LevelModel::create());
    // SQLite keeps the text of the CREATE statement, so a renamed, reordered or retyped column
    // fails here. Flags are TEXT columns, while times are INTEGER.
    EXPECT_EQ(
        rawText(m_store.path(), "SELECT sql FROM sqlite_master WHERE name = 'UserModel'"),
        "CREATE TABLE UserModel(ID INTEGER PRIMARY KEY, userID TEXT, userName TEXT, exp INTEGER, coin "
        "INTEGER, stomach INTEGER, physical INTEGER, trust INTEGER, trustMinusTrashFlg TEXT, bathTime "
        "INTEGER, cleaningTime INTEGER, eatTime INTEGER, careTime INTEGER, nowStage INTEGER, tutorial "
        "INTEGER, storyID INTEGER, gMozaicFlg TEXT, soundStatus TEXT, highScore INTEGER, playCount INTEGER, "
        "sentDate INTEGER, heartCount INTEGER, lastPlayTime INTEGER, loginInRow INTEGER, lastLoginDate "
        "INTEGER, totalLoginNum INTEGER, plantID INTEGER, plantSeedFlg TEXT, seedTime INTEGER, "
        "didEnterForground TEXT, resourcesVersion TEXT, resourcesModDate INTEGER)");
    EXPECT_EQ(rawText(m_store.path(), "SELECT sql FROM sqlite_master WHERE name = 'LevelModel'"),
              "CREATE TABLE LevelModel(ID INTEGER PRIMARY KEY, level INTEGER, maxExp INTEGER)");
}

TEST_F(UserModelTest, FirstWriteIsRowOneAndEveryFieldComesBack) {
    // Looking up a row in an empty store gives a null pointer rather than a default record.
    EXPECT_FALSE(UserModel::findFirstByID(1));
    auto user = UserModel::create();
    // Starts at 1 because field 0 is the ID, which the write fills in. Values are derived from the
    // index, so two number or text fields that trade places are noticed: field 3 as a number holds
    // 1003, field 4 holds 1004.
    for (int k = 1; k < user->getNumberOfFields(); ++k) {
        const std::string& tag = user->fieldProperty(k, SQLiteAbstractModel::kVarType);
        if (tag == "bool") {
            user->setFieldValue(k, k % 2 ? "1" : "0");
        } else if (tag == "char") {
            user->setFieldValue(k, "text " + std::to_string(k));
        } else {
            user->setFieldValue(k, std::to_string(1000 + k));
        }
    }
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    // The write stores the new row number in the record itself, which is why the record is passed
    // without const and why writing it again replaces the row.
    EXPECT_EQ(user->getID(), 1);
    auto back = UserModel::findFirstByID(1);
    ASSERT_TRUE(back);
    // Compares the whole field tables, ID included, so no field needs a check of its own.
    EXPECT_EQ(back->fieldTable(), user->fieldTable());
}

TEST_F(UserModelTest, AwkwardNamesRoundTripUnchanged) {
    // Quotes and the SQL fragment would end a string literal pasted into a statement, percent
    // signs would be eaten by a printf-style formatter, and the last ones test trailing blanks and
    // characters of three and four UTF-8 bytes.
    const char* names[] = {
        "O'Brien",         "say \"hi\"", "100%d %s %n", "格鲁姆波", "'); DROP TABLE UserModel; --",
        "trailing space ", "😀 emoji"};
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    auto user = UserModel::create();
    for (const char* name : names) {
        user->setUserName(name);
        // The same object is written on each pass. The first write gives it an ID and the later
        // ones replace that row, so seven names leave the single row counted at the end.
        db->insertReplaceModel(*user);
        auto back = UserModel::loadPlayer();
        ASSERT_TRUE(back) << name;
        EXPECT_STREQ(back->getUserName(), name);
    }
    EXPECT_EQ(UserModel::findAll().size(), 1u);
}

TEST_F(UserModelTest, LevelIsTheFirstRowWhoseMaxExpCoversExp) {
    auto user = UserModel::create();
    EXPECT_EQ(user->getLevel(), 1); // no level table yet
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    // Gives level 1 up to 0 exp, level 2 up to 10, level 3 up to 30 and level 4 up to 60.
    const int maxExps[] = {0, 10, 30, 60};
    for (int i = 0; i < 4; ++i) {
        auto row = LevelModel::create();
        row->setLevel(i + 1);
        row->setMaxExp(maxExps[i]);
        db->insertReplaceModel(*row);
    }
    // The limit is inclusive: 10 still fits the row with maxExp 10 and gives level 2, while 11
    // moves on to the row with 30 and gives level 3. No row covers 61, so the level falls back to
    // 1, as it does without a table.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 2},  {10, 2}, {11, 3},
                                         {30, 3}, {59, 4}, {60, 4}, {61, 1}};
    for (auto [exp, level] : cases) {
        user->setExp(exp);
        EXPECT_EQ(user->getLevel(), level) << "exp " << exp;
    }
}

TEST_F(UserModelTest, ShowTablePrintsHeadersEveryTenRows) {
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    // Eleven is the smallest count that puts a row after the second header.
    for (int i = 0; i < 11; ++i) {
        db->insertReplaceModel(*UserModel::create());
    }
    testing::internal::CaptureStdout();
    UserModel::showTable();
    std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(out.rfind("\nUserModel\nID------, userID--------------, userName------------, exp-----, ", 0),
              0u)
        << out.substr(0, 200);
    std::size_t headers = 0;
    for (std::size_t at = out.find("\nID------"); at != std::string::npos;
         at = out.find("\nID------", at + 1)) {
        ++headers;
    }
    EXPECT_EQ(headers, 3u); // before rows 0 and 10, and once at the end
    // The ID is right-aligned to the eight characters of its header, so 11 has six blanks before
    // it.
    EXPECT_NE(out.find("\n      11, "), std::string::npos);
}

// A game database written on x86-64 (checked in: a seeded store with times past 2038, a
// Chinese name and a large coin count) reads the same on every processor.
TEST_F(UserModelTest, ADatabaseWrittenOnX86_64ReadsTheSameEverywhere) {
    // Has to come before anything opens the store: copy_file throws if the target already exists,
    // and loadPlayer must find the copied file.
    std::filesystem::copy_file(PEBBLEKIN_SOURCE_DIR "/tests/game/store/fixtures/written_on_x86_64.db",
                               m_store.path());
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getCoin(), 123456789);
    EXPECT_EQ(user->getExp(), 7420);
    EXPECT_EQ(user->getStomach(), 60);
    EXPECT_EQ(user->getHeartCount(), 3);
    ASSERT_NE(user->getUserName(), nullptr);
    EXPECT_STREQ(user->getUserName(), "\u5c0f\u5409");
    EXPECT_TRUE(user->getTrustMinusTrashFlg());
    // Too large for a signed 32-bit integer, whose limit is 2147483647. The two 4'378'659'xxx
    // values below also exceed 4294967295, so a cut to unsigned 32 bits would show as well.
    EXPECT_EQ(user->getEatTime(), 2'218'918'400);
    EXPECT_EQ(user->getCareTime(), 2'218'918'100);
    EXPECT_EQ(user->getLastLoginDate(), 4'378'659'200);
    EXPECT_EQ(user->getSeedTime(), 4'378'659'100);
    EXPECT_EQ(rawText(m_store.path(), "SELECT count(*) FROM FoodModel"), "16");
    EXPECT_EQ(rawText(m_store.path(), "SELECT name FROM FoodModel WHERE ID = 1"), "\u9999\u8549");
    EXPECT_EQ(rawText(m_store.path(), "SELECT max(maxExp) FROM LevelModel"), "7420");
}

} // namespace
