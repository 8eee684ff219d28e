/*
 * Checks the two gates a data folder passes before a game runs on it: open(), which takes the
 * folder's lock and proves that files can be written there, and checkDatabase(), which looks at
 * the database file. A damaged database is moved aside and play goes on with a notice, while one
 * that cannot be written stops the start with an error. The permission tests do their work in
 * runAsOrdinaryUser, because root ignores file modes and would be refused nothing.
 */
#include "apps/pebblekin/DataFolder.h"

#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <optional>

namespace app {
namespace {

TEST(DataFolderTest, OneRunAtATimeHoldsTheFolder) {
    pk::test::TempDir dir;
    std::string error;
    {
        DataFolder first;
        ASSERT_TRUE(first.open(dir.path(), error)) << error;
        // Both objects live in one process, so the lock has to work between them too; a POSIX
        // fcntl record lock belongs to the process and would let the second one in.
        DataFolder second;
        EXPECT_FALSE(second.open(dir.path(), error));
        EXPECT_EQ(error, "another Pebblekin is running on the data folder '" + dir.path() +
                             "'; close it or use another --writable folder");
        EXPECT_FALSE(second.isOpen());
    }
    // The inner scope has ended, so first is destroyed and its lock is gone with it.
    DataFolder later;
    EXPECT_TRUE(later.open(dir.path(), error)) << error;
    // The write check leaves nothing behind but the lock file.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), DataFolder::kLockFileName);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(DataFolderTest, AFolderThatTakesNoFileIsRefused) {
    pk::test::TempDir dir;
    std::string folder = dir.file("locked/");
    std::filesystem::create_directory(folder);
    // The ordinary user needs search permission on the parent, or the refusal would come from
    // there and not from the folder under test.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    std::optional<int> refused = pk::test::runAsOrdinaryUser([&] {
        DataFolder data;
        std::string error;
        return !data.open(folder, error) &&
                       error == "cannot write to the data folder '" + folder + "' (Permission denied)"
                   ? 0
                   : 1;
    });
    // Put back before the skip below, which returns from the test.
    chmod(folder.c_str(), 0755);
    if (!refused) {
        GTEST_SKIP() << "cannot run as an ordinary user here";
    }
    EXPECT_EQ(*refused, 0);
}

TEST(DataFolderTest, ADamagedDatabaseIsMovedAsideAndASoundOneKept) {
    pk::test::TempDir dir;
    std::string notice, error;
    // No file yet is the normal first start: success, and no notice.
    EXPECT_TRUE(DataFolder::checkDatabase(dir.file("none.db"), 1700000000, notice, error));
    EXPECT_EQ(notice, "");
    // 4096 bytes of 'x' lack the header SQLite expects, hence 'file is not a database' in the
    // notice.
    std::string path = dir.write("game.db", std::string(4096, 'x'));
    ASSERT_TRUE(DataFolder::checkDatabase(path, 1700000000, notice, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(notice.find("the database '" + path +
                          "' is damaged (file is not a database); it was moved to '" + path + ".damaged-"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("and the game starts afresh"), std::string::npos) << notice;
}

// Left to run, the game would lose every change of the session to store errors nobody reads.
TEST(DataFolderTest, ADatabaseThatRefusesWritingStopsTheStart) {
    pk::test::TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    // SQLite takes an empty file for a valid empty database, so the read-only mode is the one
    // thing to object to.
    std::string path = dir.write("game.db", "");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    std::optional<int> refused = pk::test::runAsOrdinaryUser([&] {
        std::string notice, error;
        return !DataFolder::checkDatabase(path, 1700000000, notice, error) &&
                       error == "cannot write to the database '" + path +
                                    "' (Permission denied); make it writable or use another --writable folder"
                   ? 0
                   : 1;
    });
    if (!refused) {
        GTEST_SKIP() << "cannot run as an ordinary user here";
    }
    EXPECT_EQ(*refused, 0);
    // Unlike a damaged database, a read-only one stays where it is.
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace app
