/*
 * Tests the shared SQLite store against real database files, each test working in its own
 * TempStore. Rows go in through LevelModel and UserModel records and the shared SQLiteWrapper;
 * results are checked through the finders and through rawText, which queries the file apart from
 * the store's own connection. The tests disturb the surroundings by swapping the file, holding
 * locks, killing a writer or breaking the disk, and then check which rows are left. The store
 * prints its errors and returns a failure value, so many tests capture standard output. BatchScope
 * tests check that grouped writes reach the file together or not at all.
 */
#include "game/store/SQLiteWrapper.h"
#include "game/store/DatabaseFile.h"
#include "game/store/LevelModel.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"
#include "support/OrdinaryUser.h"
#include "support/RawSqlite.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using pk::test::rawText;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Adds a new row, because the record is fresh and has no ID yet. In an empty table the IDs come
// out as 1, 2, 3 in call order, so tests that write levels in that order can look them up by ID.
// The result of the write is dropped; callers check the file or the output instead.
void writeLevel(int level, int maxExp) {
    auto row = LevelModel::create();
    row->setLevel(level);
    row->setMaxExp(maxExp);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
}

TEST(SQLiteWrapperTest, CloseFinalizesLeftoverStatements) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    ASSERT_EQ(db->open(), SQLITE_OK);
    sqlite3_stmt* forgotten = nullptr;
    ASSERT_EQ(db->prepare("SELECT 1", &forgotten), SQLITE_OK);
    // Stepped but not finalized, the statement is still live when close() is called.
    db->step(forgotten);
    testing::internal::CaptureStdout();
    // SQLite answers a close over a live statement with its busy code; the store passes that code
    // on and still has to get rid of the leftover.
    EXPECT_EQ(db->close(), SQLITE_BUSY);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("SQLiteWrapper error\nerror code: 5\nerror extended code: 5\nerror message: ", 0), 0u)
        << out;
    // The connection really went away: the next operation opens its own.
    writeLevel(1, 10);
    EXPECT_TRUE(LevelModel::findFirstByID(1));
}

// The store keeps its connection between operations; whatever happens to the file at the path in
// between, the next operation reads and writes the file that is there now.
TEST(SQLiteWrapperTest, TheKeptConnectionFollowsTheFileAtThePath) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        int expectedMaxExp; // of row 1 afterwards; 0: no row
        bool oldFileKept;   // the old file sits beside, untouched by the later write
    };
    const Case cases[] = {
        {"moved aside",
         [](const std::string& path) {
             std::string error;
             ASSERT_NE(DatabaseFile::moveAside(path, 1'700'000'000, error), "") << error;
         },
         0, true},
        {"deleted", [](const std::string& path) { ASSERT_TRUE(fs::remove(path)); }, 0, false},
        {"replaced by another database",
         [](const std::string& path) {
             const std::string other = path + ".other";
             fs::copy_file(path, other);
             std::string error;
             ASSERT_TRUE(DatabaseFile::runScript(other, "UPDATE LevelModel SET maxExp = '99';", error))
                 << error;
             // The edit is made on a copy, and the rename swaps it in as a whole: the path now
             // names a different file while the store's connection may still hold the old one.
             fs::rename(other, path);
         },
         99, false},
    };
    for (const Case& c : cases) {
        pk::test::TempStore store;
        writeLevel(1, 10);
        ASSERT_EQ(LevelModel::findFirstByID(1)->getMaxExp(), 10) << c.name;
        c.change(store.path());
        testing::internal::CaptureStdout();
        std::unique_ptr<LevelModel> first = LevelModel::findFirstByID(1);
        // Row 1 tells which file was read: 10 would mean the old file, 0 an empty new one, 99 the
        // replacement.
        EXPECT_EQ(first ? first->getMaxExp() : 0, c.expectedMaxExp) << c.name;
        writeLevel(2, 20);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(rawText(store.path(), "SELECT maxExp FROM LevelModel WHERE level = 2"), "20") << c.name;
        if (c.oldFileKept) {
            // Any other file in the folder is taken to be the one moved aside; it must still hold
            // its one row, as the write of level 2 belongs to the new file.
            for (const auto& entry : fs::directory_iterator(store.dir().path())) {
                if (entry.path().string() != store.path()) {
                    EXPECT_EQ(rawText(entry.path().string(), "SELECT count(*) FROM LevelModel"), "1")
                        << c.name << ": " << entry.path();
                }
            }
        }
    }
}

// Kept open, the connection still commits each write as it returns, holds no lock between
// operations and sees what other connections wrote, schema changes included.
TEST(SQLiteWrapperTest, TheKeptConnectionSharesTheFile) {
    pk::test::TempStore store;
    writeLevel(1, 10);
    EXPECT_EQ(rawText(store.path(), "SELECT maxExp FROM LevelModel WHERE ID = 1"), "10");
    ASSERT_EQ(LevelModel::findAll().size(), 1u);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    // No busy wait: a lock still held by the store fails at once.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE LevelModel SET maxExp = '11'; COMMIT;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    EXPECT_EQ(LevelModel::findFirstByID(1)->getMaxExp(), 11);

    std::string error;
    // The extra column changes the schema under statements the store may have kept; both the read
    // and the write after it must work without printing an error.
    ASSERT_TRUE(DatabaseFile::runScript(store.path(),
                                        "ALTER TABLE LevelModel ADD COLUMN later TEXT; "
                                        "UPDATE LevelModel SET maxExp = '12';",
                                        error))
        << error;
    testing::internal::CaptureStdout();
    std::unique_ptr<LevelModel> changed = LevelModel::findFirstByID(1);
    writeLevel(2, 20);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->getMaxExp(), 12);
    EXPECT_EQ(rawText(store.path(), "SELECT count(*) FROM LevelModel"), "2");
}

