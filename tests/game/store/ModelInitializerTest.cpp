/*
 * Checks the first-launch seeding, which fills the catalogue tables from property list files and
 * gives the player the starting rows. Each test writes its seed files to a temporary folder, runs
 * ModelInitializer against a temporary database and reads the result through the models' finders.
 * Broken entries are skipped one by one, but a failed write or a seed file without usable rows
 * must undo the whole run, so that a later run can start afresh. The clock is pinned, which lets
 * stored times be compared exactly.
 */
#include "game/store/ModelInitializer.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/LogCapture.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistWriter.h"
#include "game/store/FairyModel.h"
#include "game/store/FoodModel.h"
#include "game/store/FriendModel.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/StoryModel.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFoodModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserItemModel.h"
#include "game/store/UserModel.h"
#include "game/store/UserStoryModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <utility>
#include <vector>

namespace {

using pk::Array;
using pk::Dictionary;
using pk::String;

// Every value becomes a text, numbers and flags included, so the seeding has to convert them:
// "userLevel" is stored as "8", not 8.
Dictionary* entry(std::initializer_list<std::pair<const char*, std::string>> fields) {
    Dictionary* d = Dictionary::create();
    for (const auto& [key, text] : fields) {
        d->setObject(String::create(text), key);
    }
    return d;
}

Dictionary* storyEntry(int n, int panels = 4) {
    Dictionary* d = entry({{"title", "title " + std::to_string(n)}});
    Array* texts = Array::create();
    for (int p = 1; p <= panels; ++p) {
        texts->addObject(String::create("story " + std::to_string(n) + " panel " + std::to_string(p)));
    }
    // The seeding reads the panel texts under exactly this spelling. Under another key the entry
    // would count as incomplete and be skipped.
    d->setObject(texts, "coment");
    return d;
}

// A seed folder on the search path and a fresh database, for each test.
class ModelInitializerTest : public testing::Test {
protected:
    void SetUp() override {
        pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
        m_previousRoot = files->getResourceRoot();
        // The file utilities are shared by the whole process, so the root and the paths are saved
        // here and put back in TearDown for the tests that follow.
        m_previousPaths = files->getSearchPaths();
        m_previousPaths.pop_back(); // the root, always searched last
        files->setResourceRoot(m_seeds.path());
        // With no other search path left, a seed file missing from the temporary folder is not
        // found somewhere else, which the missing-file cases depend on.
        files->setSearchPaths({});
        pk::Clock::pin(1'700'000'000);
    }
    void TearDown() override {
        pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
        files->setResourceRoot(m_previousRoot);
        files->setSearchPaths(m_previousPaths);
        pk::Clock::unpin();
    }

    void writeSeed(const std::string& name, pk::Value* root) {
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // runs on and may report further failures.
        ASSERT_TRUE(pk::PlistWriter::writeToFile(root, m_seeds.file(name)));
        // Tests rewrite files under the same name, so lookups remembered from before must be
        // dropped or the next seeding could work with an outdated entry.
        pk::FileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // The position in the list gives the level: the fifth value, 100 in the full set, becomes
    // level 5. An empty list still writes a well-formed file, but one that yields no rows.
    void writeLevels(std::vector<int> maxExps) {
        Array* values = Array::create();
        for (int v : maxExps) {
            values->addObject(pk::Integer::create(v));
        }
        Dictionary* root = Dictionary::create();
        root->setObject(values, "maxExp");
        writeSeed("level.plist", root);
    }
    void writeFoods(int count) {
        Dictionary* root = Dictionary::create();
        for (int i = 1; i <= count; ++i) {
            // Food i needs level 2 * i, so food 10 needs level 20, and only food 2 is unavailable.
            // Distinct values let a test see whether a row came from the right entry.
            root->setObject(entry({{"name", "food " + std::to_string(i)},
                                   {"userLevel", std::to_string(i * 2)},
                                   {"available", i == 2 ? "0" : "1"}}),
                            std::to_string(i));
        }
        writeSeed("food.plist", root);
    }
    void writeStories(int count) {
        Dictionary* root = Dictionary::create();
        for (int i = 1; i <= count; ++i) {
            root->setObject(storyEntry(i), std::to_string(i));
        }
        writeSeed("story.plist", root);
    }
    // Complete small files for all five catalogues.
    void writeAllSeeds() {
        writeLevels({0, 10, 30, 60, 100});
        // Twelve entries give keys with two digits. Sorted as text, "10" would come right after
        // "1" and take ID 2, which the check on food 10 would catch.
        writeFoods(12);
        Dictionary* friends = Dictionary::create();
        // Neither friend has an explanation or an "available" key, so the seeding test can check
        // what a friend gets without them.
        friends->setObject(entry({{"name", "pebble"}, {"userLevel", "8"}, {"storyID", "14"}}), "1");
        friends->setObject(entry({{"name", "rock"}, {"userLevel", "14"}, {"storyID", "26"}}), "2");
        writeSeed("friend.plist", friends);
        Dictionary* fairies = Dictionary::create();
        for (int i = 1; i <= 3; ++i) {
            fairies->setObject(entry({{"name", "fairy " + std::to_string(i)},
                                      {"detail", "detail " + std::to_string(i)},
                                      {"userLevel", std::to_string(i - 1)}}),
                               std::to_string(i));
        }
        writeSeed("fairy.plist", fairies);
        // Five more than the 120 stories the seeding takes, to show that the surplus is left out.
        writeStories(125);
    }

    // Declared first and so destroyed last: the pool outlives the other members of the fixture.
    pk::AutoreleasePool m_pool;
    pk::test::TempDir m_seeds;
    pk::test::TempStore m_store;
    std::string m_previousRoot;
    std::vector<std::string> m_previousPaths;
};

TEST_F(ModelInitializerTest, KeysSortByNumber) {
    Dictionary* d = Dictionary::create();
    for (const char* key : {"1", "10", "2", "9", "x", "12b", "03", "11"}) {
        d->setObject(String::create(key), key);
    }
    // Keys that are not whole numbers come first, in text order, so "12b" precedes "x" although it
    // was added later. The others go by value: "03" counts as 3 and stands between "2" and "9",
    // with its text unchanged.
    const std::vector<std::string> expected = {"12b", "x", "1", "2", "03", "9", "10", "11"};
    EXPECT_EQ(ModelInitializer::sortedKeys(*d), expected);
}

TEST_F(ModelInitializerTest, StoryLevelsFollowTheirNumber) {
    // The first three stories share level 1. From story 7 on, the pairs listed follow (story + 3)
    // / 2 in whole numbers, two stories to a level: 7 and 8 give 5, and 120 gives 123 / 2 = 61.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 1},  {4, 2},    {6, 4},   {7, 5},
                                         {8, 5}, {9, 6}, {10, 6}, {119, 61}, {120, 61}};
    for (auto [story, level] : cases) {
        EXPECT_EQ(ModelInitializer::storyLevel(story), level) << "story " << story;
    }
}

TEST_F(ModelInitializerTest, SeedsCataloguesAndTheFirstPlayerRows) {
    writeAllSeeds();
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*UserModel::create()); // the launch's row 1
    // Separates the time the row was created from the time of seeding, so the checks below can
    // tell which fields the seeding wrote.
    pk::Clock::advance(60);
    ASSERT_TRUE(ModelInitializer::initialize());

