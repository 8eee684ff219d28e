/*
 * Exercises the shared settings object against a real file in a temporary folder: saving and
 * reloading, a write that fails, and files that cannot be read. Values live in memory until flush
 * writes them. Purging drops the shared object, so the next sharedUserDefault() call loads from
 * disk, and the tests purge whenever they need to see what the file really holds. Pointers taken
 * before a purge must be fetched again.
 */
#include "engine/io/UserDefault.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/io/FileUtils.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace pk {
namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the purge, so the object built next reads its file from here
        // and not from an earlier test's folder.
        FileUtils::sharedFileUtils()->setWritablePath(dir.path());
        UserDefault::purge();
    }
    void TearDown() override { UserDefault::purge(); }

    std::string fileText() const { return FileUtils::sharedFileUtils()->getStringFromFile(settingsPath()); }
    std::string settingsPath() const { return dir.file(UserDefault::kFileName); }

    AutoreleasePool pool;
    test::TempDir dir;
};

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndReload) {
    UserDefault* settings = UserDefault::sharedUserDefault();
    EXPECT_EQ(settings->getFilePath(), settingsPath());
    // A key that was never set gives the caller's default, or an empty string when none is passed.
    EXPECT_EQ(settings->getStringForKey("soudStatus"), "");
    EXPECT_EQ(settings->getIntegerForKey("loginBnLuckKey", 7), 7);
    EXPECT_TRUE(settings->getBoolForKey("jp.tk.zel.AndroidGrumbo.ApplicationFirstLaunchKey", true));

    settings->setStringForKey("soudStatus", "true");
    // These characters are markup in XML, so they come back whole only if they are escaped on
    // writing.
    settings->setStringForKey("popDate", "2024/01/02 <&>");
    settings->setStringForKey("name", "小绿");
    settings->setIntegerForKey("loginBnLuckKey", -3);
    settings->setBoolForKey("jp.tk.zel.AndroidGrumbo.ApplicationFirstLaunchKey", false);
    settings->setStringForKey("count", "12");
    ASSERT_TRUE(settings->flush());
    EXPECT_NE(fileText().find("<key>soudStatus</key>"), std::string::npos);

    UserDefault::purge();
    settings = UserDefault::sharedUserDefault();
    EXPECT_EQ(settings->getStringForKey("soudStatus"), "true");
    EXPECT_EQ(settings->getStringForKey("popDate"), "2024/01/02 <&>");
    EXPECT_EQ(settings->getStringForKey("name"), "小绿");
    EXPECT_EQ(settings->getIntegerForKey("loginBnLuckKey"), -3);
    // The default is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_FALSE(settings->getBoolForKey("jp.tk.zel.AndroidGrumbo.ApplicationFirstLaunchKey", true));
    // Stored as the text "12" and converted when read as a number.
    EXPECT_EQ(settings->getIntegerForKey("count"), 12);
}

TEST_F(UserDefaultTest, FailedFlushKeepsThePreviousFile) {
    UserDefault* settings = UserDefault::sharedUserDefault();
    settings->setStringForKey("soudStatus", "true");
    ASSERT_TRUE(settings->flush());
    const std::string before = fileText();

    // A folder where the temporary file must go makes the write fail half-way.
    std::filesystem::create_directory(settingsPath() + ".tmp");
    // This changes only the value in memory; the file still says "true".
    settings->setStringForKey("soudStatus", "false");
    {
        LogCapture log;
        EXPECT_FALSE(settings->flush());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_EQ(fileText(), before);
    // Drops the unsaved "false", so the next read comes from the file that the failed flush left
    // alone.
    UserDefault::purge();
    EXPECT_EQ(UserDefault::sharedUserDefault()->getStringForKey("soudStatus"), "true");

    // With the folder out of the way the same change can be saved.
    std::filesystem::remove(settingsPath() + ".tmp");
    UserDefault::sharedUserDefault()->setStringForKey("soudStatus", "false");
    EXPECT_TRUE(UserDefault::sharedUserDefault()->flush());
    UserDefault::purge();
    EXPECT_EQ(UserDefault::sharedUserDefault()->getStringForKey("soudStatus"), "false");
}

TEST_F(UserDefaultTest, MissingOrBadFileReadsEmptyAndABadOneIsKeptAside) {
    // 50,000 levels: the parsing library would run out of stack on it.
    std::string deep = "<?xml version=\"1.0\"?><plist><dict><key>k</key>";
    for (int i = 0; i < 50000; ++i) {
        deep += "<array>";
    }
    struct Case {
        const char* what;
        // An empty string is a file of no bytes, which counts as damaged, while nullopt leaves
        // nothing to keep aside.
        std::optional<std::string> contents; // nullopt: no file
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"garbage", "\x01\x02 not settings"},
        {"cut short", "<?xml version=\"1.0\"?><plist><dict><key>soudStatus</key><str"},
        {"array at the root", "<?xml version=\"1.0\"?><plist><array><string>true</string></array></plist>"},
        {"no XML declaration", "<plist><dict><key>soudStatus</key><string>x</string></dict></plist>"},
        {"binary", std::string("bplist00\xd1\x01\x02", 11) + std::string(40, '\0')},
        {"nested 50000 deep", deep},
    };
    for (const Case& c : cases) {
        // Clears the copies kept by the case before, which would otherwise be counted in this one.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        if (c.contents) {
            dir.write(UserDefault::kFileName, *c.contents);
        }
        UserDefault::purge();
        // Must start before the settings are loaded, because loading is what logs the problem.
        LogCapture log;
        UserDefault* settings = UserDefault::sharedUserDefault();
        // The file without an XML declaration does hold this key, with the value x; getting
        // "default" shows that it was rejected as a whole.
        EXPECT_EQ(settings->getStringForKey("soudStatus", "default"), "default") << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what;
        // What the player had is kept beside, never overwritten.
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            // Only the start of the name is compared, as the rest is not fixed here.
            if (entry.path().filename().string().starts_with(std::string(UserDefault::kFileName) +
                                                             ".damaged-")) {
                ++kept;
                EXPECT_EQ(FileUtils::sharedFileUtils()->getStringFromFile(entry.path().string()), *c.contents)
                    << c.what;
            }
        }
        // The optional is tested for being present, not for having text: the empty file expects 1
        // copy, the missing one 0.
        EXPECT_EQ(kept, c.contents ? 1 : 0) << c.what;
        // The settings stay usable and the next flush writes a sound file.
        settings->setStringForKey("soudStatus", "true");
        EXPECT_TRUE(settings->flush()) << c.what;
        // Reloading proves that the new file can be read, not merely that flush returned true.
        UserDefault::purge();
        EXPECT_EQ(UserDefault::sharedUserDefault()->getStringForKey("soudStatus"), "true") << c.what;
    }
}

} // namespace
} // namespace pk