// Conditions with numbers in them make many statements; the store lets them go rather than grow,
// and close() finalizes whatever it kept.
TEST(SQLiteWrapperTest, ManyDifferentQueriesStayCorrectAndCloseCleanly) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    for (int level = 1; level <= 80; ++level) {
        writeLevel(level, level * 10);
    }
    testing::internal::CaptureStdout();
    // The second round repeats all 80 queries, so a statement dropped during the first must be
    // built again and give the same row.
    for (int round = 0; round < 2; ++round) {
        for (int level = 1; level <= 80; ++level) {
            std::unique_ptr<LevelModel> row = LevelModel::findFirst("level=" + std::to_string(level));
            ASSERT_TRUE(row) << level;
            EXPECT_EQ(row->getMaxExp(), level * 10);
        }
    }
    EXPECT_EQ(db->close(), SQLITE_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(LevelModel::findAll().size(), 80u);
}

// A kept write statement must not carry the last record's ID into a new record's row.
TEST(SQLiteWrapperTest, ANewRecordAfterAnUpdateGetsARowOfItsOwn) {
    pk::test::TempStore store;
    writeLevel(1, 10);
    std::unique_ptr<LevelModel> first = LevelModel::findFirstByID(1);
    first->setMaxExp(11);
    // This writes with ID 1 just before a record that has no ID yet. If the value stuck in the
    // statement, level 2 would overwrite row 1 and the result would be "1:20" alone.
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*first);
    writeLevel(2, 20);
    EXPECT_EQ(rawText(store.path(), "SELECT group_concat(ID || ':' || maxExp, ' ') FROM LevelModel"),
              "1:11 2:20");
}

// Counting agrees with the rows a finder reads, before the table exists and after a delete.
TEST(SQLiteWrapperTest, CountRowsCountsWhatTheFindersRead) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    EXPECT_EQ(db->countRows(LevelModel()), 0);
    for (int level = 1; level <= 5; ++level) {
        writeLevel(level, level * 10);
    }
    EXPECT_EQ(db->countRows(LevelModel()), 5);
    // Removing a middle row leaves 4 rows while the highest ID stays 5, so a count taken from the
    // IDs would be wrong.
    db->deleteModel(LevelModel::findFirstByID(3));
    EXPECT_EQ(db->countRows(LevelModel()), static_cast<int>(LevelModel::findAll().size()));
    EXPECT_EQ(db->countRows(LevelModel()), 4);
}