    auto levels = LevelModel::findAll();
    ASSERT_EQ(levels.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // IDs run from 1 without gaps, in the order of the seed entries.
        EXPECT_EQ(levels[i]->getID(), i + 1);
        EXPECT_EQ(levels[i]->getLevel(), i + 1);
    }
    EXPECT_EQ(levels[4]->getMaxExp(), 100);

    auto foods = FoodModel::findAll();
    ASSERT_EQ(foods.size(), 12u);
    EXPECT_STREQ(FoodModel::findFirstByID(10)->getName(), "food 10");
    EXPECT_EQ(FoodModel::findFirstByID(10)->getUserLevel(), 20);
    EXPECT_FALSE(FoodModel::findFirstByID(2)->getAvailable());
    EXPECT_TRUE(FoodModel::findFirstByID(3)->getAvailable());

    auto friendForm = FriendModel::findFirstByID(2);
    ASSERT_TRUE(friendForm);
    EXPECT_STREQ(friendForm->getName(), "rock");
    EXPECT_EQ(friendForm->getStoryID(), 26);
    // A missing explanation stays null instead of stopping the entry, and a missing "available"
    // counts as true.
    EXPECT_EQ(friendForm->getExplanation(), nullptr);
    EXPECT_TRUE(friendForm->getAvailable());
    auto fairy = FairyModel::findFirst("ID=3");
    ASSERT_TRUE(fairy);
    // The file calls this text "detail", while the model calls it explanation.
    EXPECT_STREQ(fairy->getExplanation(), "detail 3");
    EXPECT_EQ(fairy->getUserLevel(), 2);
    EXPECT_EQ(fairy->getRarity(), 0);

