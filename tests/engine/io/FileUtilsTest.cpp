/*
 * Checks file look-up, reading, writing and removal against real files in temporary folders.
 * Look-ups walk an ordered list of search folders that ends with the resource root, and their
 * results are remembered, so many checks turn on when a remembered answer must be dropped. TempDir
 * writes go straight to the disk and FileUtils does not learn of them, which is how the tests tell
 * a remembered answer from a new one. FileUtils is a shared instance, so the fixture sets its root
 * and search list before each test and replaces them after it.
 */
#include "engine/io/FileUtils.h"

#include "engine/base/LogCapture.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace pk {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::sharedFileUtils();
        files->setResourceRoot(root.path());
        files->setSearchPaths({});
    }
    void TearDown() override {
        files->setSearchPaths({});
        // The instance outlives the test's temporary folder, so its root is moved to a folder that
        // stays.
        files->setResourceRoot(std::filesystem::temp_directory_path().string());
    }

    test::TempDir root;
    test::TempDir outside;
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, FirstFolderWinsAndRootComesLast) {
    root.write("a.png", "root");
    root.write("First/a.png", "first");
    root.write("Second/a.png", "second");
    root.write("Second/b.png", "second");
    root.write("c.png", "root");
    root.write("Main/back/x.png", "nested");
    outside.write("d.png", "outside");
    // Cuts the trailing separator that path() carries, to check that setSearchPaths puts it back.
    std::string absolute = outside.path().substr(0, outside.path().size() - 1); // no separator

    files->setSearchPaths({"First", "Second/", absolute});
    // Relative entries are placed under the root, every entry ends with one separator, and the
    // root is added last though it was not in the list.
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{root.file("First/"), root.file("Second/"),
                                                                 outside.path(), root.path()}));
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"a.png", root.file("First/a.png")},
        {"b.png", root.file("Second/b.png")},
        {"c.png", root.file("c.png")},
        {"d.png", outside.file("d.png")},
        {"Main/back/x.png", root.file("Main/back/x.png")},
        {"missing.png", ""},
        {"", ""},
        {"First", ""}, // a folder is not a file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
        // Existence has to agree with the look-up in every case, so an empty path always means
        // there is no such file.
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    EXPECT_EQ(files->getStringFromFile("a.png"), "first");

    // A new list replaces the old one whole, including what was remembered.
    files->setSearchPaths({"Second"});
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.file("Second/a.png"));
    // The one folder given and the root behind it.
    EXPECT_EQ(files->getSearchPaths().size(), 2u);
}

// Look-ups are remembered, misses included, so that a name no folder has costs no file-system
// calls the second time; a new list, a write through FileUtils or a purge makes them look again,
// and a remembered file that vanished is looked for again when it is read.
TEST_F(FileUtilsTest, LookupsAreRememberedUntilTheFoldersChange) {
    root.write("Second/a.png", "second");
    files->setSearchPaths({"First", "Second"});
    EXPECT_EQ(files->fullPathForFilename("new.png"), "");
    // Written past FileUtils, so the remembered miss still stands until the purge.
    root.write("First/new.png", "x");
    EXPECT_EQ(files->fullPathForFilename("new.png"), "");
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("new.png"), root.file("First/new.png"));

    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    root.write("Second/late.png", "x");
    // The list is the same as before, but setting it again is enough to forget the miss.
    files->setSearchPaths({"First", "Second"});
    EXPECT_EQ(files->fullPathForFilename("late.png"), root.file("Second/late.png"));

    EXPECT_EQ(files->fullPathForFilename("written.txt"), "");
    // Written through FileUtils, which drops the remembered miss by itself, so no purge is needed
    // before the read.
    ASSERT_TRUE(files->writeDataToFile("saved", root.file("Second/written.txt")));
    EXPECT_EQ(files->getStringFromFile("written.txt"), "saved");

    root.write("First/a.png", "first");
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.file("First/a.png"));
    std::filesystem::remove(root.file("First/a.png"));
    // The remembered path leads to the file just deleted. The read notices that, looks again and
    // falls back to the copy in Second.
    EXPECT_EQ(files->getStringFromFile("a.png"), "second");
    // The read also replaced the remembered path, so a plain look-up agrees with it.
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.file("Second/a.png"));
    std::filesystem::remove(root.file("Second/a.png"));
    EXPECT_TRUE(files->getDataFromFile("a.png").empty());
}

// The entry "Data" is kept as it was given and placed under the new root, and the miss remembered
// under the old root is forgotten.
TEST_F(FileUtilsTest, RootChangeResolvesRelativeEntriesAgain) {
    test::TempDir other;
    other.write("Data/a.png", "other");
    files->setSearchPaths({"Data"});
    EXPECT_EQ(files->fullPathForFilename("a.png"), "");
    files->setResourceRoot(other.path());
    EXPECT_EQ(files->fullPathForFilename("a.png"), other.file("Data/a.png"));
}

