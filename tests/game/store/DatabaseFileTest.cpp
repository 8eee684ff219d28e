#include "game/store/DatabaseFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseFileTest, ScriptsAreAllOrNothingAndReadsNeverWrite) {
    pk::test::TempDir dir;
    std::string path = dir.file("t.db");
    std::string error;
    ASSERT_TRUE(DatabaseFile::runScript(path, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('a');", error))
        << error;
    EXPECT_FALSE(
        DatabaseFile::runScript(path, "INSERT INTO t VALUES ('b'); INSERT INTO nowhere VALUES (1);", error));
    EXPECT_EQ(error, "no such table: nowhere");

    std::string value;
    ASSERT_TRUE(DatabaseFile::readValue(path, "SELECT group_concat(v) FROM t", value, error)) << error;
    EXPECT_EQ(value, "a");
    ASSERT_TRUE(DatabaseFile::readValue(path, "SELECT NULL", value, error));
    EXPECT_EQ(value, "NULL");
    EXPECT_FALSE(DatabaseFile::readValue(path, "SELECT v FROM t WHERE v = 'z'", value, error));
    EXPECT_EQ(error, "no row");
    EXPECT_FALSE(DatabaseFile::readValue(path, "DELETE FROM t RETURNING v", value, error));
    EXPECT_EQ(error, "attempt to write a readonly database");
    EXPECT_FALSE(DatabaseFile::readValue(path, "", value, error));
    EXPECT_EQ(error, "no statement");
    EXPECT_FALSE(DatabaseFile::readValue(dir.file("none.db"), "SELECT 1", value, error));
    EXPECT_NE(error.find("cannot open the database"), std::string::npos) << error;
}

} // namespace