// The first row of a condition is the one findAll gives first, however many rows it matches.
TEST(SQLiteWrapperTest, FindFirstGivesTheFirstRowFindAllGives) {
    pk::test::TempStore store;
    EXPECT_FALSE(LevelModel::findFirst("maxExp >= 0")) << "before the table exists";
    // Levels are out of order so that ID order and level order differ: level 7 gets ID 1 and
    // maxExp 30, level 9 gets ID 3 and maxExp 10. For "maxExp <= 40" both match, and ID 1 must
    // come first.
    for (int level : {7, 3, 9, 1, 5}) {
        writeLevel(level, 100 - level * 10);
    }
    for (const char* where : {"", "maxExp >= 0", "maxExp >= 40", "maxExp <= 40", "level=9", "level=2"}) {
        std::vector<std::unique_ptr<LevelModel>> all = LevelModel::findAll(where);
        std::unique_ptr<LevelModel> first = LevelModel::findFirst(where);
        ASSERT_EQ(first != nullptr, !all.empty()) << where;
        if (first) {
            EXPECT_EQ(first->getID(), all.front()->getID()) << where;
            EXPECT_EQ(first->getMaxExp(), all.front()->getMaxExp()) << where;
        }
    }
}

// A second connection (another reader or writer) holding the lock makes a write wait for it,
// not fail with "database is locked".
TEST(SQLiteWrapperTest, AWriteWaitsForAnotherConnectionsLock) {
    pk::test::TempStore store;
    writeLevel(1, 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE LevelModel SET maxExp = '11';", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // The commit has to come from another thread, because this one will be blocked inside
    // writeLevel.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    testing::internal::CaptureStdout();
    writeLevel(2, 20);
    std::string printed = testing::internal::GetCapturedStdout();
    // The thread uses the connection until it ends, so the join comes before the close.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(printed, "");
    ASSERT_TRUE(LevelModel::findFirstByID(2));
    EXPECT_EQ(LevelModel::findFirstByID(1)->getMaxExp(), 11);
}

TEST(SQLiteWrapperTest, BrokenDatabasesArePrintedAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::string relativePath;
        std::string contents; // written first when not empty
    };
    const Case cases[] = {
        {"not a database", "junk.db", std::string(4096, 'x')},
        {"folder missing", "no/such/folder/game.db", ""},
    };
    for (const Case& c : cases) {
        pk::test::TempStore store;
        SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
        std::string path = store.dir().file(c.relativePath);
        if (!c.contents.empty()) {
            store.dir().write(c.relativePath, c.contents);
        }
        db->setDatabasePath(path);
        testing::internal::CaptureStdout();
        auto user = UserModel::create();
        EXPECT_EQ(db->insertReplaceModel(*user), 0) << c.name;
        EXPECT_EQ(user->getID(), 0) << c.name;
        EXPECT_FALSE(UserModel::findFirstByID(1)) << c.name;
        EXPECT_TRUE(UserModel::findAll().empty()) << c.name;
        EXPECT_FALSE(db->isExistTable(*user)) << c.name;
        EXPECT_EQ(db->deleteModel(std::move(user)), 0) << c.name;
        EXPECT_EQ(UserModel::create()->getLevel(), 1) << c.name;
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("SQLiteWrapper error\n"), std::string::npos) << c.name;
        if (!c.contents.empty()) {
            // A file that is not a database must be left byte for byte as it was, not replaced by
            // a new one.
            EXPECT_EQ(fileBytes(path), c.contents) << c.name;
        }
    }
}