    auto stories = StoryModel::findAll();
    ASSERT_EQ(stories.size(), 120u);
    const StoryModel& first = *stories.front();
    EXPECT_EQ(first.getLevel(), 1);
    EXPECT_STREQ(first.getTitle(), "title 1");
    EXPECT_STREQ(first.getContent4(), "story 1 panel 4");
    // The name holds the story number padded to three digits, then the panel number: panel 4 of
    // story 1 gives story_001_4_01.jpg.
    EXPECT_STREQ(first.getImageName1(), "story_001_1_01.jpg");
    EXPECT_STREQ(first.getImageName4(), "story_001_4_01.jpg");
    const StoryModel& last = *stories.back();
    EXPECT_EQ(last.getID(), 120);
    EXPECT_EQ(last.getLevel(), 61);
    EXPECT_STREQ(last.getTitle(), "title 120");
    EXPECT_STREQ(last.getImageName2(), "story_120_2_01.jpg");

    auto user = UserModel::loadPlayer();
    ASSERT_TRUE(user);
    // Seeding fills in the row that was already there. A second player row would mean it had
    // inserted one of its own.
    EXPECT_EQ(UserModel::findAll().size(), 1u);
    EXPECT_STREQ(user->getUserID(), "temporaryUUID");
    EXPECT_EQ(user->getCoin(), 1000);
    EXPECT_EQ(user->getPhysical(), 1);
    EXPECT_EQ(user->getNowStage(), 1);
    EXPECT_EQ(user->getTutorial(), 100);
    EXPECT_EQ(user->getHeartCount(), 3);
    EXPECT_TRUE(user->getGMozaicFlg());
    // The pinned start plus the 60 seconds added above, so these times were set by the seeding.
    EXPECT_EQ(user->getBathTime(), 1'700'000'060);
    EXPECT_EQ(user->getLastPlayTime(), 1'700'000'060);
    EXPECT_EQ(user->getSentDate(), 1'700'000'000); // not a seeded field

    auto items = UserItemModel::findAll();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(UserItemModel::findFirst("itemID=1")->getAmount(), 1);
    // The condition text goes into the query, and SQLite accepts both = and == for equality.
    EXPECT_EQ(UserItemModel::findFirst("itemID == 3")->getAmount(), 20);
    auto stock = UserFoodModel::findAll();
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0]->getFoodID(), 1);
    EXPECT_EQ(stock[0]->getAmount(), 20);
    auto owned = UserStoryModel::findAll();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]->getID(), 1);
    EXPECT_EQ(owned[0]->getStoryID(), 1);
    EXPECT_FALSE(owned[0]->getReadFlag());

    // The first story is handed out unread, so there is something new to show at once, while no
    // fairy or friend has been recorded yet.
    EXPECT_TRUE(UserStoryModel::notReadStory());
    EXPECT_FALSE(UserFairyModel::notReadFairy());
    EXPECT_FALSE(UserFriendModel::notReadFriend());
}

TEST_F(ModelInitializerTest, UserSeedingCreatesRowOneWhenOnlyOtherRowsExist) {
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    db->insertReplaceModel(*UserModel::create());
    db->insertReplaceModel(*UserModel::create());
    // The two rows created above have IDs 1 and 2, and this removes row 1. The table is then not
    // empty, yet has no player, so testing for any rows would not be enough to decide whether to
    // seed.
    db->deleteModel(UserModel::loadPlayer());
    ModelInitializer::initializeUserModel();
    auto user = UserModel::loadPlayer();
    ASSERT_TRUE(user);
    EXPECT_STREQ(user->getUserID(), "temporaryUUID");
    // The row with ID 2 is still there, next to the new row 1.
    EXPECT_EQ(UserModel::findAll().size(), 2u);
}

TEST_F(ModelInitializerTest, SeedingTwiceKeepsOneCatalogue) {
    writeAllSeeds();
    ASSERT_TRUE(ModelInitializer::initialize());
    // A second run reports success as well and adds nothing: appending would double the counts
    // below.
    ASSERT_TRUE(ModelInitializer::initialize());
    EXPECT_EQ(StoryModel::findAll().size(), 120u);
    EXPECT_EQ(LevelModel::findAll().size(), 5u);
    EXPECT_EQ(FoodModel::findAll().size(), 12u);
    EXPECT_EQ(UserStoryModel::findAll().size(), 1u);
    EXPECT_EQ(UserItemModel::findAll().size(), 2u);
    EXPECT_EQ(UserFoodModel::findAll().size(), 1u);
}

