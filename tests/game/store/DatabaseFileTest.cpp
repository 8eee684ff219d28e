/*
 * Exercises the database file helpers on real SQLite files in a temporary folder. A script is run
 * and read back to show that it applies whole or not at all. Sound, cut, foreign and half-written
 * files are then given to the health check, and a damaged file is finally renamed out of the way.
 * Failures come back as a return value plus a message in an out parameter, so the tests compare
 * both.
 */
#include "game/store/DatabaseFile.h"

#include "support/TempDir.h"
#include "tests/game/util/LocalZone.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

TEST(DatabaseFileTest, ScriptsAreAllOrNothingAndReadsNeverWrite) {
    pk::test::TempDir dir;
    std::string path = dir.file("t.db");
    std::string error;
    ASSERT_TRUE(DatabaseFile::runScript(path, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('a');", error))
        << error;
    // The first INSERT is valid and the second names a missing table. If the script were not one
    // transaction, the 'b' row would stay and the read below would give "a,b".
    EXPECT_FALSE(
        DatabaseFile::runScript(path, "INSERT INTO t VALUES ('b'); INSERT INTO nowhere VALUES (1);", error));
    EXPECT_EQ(error, "no such table: nowhere");

    std::string value;
    ASSERT_TRUE(DatabaseFile::readValue(path, "SELECT group_concat(v) FROM t", value, error)) << error;
    EXPECT_EQ(value, "a");
    // An SQL NULL still counts as a row and comes back as the text "NULL", unlike the "no row"
    // failure below.
    ASSERT_TRUE(DatabaseFile::readValue(path, "SELECT NULL", value, error));
    EXPECT_EQ(value, "NULL");
    EXPECT_FALSE(DatabaseFile::readValue(path, "SELECT v FROM t WHERE v = 'z'", value, error));
    EXPECT_EQ(error, "no row");
    // RETURNING makes this DELETE yield a row like a SELECT, so only a read-only connection stops
    // it.
    EXPECT_FALSE(DatabaseFile::readValue(path, "DELETE FROM t RETURNING v", value, error));
    EXPECT_EQ(error, "attempt to write a readonly database");
    EXPECT_FALSE(DatabaseFile::readValue(path, "", value, error));
    EXPECT_EQ(error, "no statement");
    // SELECT 1 needs no table, so it would succeed if opening created the absent file.
    EXPECT_FALSE(DatabaseFile::readValue(dir.file("none.db"), "SELECT 1", value, error));
    EXPECT_NE(error.find("cannot open the database"), std::string::npos) << error;
}

// Reads in binary mode so that the copy matches the file byte for byte.
std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DatabaseFileTest, CheckTellsSoundFromDamagedFiles) {
    pk::test::TempDir dir;
    std::string error;
    std::string sound = dir.file("sound.db");
    // Enough rows for many pages, so that cutting the file loses some.
    ASSERT_TRUE(DatabaseFile::runScript(
        sound,
        "CREATE TABLE t (v TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO t SELECT printf('%0100d', i) FROM n;",
        error))
        << error;
    // The first half keeps a valid header whose page count no longer fits the file's length, so it
    // is reported as malformed rather than as a foreign file.
    std::string whole = bytes(sound);
    std::string truncated = dir.write("truncated.db", whole.substr(0, whole.size() / 2));
    std::string text = dir.write("text.db", std::string(4096, 'x'));
    std::string empty = dir.write("empty.db", "");
    struct Case {
        std::string path;
        DatabaseFile::Health health;
        const char* problem;
    };
    const Case cases[] = {
        {sound, DatabaseFile::Health::Healthy, ""},
        {empty, DatabaseFile::Health::Healthy, ""},
        {dir.file("none.db"), DatabaseFile::Health::Missing, ""},
        {text, DatabaseFile::Health::Damaged, "file is not a database"},
        {truncated, DatabaseFile::Health::Damaged, "database disk image is malformed"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(DatabaseFile::check(c.path, problem), c.health) << c.path;
        EXPECT_EQ(problem, c.problem) << c.path;
    }
}

// A writer killed mid-transaction leaves a hot journal beside a half-written file: the check
// rolls it back and finds the file sound, as the next launch must, instead of calling it damaged.
TEST(DatabaseFileTest, CheckRollsBackWhatAKilledWriterLeft) {
    pk::test::TempDir dir;
    std::string path = dir.file("t.db");
    std::string error;
    ASSERT_TRUE(DatabaseFile::runScript(
        path,
        "CREATE TABLE t (v TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO t SELECT printf('%0100d', i) FROM n;",
        error))
        << error;
    // fork copies unflushed output buffers into the child, so stdout is emptied first.
    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A tiny page cache spills the changed pages into the file before the commit.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The update touches every row, about 200,000 bytes of text, far more than one cached
        // page. SQLite must write the old pages to the journal before it overwrites them in the
        // file.
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE t SET v = 'changed';", nullptr, nullptr,
                     nullptr);
        // Leaving without closing the connection or running exit handlers means nothing commits or
        // rolls back, so the journal stays behind.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Without a journal there would be nothing to roll back, and the checks below would prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));

    std::string problem;
    EXPECT_EQ(DatabaseFile::check(path, problem), DatabaseFile::Health::Healthy) << problem;
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    std::string value;
    // Zero changed rows shows that the old contents returned, not merely that the file is well
    // formed.
    ASSERT_TRUE(DatabaseFile::readValue(path, "SELECT count(*) FROM t WHERE v = 'changed'", value, error));
    EXPECT_EQ(value, "0");
}

TEST(DatabaseFileTest, MoveAsideKeepsTheFileAndItsJournalUnderADatedName) {
    // The dated name is built from local time, so the zone is fixed: 1700000000 is 2023-11-14
    // 22:13:20 in UTC.
    LocalZone utc("UTC");
    pk::test::TempDir dir;
    std::string path = dir.write("game.db", "damaged bytes");
    dir.write("game.db-journal", "journal bytes");
    std::string error;
    std::string aside = DatabaseFile::moveAside(path, 1700000000, error);
    EXPECT_EQ(aside, dir.file("game.db.damaged-20231114-221320")) << error;
    EXPECT_EQ(bytes(aside), "damaged bytes");
    EXPECT_EQ(bytes(aside + "-journal"), "journal bytes");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    // The same second again does not overwrite the first.
    dir.write("game.db", "again");
    EXPECT_EQ(DatabaseFile::moveAside(path, 1700000000, error), aside + "-2");
    EXPECT_EQ(bytes(aside), "damaged bytes");
    // The previous call already moved the file, so there is nothing left to rename and the result
    // is an empty name.
    EXPECT_EQ(DatabaseFile::moveAside(path, 1700000000, error), "");
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
}

} // namespace