TEST(SQLiteWrapperTest, ReadOnlyDatabaseReadsButKeepsItsRows) {
    pk::test::TempStore store;
    auto user = UserModel::create();
    user->setExp(7);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    ASSERT_EQ(chmod(store.path().c_str(), 0444), 0);
    ASSERT_EQ(chmod(store.dir().path().c_str(), 0755), 0);

    // File modes do not stop root, so the check runs as an ordinary user. Its outcome comes back
    // as one number with a bit per problem: 1 the row did not load properly, 2 the write was
    // accepted, 4 the read-only error (SQLite code 8) was not printed, 8 the row is gone or
    // changed. A result of 10 would mean 2 and 8 together.
    std::optional<int> result = pk::test::runAsOrdinaryUser([] {
        int failures = 0;
        auto loaded = UserModel::findFirstByID(1);
        failures |= (!loaded || loaded->getExp() != 7) ? 1 : 0;
        if (loaded) {
            loaded->setExp(8);
            testing::internal::CaptureStdout();
            failures |= SQLiteWrapper::sharedInstance()->insertReplaceModel(*loaded) == 0 ? 0 : 2;
            std::string out = testing::internal::GetCapturedStdout();
            failures |= out.find("error code: 8\n") != std::string::npos ? 0 : 4;
        }
        auto again = UserModel::findFirstByID(1);
        failures |= (again && again->getExp() == 7) ? 0 : 8;
        return failures;
    });
    chmod(store.path().c_str(), 0644);
    if (!result) {
        GTEST_SKIP() << "cannot run as an ordinary user here";
    }
    EXPECT_EQ(*result, 0);
}

// The state a writer stores in round i; every field follows from i, so a torn row shows.
void fillState(UserModel& user, int i) {
    // The quote, the percent sign and the non-ASCII characters would upset a write that pasted
    // values into SQL or used them as a format.
    std::string name = "O'Brien %d 名前 " + std::to_string(i);
    user.setUserName(name.c_str());
    user.setExp(i);
    user.setCoin(1000 + 3 * i);
    user.setStomach(i % 101);
    user.setBathTime(1'600'000'000 + i);
    user.setGMozaicFlg(i % 2 == 1);
}

// Builds the expected record with the same fillState and compares field by field, so writer and
// checker cannot drift apart. A null name is turned into empty text first, because a std::string
// must not be built from null.
bool matchesState(const UserModel& user, int i) {
    auto expected = UserModel::create();
    fillState(*expected, i);
    return std::string(user.getUserName() ? user.getUserName() : "") == expected->getUserName() &&
           user.getExp() == i && user.getCoin() == expected->getCoin() &&
           user.getStomach() == expected->getStomach() && user.getBathTime() == expected->getBathTime() &&
           user.getGMozaicFlg() == expected->getGMozaicFlg();
}

TEST(SQLiteWrapperTest, WriterKilledAtARandomMomentLeavesAWholeRecord) {
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 draw(seed);
    // Printed with a failure, so the random draws can be repeated; the exact moment of the kill
    // still varies.
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < 8; ++round) {
        pk::test::TempStore store;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // Text still in the stdout buffer would be copied into the child and could come out twice.
        std::fflush(stdout);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            for (int i = 1;; ++i) {
                // Loading row 1 each time makes the child rewrite one row, so the table must end
                // with one user however many rounds ran.
                auto user = UserModel::findFirstByID(1);
                if (!user) {
                    user = UserModel::create();
                }
                fillState(*user, i);
                SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
                // The number is sent after the insert has returned, so a report of i means the
                // write of round i is over. The pipe keeps it even if the child is killed right
                // after.
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) {
                    _exit(1);
                }
            }
        }
        // Without this the parent would itself keep the write end open, and the draining loop
        // below would wait forever instead of seeing the end of the pipe.
        close(pipeEnds[1]);
        const int wanted = 1 + static_cast<int>(draw() % 12);
        int done = 0;
        while (done < wanted && read(pipeEnds[0], &done, sizeof done) == sizeof done) {
        }
        // Somewhere inside one of the next writes.
        std::this_thread::sleep_for(std::chrono::microseconds(draw() % 2500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int reported = 0;
        // More rounds may have finished between the last read and the kill; their reports are
        // still in the pipe, and the last one counts.
        while (read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) {
            done = reported;
        }
        close(pipeEnds[0]);

        // Opened for writing because SQLite may first have to roll back a journal left by the
        // killed writer.
        EXPECT_EQ(rawText(store.path(), "PRAGMA integrity_check", SQLITE_OPEN_READWRITE), "ok")
            << "round " << round;
        auto user = UserModel::findFirstByID(1);
        ASSERT_TRUE(user) << "round " << round;
        // The kill can fall after a commit but before its report: with 4 as the last report, the
        // row may hold round 4 or round 5. A mix of the two matches neither.
        EXPECT_TRUE(matchesState(*user, done) || matchesState(*user, done + 1))
            << "round " << round << ": completed " << done << ", found exp " << user->getExp();
        EXPECT_EQ(UserModel::findAll().size(), 1u);
    }
}