TEST_F(ModelInitializerTest, InterruptedSeedingLeavesNothingAndTheRetrySeedsWhole) {
    writeAllSeeds();
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    auto launchRow = UserModel::create();
    // This row exists before the seeding starts, so a rollback has to bring it back as it was,
    // while the other tables must end up empty.
    db->insertReplaceModel(*launchRow);
    // Failing writes may print messages. They are captured to keep them out of the test output and
    // are dropped after the loop.
    testing::internal::CaptureStdout();
    // The catalogues need 5 + 12 + 2 + 3 + 120 = 142 rows, so with one write for each row the
    // failures range from the very first to one with nearly all rows written.
    for (int failing : {1, 2, 80, 140}) {
        db->failNthWriteForTesting(failing);
        EXPECT_FALSE(ModelInitializer::initialize()) << "write " << failing;
        auto expectEmpty = [&](const SQLiteAbstractModel& table) {
            EXPECT_FALSE(db->hasRows(table)) << table.getTableName() << " after failing write " << failing;
        };
        expectEmpty(StoryModel());
        expectEmpty(FairyModel());
        expectEmpty(FriendModel());
        expectEmpty(FoodModel());
        expectEmpty(LevelModel());
        expectEmpty(UserStoryModel());
        expectEmpty(UserItemModel());
        expectEmpty(UserFoodModel());
        auto user = UserModel::loadPlayer();
        ASSERT_TRUE(user);
        // Comparing all fields at once also catches a player row that was left half seeded.
        EXPECT_EQ(user->fieldTable(), launchRow->fieldTable()) << "write " << failing;
    }
    // Turns the forced failure off, so that the retry can write everything.
    db->failNthWriteForTesting(0);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ModelInitializer::initialize());
    EXPECT_EQ(StoryModel::findAll().size(), 120u);
    EXPECT_EQ(FoodModel::findAll().size(), 12u);
    EXPECT_EQ(UserFoodModel::findAll().size(), 1u);
    EXPECT_EQ(UserModel::loadPlayer()->getCoin(), 1000);
}

TEST_F(ModelInitializerTest, BrokenEntriesAreSkippedAndTheRestSeeded) {
    writeAllSeeds();
    Dictionary* fairies = Dictionary::create();
    fairies->setObject(entry({{"name", "a"}, {"detail", "x"}, {"userLevel", "0"}}), "1");
    fairies->setObject(entry({{"name", "b"}, {"userLevel", "0"}}), "2"); // no detail
    // A text where a dictionary is expected must be skipped like an incomplete entry.
    fairies->setObject(String::create("not an entry"), "3");
    fairies->setObject(entry({{"name", "d"}, {"detail", "z"}, {"userLevel", "4"}}), "4");
    writeSeed("fairy.plist", fairies);
    Dictionary* stories = Dictionary::create();
    stories->setObject(storyEntry(1), "1");
    stories->setObject(storyEntry(2, 3), "2"); // three panels only
    stories->setObject(entry({{"coment", "x"}}), "3");
    stories->setObject(storyEntry(4), "4");
    writeSeed("story.plist", stories);

    // Has to exist before the seeding runs, or the messages about skipped entries would be missed.
    pk::LogCapture log;
    ASSERT_TRUE(ModelInitializer::initialize());

    auto seededFairies = FairyModel::findAll();
    ASSERT_EQ(seededFairies.size(), 2u);
    EXPECT_STREQ(seededFairies[1]->getName(), "d");
    // IDs count the rows stored, not the keys in the file: entry "4" is the second usable one and
    // gets ID 2.
    EXPECT_EQ(seededFairies[1]->getID(), 2);
    EXPECT_TRUE(log.contains("fairy.plist entry \"2\" lacks \"detail\""));
    EXPECT_TRUE(log.contains("fairy.plist entry \"3\""));

    auto seededStories = StoryModel::findAll();
    ASSERT_EQ(seededStories.size(), 2u);
    EXPECT_STREQ(seededStories[1]->getTitle(), "title 4");
    // The image name follows the new number too, so the story from entry "4" refers to the
    // pictures of story 2.
    EXPECT_STREQ(seededStories[1]->getImageName1(), "story_002_1_01.jpg");
    EXPECT_TRUE(log.contains("story.plist entry \"2\""));
    EXPECT_TRUE(log.contains("story.plist entry \"3\""));
    // Skipped catalogue entries do not keep the player from getting the starting rows.
    EXPECT_EQ(UserStoryModel::findAll().size(), 1u);
    EXPECT_EQ(UserItemModel::findAll().size(), 2u);
}