TEST_F(FileUtilsTest, AbsoluteNamesAndWholeFileReads) {
    // The length is passed because the text has a zero byte in the middle; without it the string
    // would end after 4 of its 7 bytes.
    std::string binary("\x89PNG\0\x01\xff", 7);
    std::string path = outside.write("pic.png", binary);
    EXPECT_EQ(files->fullPathForFilename(path), path);
    EXPECT_EQ(files->fullPathForFilename(outside.file("none.png")), "");

    std::vector<unsigned char> data = files->getDataFromFile(path);
    EXPECT_EQ(std::string(data.begin(), data.end()), binary);
    EXPECT_EQ(files->getStringFromFile(path), binary);
    EXPECT_TRUE(files->getDataFromFile("none.png").empty());
    EXPECT_EQ(files->getStringFromFile("none.png"), "");
}

TEST_F(FileUtilsTest, ReadFileTakesRegularFilesOnly) {
    // 102407 bytes, not a multiple of a usual block size, with a zero byte inside, so a read that
    // stops at a zero or loses the last partial block shows up.
    std::string big(100 * 1024 + 7, 'x');
    big[50 * 1024] = '\0';
    outside.write("folder/inside.txt", "x");
    struct Case {
        std::string path;
        bool read;
        std::string text;
    };
    const Case cases[] = {
        {outside.write("big.bin", big), true, big},
        {outside.write("empty.txt", ""), true, ""},
        {outside.file("none.txt"), false, ""},
        {outside.file("folder"), false, ""},
        {"/dev/null", false, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a failed read empties the text and does not leave the old
        // one.
        std::string text = "stale";
        EXPECT_EQ(FileUtils::readFile(c.path, text), c.read) << c.path;
        EXPECT_EQ(text, c.text) << c.path;
    }
}

TEST_F(FileUtilsTest, WritableFolderEndsWithSeparatorAndIsCreated) {
    std::string dir = outside.file("deep/er");
    files->setWritablePath(dir);
    EXPECT_EQ(files->getWritablePath(), dir + "/");
    EXPECT_TRUE(files->isDirectoryExist(dir));

    // Copied into a string, because the pointer from getenv may not survive the setenv calls
    // below.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", outside.file("xdg").c_str(), 1);
    // An empty path selects the default folder: under XDG_DATA_HOME when that is set, otherwise
    // under .local/share in HOME.
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), outside.file("xdg/pebblekin/"));
    EXPECT_TRUE(files->isDirectoryExist(outside.file("xdg/pebblekin")));

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", outside.file("home").c_str(), 1);
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), outside.file("home/.local/share/pebblekin/"));
    setenv("HOME", savedHome.c_str(), 1);
    files->setWritablePath(outside.path());
}

TEST_F(FileUtilsTest, WriteReplacesWholeFile) {
    std::string path = outside.file("out.txt");
    ASSERT_TRUE(files->writeDataToFile("first version", path));
    // Shorter than the first text on purpose: writing over it without cutting the file would leave
    // "secondversion".
    ASSERT_TRUE(files->writeDataToFile("second", path));
    EXPECT_EQ(files->getStringFromFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    LogCapture log;
    // Folders on the way are not created. The write fails and leaves a single log line.
    EXPECT_FALSE(files->writeDataToFile("x", outside.file("no/such/folder/out.txt")));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(FileUtilsRemoveTest, RemovesTreesButNeverFollowsLinksOrLeavesTheWritableFolder) {
    namespace fs = std::filesystem;
    FileUtils* files = FileUtils::sharedFileUtils();
    test::TempDir writable;
    test::TempDir outside;
    files->setWritablePath(writable.path());
    outside.write("keep/precious.txt", "mine");
    writable.write("tmpdir/pack/files/a.png", "a");
    writable.write("tmpdir/pack/files/Story/1_1/b.png", "b");
    // A link within the tree to be removed. Following it would delete precious.txt outside the
    // writable folder.
    fs::create_directory_symlink(outside.file("keep"), writable.file("tmpdir/pack/files/link"));
    fs::create_directory_symlink(outside.file("keep"), writable.file("linked"));
    writable.write("other/file.txt", "stays");

    LogCapture log;
    EXPECT_TRUE(files->removeDirectory(writable.file("tmpdir")));
    EXPECT_FALSE(fs::exists(writable.file("tmpdir")));
    EXPECT_TRUE(files->removeDirectory(writable.file("linked/"))) << "the link goes, not its target";
    // Looks at the link itself. A plain exists follows it and would also report false for a link
    // left behind whose target was deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(writable.file("linked"))));
    // A folder that is not there counts as removed, without a log line.
    EXPECT_TRUE(files->removeDirectory(writable.file("missing")));
    EXPECT_TRUE(log.lines().empty());

    // Made again because the removal above took the first link away.
    fs::create_directory_symlink(outside.file("keep"), writable.file("linked"));
    // The first three are spellings of the writable folder itself. The others lie above or beside
    // it, or are reached through the link, so comparing the start of the path text would not be
    // enough to refuse them.
    for (const std::string& refused : {writable.path(), writable.file("."), writable.file("other/.."),
                                       writable.file("../"), outside.file("keep"), writable.file("../keep"),
                                       writable.file("linked/precious.txt"), std::string("/")}) {
        EXPECT_FALSE(files->removeDirectory(refused)) << refused;
    }
    EXPECT_EQ(log.count("refusing to remove"), 8u);
    EXPECT_TRUE(fs::exists(outside.file("keep/precious.txt")));
    EXPECT_TRUE(fs::exists(writable.file("other/file.txt")));
    files->setWritablePath("");
}

} // namespace
} // namespace pk