TEST(SQLiteWrapperTest, BatchScopeCommitsEverythingAtOnce) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    writeLevel(1, 10); // creates the file and the table outside any scope
    {
        SQLiteWrapper::BatchScope batch;
        EXPECT_TRUE(db->inBatch());
        writeLevel(2, 20);
        writeLevel(3, 30);
        // Inside the scope the rows are visible on its connection only.
        EXPECT_EQ(LevelModel::findAll().size(), 3u);
        EXPECT_EQ(rawText(store.path(), "SELECT COUNT(*) FROM LevelModel", SQLITE_OPEN_READWRITE), "1");
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_FALSE(db->inBatch());
    EXPECT_EQ(rawText(store.path(), "SELECT COUNT(*) FROM LevelModel", SQLITE_OPEN_READWRITE), "3");
    // Back outside, every operation commits by itself again.
    writeLevel(4, 40);
    EXPECT_EQ(rawText(store.path(), "SELECT COUNT(*) FROM LevelModel", SQLITE_OPEN_READWRITE), "4");
}

TEST(SQLiteWrapperTest, BatchScopeRollsBackOnFailureOrWithoutCommit) {
    struct Case {
        const char* name;
        int failingWrite; // 0: none
        bool commit;
    };
    const Case cases[] = {
        {"left without commit", 0, false},
        {"first write fails", 1, true},
        {"third write fails", 3, true},
    };
    for (const Case& c : cases) {
        pk::test::TempStore store;
        SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
        testing::internal::CaptureStdout();
        bool committed = false;
        {
            SQLiteWrapper::BatchScope batch;
            db->failNthWriteForTesting(c.failingWrite);
            // The loop goes on after a refused write and writeLevel ignores the result, so the
            // scope has to remember the failure until commit() is called.
            for (int level = 1; level <= 5; ++level) {
                writeLevel(level, level * 10);
            }
            if (c.commit) {
                committed = batch.commit();
            }
        }
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(committed) << c.name;
        // The table was made inside the scope, so undoing the scope removes it along with the
        // rows.
        EXPECT_FALSE(db->isExistTable(LevelModel())) << c.name;
        EXPECT_TRUE(LevelModel::findAll().empty()) << c.name;
        // A fresh attempt goes through whole.
        SQLiteWrapper::BatchScope retry;
        for (int level = 1; level <= 5; ++level) {
            writeLevel(level, level * 10);
        }
        EXPECT_TRUE(retry.commit()) << c.name;
        EXPECT_EQ(LevelModel::findAll().size(), 5u) << c.name;
    }
}