// A seed file that gives nothing would leave its table empty for ever once the first-launch flag
// is off: the whole seeding is rolled back instead, and the next launch tries again.
TEST_F(ModelInitializerTest, ASeedFileWithoutUsableRowsRollsTheSeedingBack) {
    struct Case {
        const char* file;
        const char* damage; // "missing", "garbage" or "no rows"
    };
    const Case cases[] = {
        {"level.plist", "missing"},  {"level.plist", "garbage"},  {"level.plist", "no rows"},
        {"food.plist", "missing"},   {"food.plist", "garbage"},   {"food.plist", "no rows"},
        {"friend.plist", "missing"}, {"friend.plist", "garbage"}, {"friend.plist", "no rows"},
        {"fairy.plist", "missing"},  {"fairy.plist", "garbage"},  {"fairy.plist", "no rows"},
        {"story.plist", "missing"},  {"story.plist", "garbage"},  {"story.plist", "no rows"},
    };
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.damage);
        // Each case starts from complete files, so the one damaged below is the only reason for
        // the failure.
        writeAllSeeds();
        const std::string damage = c.damage;
        if (damage == "missing") {
            std::remove(m_seeds.file(c.file).c_str());
        } else if (damage == "garbage") {
            m_seeds.write(c.file, "this is not a property list");
        } else if (std::string(c.file) == "level.plist") {
            // The level file holds a plain list, so an empty list is its form of having no rows.
            // The other files get an entry without any key the seeding needs.
            writeLevels({});
        } else {
            // Entries, but none complete.
            Dictionary* root = Dictionary::create();
            root->setObject(entry({{"nothing", "useful"}}), "1");
            writeSeed(c.file, root);
        }
        // Removing or overwriting a file directly goes round writeSeed and its purge, so it has to
        // be done here.
        pk::FileUtils::sharedFileUtils()->purgeCachedEntries();
        pk::LogCapture log;
        EXPECT_FALSE(ModelInitializer::initialize());
        EXPECT_TRUE(log.contains(std::string(c.file) + " gave no usable rows"));
        auto expectEmpty = [db](const SQLiteAbstractModel& table) {
            EXPECT_FALSE(db->hasRows(table)) << table.getTableName();
        };
        expectEmpty(LevelModel());
        expectEmpty(FoodModel());
        expectEmpty(StoryModel());
        // No launch row was stored in this test, so after the rollback the player table must be
        // empty as well.
        expectEmpty(UserModel());
        expectEmpty(UserItemModel());
    }
    // The same database is used again, which shows that the failed runs left nothing that blocks a
    // later one.
    writeAllSeeds();
    EXPECT_TRUE(ModelInitializer::initialize());
    EXPECT_EQ(LevelModel::findAll().size(), 5u);
}

TEST_F(ModelInitializerTest, ShippedSeedFilesSeedCompletely) {
    // The macro must expand to a string literal, since the compiler joins it to the path that
    // follows. TearDown puts the former root back.
    pk::FileUtils::sharedFileUtils()->setResourceRoot(PEBBLEKIN_SOURCE_DIR "/assets/Data");
    pk::LogCapture log;
    ASSERT_TRUE(ModelInitializer::initialize());
    // An empty log means that no shipped entry was skipped. The streamed text is evaluated only on
    // failure, when there is at least one line, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(StoryModel::findAll().size(), 120u);
    EXPECT_FALSE(LevelModel::findAll().empty());
    EXPECT_FALSE(FriendModel::findAll().empty());
    EXPECT_FALSE(FairyModel::findAll().empty());
    EXPECT_EQ(UserFoodModel::findAll().size(), 1u);
}

TEST_F(ModelInitializerTest, AddFairyRecordsEachFairyOnce) {
    writeAllSeeds();
    ASSERT_TRUE(ModelInitializer::initialize());
    // A fairy met for the first time is recorded as unread, whatever the achieve argument says.
    EXPECT_EQ(UserFairyModel::addFairy(2, true), 0);
    auto met = UserFairyModel::findAll();
    ASSERT_EQ(met.size(), 1u);
    EXPECT_EQ(met[0]->getFairyID(), 2);
    EXPECT_TRUE(met[0]->getAchieve());
    EXPECT_FALSE(met[0]->getRead());
    EXPECT_TRUE(UserFairyModel::notReadFairy());

    // Opened in the book, then met again: one row, still read, only achieve changes.
    met[0]->setRead(true);
    // setRead changes only the object in memory. The row has to be saved before notReadFairy,
    // which looks at the table, can see it.
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*met[0]);
    EXPECT_FALSE(UserFairyModel::notReadFairy());
    UserFairyModel::addFairy(2, false);
    auto again = UserFairyModel::findAll();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0]->getRead());
    EXPECT_FALSE(again[0]->getAchieve());

    UserFairyModel::addFairy(99, true); // no such fairy
    EXPECT_EQ(UserFairyModel::findAll().size(), 1u);
}

} // namespace
