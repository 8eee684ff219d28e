/*
 * Feeds settings text to AppSettings and checks what it keeps and what it logs. Most input goes
 * through parse(), whose second argument is the file name put into warnings; load() does the same
 * job from disk and reports failure through its return value and an error string. Unknown keys are
 * a separate pass: warnUnknownKeys() asks the caller's predicate about the stored keys, so it has
 * to run after the parsing and the set() calls. LogCapture is created first in the tests that read
 * the log, so that it catches the warnings of the parsing itself.
 */
#include "apps/pebblekin/AppSettings.h"

#include "engine/base/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

TEST(AppSettingsTest, ReadsKeyValueLines) {
    pk::LogCapture log;
    AppSettings settings;
    // The text starts with a UTF-8 byte order mark; if it stayed, the first line would not begin
    // with '#' and would be logged as a bad line, failing the empty-log check below.
    settings.parse("\xEF\xBB\xBF# hosts\n"
                   "api_host = https://api.example.test\n"
                   "\n"
                   "  api_key=abc123  \r\n"
                   "facebook_page = fb://page/#12  \n"
                   "debug = Yes\n"
                   "api_host = http://127.0.0.1:8080\n"
                   "empty =\n",
                   "settings.conf");
    EXPECT_EQ(settings.get("api_host"), "http://127.0.0.1:8080"); // the last one wins
    EXPECT_EQ(settings.get("api_key"), "abc123");
    EXPECT_EQ(settings.get("facebook_page"), "fb://page/#12"); // '#' inside a value is kept
    EXPECT_TRUE(settings.has("empty"));
    EXPECT_EQ(settings.get("empty", "x"), "");
    EXPECT_EQ(settings.get("missing", "fallback"), "fallback");
    EXPECT_TRUE(settings.flag("debug"));
    // api_host appears twice but counts once, and the empty value counts: api_host, api_key,
    // facebook_page, debug, empty.
    EXPECT_EQ(settings.values().size(), 5u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(AppSettingsTest, BadLinesAreSkippedWithoutEchoingThem) {
    pk::LogCapture log;
    AppSettings settings;
    settings.parse("api_key secret99\n= secret98\nbad key = secret97\ndebug = maybe\nok = 1\n", "s.conf");
    // The two are debug and ok: 'maybe' is stored as text, and it is flag() that turns it down.
    EXPECT_EQ(settings.values().size(), 2u);
    EXPECT_TRUE(settings.flag("ok"));
    EXPECT_TRUE(settings.flag("debug", true)); // not a yes/no value: the default
    EXPECT_FALSE(settings.flag("debug", false));
    EXPECT_TRUE(log.contains("s.conf:1:"));
    EXPECT_TRUE(log.contains("s.conf:2:"));
    EXPECT_TRUE(log.contains("s.conf:3:"));
    for (const std::string& line : log.lines()) {
        // A bad line may hold a mistyped key or password, so the log gives its place and never its
        // content.
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("maybe"), std::string::npos) << line;
    }
}

TEST(AppSettingsTest, UnknownKeysAreNamedWithTheirPlace) {
    pk::LogCapture log;
    AppSettings settings;
    settings.parse("network = online\nnetwrok = off\n# netwrok = x\napi_key = s3cret\n", "my.conf");
    settings.set("colour", "red");
    settings.set("network", "offline");
    settings.warnUnknownKeys([](const std::string& key) { return key == "network" || key == "api_key"; });
    std::vector<std::string> warnings;
    for (const std::string& line : log.lines()) {
        if (line.find("unknown setting") != std::string::npos) {
            warnings.push_back(line);
        }
    }
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("--set: unknown setting 'colour', ignored"), std::string::npos) << warnings[0];
    // The place is the line in the file, 2 here; a value given through set() has none and is
    // reported under --set.
    EXPECT_NE(warnings[1].find("my.conf:2: unknown setting 'netwrok', ignored"), std::string::npos)
        << warnings[1];
    EXPECT_FALSE(log.contains("s3cret"));
}

TEST(AppSettingsTest, LoadsAFileAndReportsAMissingOne) {
    pk::test::TempDir dir;
    AppSettings settings;
    std::string error;
    ASSERT_TRUE(settings.load(dir.write("settings.conf", "content_host = http://c.test\n"), error));
    EXPECT_EQ(settings.get("content_host"), "http://c.test");

    EXPECT_FALSE(settings.load(dir.file("none.conf"), error));
    EXPECT_EQ(error, "cannot read settings file '" + dir.file("none.conf") + "'");
    // A failed load also drops what the earlier load had stored.
    EXPECT_TRUE(settings.values().empty());
    // Linux lets a folder be opened for reading and fails at the read, so a check of the open
    // alone would take it for an empty file.
    dir.write("folder/settings.conf", "content_host = http://c.test\n");
    EXPECT_FALSE(settings.load(dir.file("folder"), error));
    EXPECT_EQ(error, "cannot read settings file '" + dir.file("folder") + "'");
}

} // namespace
} // namespace app