TEST(SQLiteWrapperTest, NestedScopesCommitOnlyAtTheOutermost) {
    pk::test::TempStore store;
    {
        SQLiteWrapper::BatchScope outer;
        {
            SQLiteWrapper::BatchScope inner;
            writeLevel(1, 10);
            // An inner commit reports success but puts nothing in the file; the empty
            // sqlite_master below shows that not even the table is there yet.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(rawText(store.path(), "SELECT COUNT(*) FROM sqlite_master", SQLITE_OPEN_READWRITE), "0");
        {
            SQLiteWrapper::BatchScope abandoned;
            writeLevel(2, 20);
        }
        // One inner scope left without commit spoils the whole batch, including level 1, whose own
        // scope was committed.
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_TRUE(LevelModel::findAll().empty());
}

TEST(SQLiteWrapperTest, BatchScopeOnAnUnopenableDatabaseWritesNothing) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    db->setDatabasePath(store.dir().file("missing/game.db"));
    testing::internal::CaptureStdout();
    SQLiteWrapper::BatchScope batch;
    writeLevel(1, 10);
    EXPECT_TRUE(LevelModel::findAll().empty());
    // writeLevel passes no failure back, so commit() is where the caller learns of the loss. Code
    // 14 is SQLite's result for a file it cannot open.
    EXPECT_FALSE(batch.commit());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("error code: 14\n"), std::string::npos) << out;
}

TEST(SQLiteWrapperTest, AWriteTheDiskRefusesIsReportedAndLeavesTheRowAsItWas) {
    struct Case {
        const char* name;
        void (*breakDisk)(pk::test::FailingDisk&);
        bool batch;
        bool lasting; // the disk stays broken until mended
    };
    const Case cases[] = {
        {"full disk", [](pk::test::FailingDisk& disk) { disk.fill(); }, false, true},
        {"full disk, in a batch", [](pk::test::FailingDisk& disk) { disk.fill(); }, true, true},
        {"read-only mid-run", [](pk::test::FailingDisk& disk) { disk.makeReadOnly(); }, false, true},
        {"read-only mid-run, in a batch", [](pk::test::FailingDisk& disk) { disk.makeReadOnly(); }, true,
         true},
        {"one write refused", [](pk::test::FailingDisk& disk) { disk.failNthWrite(1); }, false, false},
    };
    for (const Case& c : cases) {
        // Declared before the store and so destroyed after it, which keeps the disk object alive
        // while the store is torn down.
        pk::test::FailingDisk disk;
        pk::test::TempStore store;
        SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
        auto user = UserModel::create();
        user->setCoin(100);
        // This write happens while the disk still works, so the table and a row with coin 100
        // exist, and the later failure concerns the changed row alone.
        ASSERT_EQ(db->insertReplaceModel(*user), 1) << c.name;

        testing::internal::CaptureStdout();
        c.breakDisk(disk);
        user->setCoin(200);
        int written = 0;
        bool committed = false;
        if (c.batch) {
            SQLiteWrapper::BatchScope batch;
            written = db->insertReplaceModel(*user);
            committed = batch.commit();
        } else {
            written = db->insertReplaceModel(*user);
        }
        // A single refusal is used up by the insert above, so the delete is tried just where the
        // disk stays broken.
        if (c.lasting) {
            EXPECT_EQ(db->deleteModel(UserModel::findFirstByID(1)), 0) << c.name;
        }
        std::string out = testing::internal::GetCapturedStdout();
        // In a batch the write may only fail at the commit; either way the caller hears of it.
        EXPECT_FALSE(c.batch ? committed : written == 1) << c.name;
        EXPECT_GT(disk.refusedWrites(), 0) << c.name;
        EXPECT_NE(out.find("SQLiteWrapper error\n"), std::string::npos) << c.name;
        EXPECT_EQ(rawText(store.path(), "SELECT coin FROM UserModel WHERE ID = 1"), "100") << c.name;

        // The same record and the same store object must carry on after the repair, with no
        // reopening by the caller.
        disk.mend();
        EXPECT_EQ(db->insertReplaceModel(*user), 1) << c.name;
        EXPECT_EQ(UserModel::findFirstByID(1)->getCoin(), 200) << c.name;
    }
}

} // namespace
