/*
 * Checks how argument lists become AppOptions, which error text a refused list gives, and what the
 * usage text contains, all without starting the application. parse() returns whether the list was
 * accepted and fills either the options or the error. Several tests pass one AppOptions object
 * through successive calls, so they also require that each call starts from the defaults.
 */
#include "apps/pebblekin/CommandLine.h"

#include "engine/app/ScriptVerbs.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// A value may follow its flag as the next word or after an equals sign; the list mixes both, as in
// --writable /w/ and --resources=/r.
TEST(CommandLineTest, ReadsEveryFlagInBothSpellings) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(
        CommandLine::parse({"--headless", "--demo", "--writable", "/w/", "--resources=/r", "--settings",
                            "s.conf", "--script", "demo.txt", "--seconds", "2.5", "--screenshot=out.png"},
                           options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.demo);
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.writable, "/w/");
    EXPECT_EQ(options.resources, "/r");
    EXPECT_EQ(options.settings, "s.conf");
    EXPECT_EQ(options.script, "demo.txt");
    // `seconds` is optional, and an empty optional never equals 2.5, so this also proves that a
    // value was set.
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.screenshot, "out.png");

    // The options still hold the values of the first call; an empty list has to clear them.
    ASSERT_TRUE(CommandLine::parse({}, options, error));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.demo);
    EXPECT_FALSE(options.seconds.has_value());
    EXPECT_TRUE(options.writable.empty());

    // The window takes the folder flags too; --help goes with anything.
    ASSERT_TRUE(CommandLine::parse({"--writable", "/w/", "--settings", "s.conf"}, options, error));
    // --script without --headless is refused on its own, as the next test shows, but --help lifts
    // that rule.
    ASSERT_TRUE(CommandLine::parse({"--script", "x", "--help"}, options, error));
    EXPECT_TRUE(options.help);
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The three bad --seconds values share one message that quotes the text as typed: 'two' is no
    // number, -1 lies below 0 and 1e9 lies above 86400. An empty value after the equals sign
    // counts as a missing one.
    const Case cases[] = {
        {{"--headless", "--fast"}, "unknown option '--fast'"},
        {{"demo.txt"}, "unknown option 'demo.txt'"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless", "--script="}, "--script needs a value"},
        {{"--headless", "--seconds", "two"},
         "--seconds needs a number of seconds from 0 to 86400, got 'two'"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number of seconds from 0 to 86400, got '-1'"},
        {{"--headless", "--seconds", "1e9"},
         "--seconds needs a number of seconds from 0 to 86400, got '1e9'"},
        {{"--headless", "--fixture", "f.sql"}, "--fixture works only with --start"},
        {{"--headless", "--start", "room", "--fixture", "f.sql"},
         "--fixture changes the save it runs on: name its data folder with --writable DIR"},
        {{"--demo", "--start", "room"}, "--start works only without --demo"},
        {{"--start"}, "--start needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--demo=1"}, "--demo takes no value"},
        {{"--script", "demo.txt"}, "--script works only with --headless"},
        {{"--seconds", "1"}, "--seconds works only with --headless"},
        {{"--screenshot", "a.png"}, "--screenshot works only with --headless"},
    };
    for (const Case& c : cases) {
        // Fresh objects for each row keep an earlier row's error from passing for this one's.
        AppOptions options;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLineTest, StartTakesTheWordsUpToTheNextOption) {
    AppOptions options;
    std::string error;
    // The words after high-score are collected until --headless, giving 120 and 30. --fixture is
    // accepted because both --start and --writable are present.
    ASSERT_TRUE(CommandLine::parse(
        {"--start", "high-score", "120", "30", "--headless", "--writable", "d", "--fixture", "f.sql"},
        options, error))
        << error;
    EXPECT_EQ(options.start, "high-score");
    EXPECT_EQ(options.startArgs, (std::vector<std::string>{"120", "30"}));
    EXPECT_EQ(options.fixture, "f.sql");
    EXPECT_TRUE(options.headless);
    // Reuses the filled options, so the arguments 120 and 30 must be gone afterwards.
    ASSERT_TRUE(CommandLine::parse({"--start=room"}, options, error)) << error;
    EXPECT_EQ(options.start, "room");
    EXPECT_TRUE(options.startArgs.empty());
}

TEST(CommandLineTest, UsageListsFlagsAndRegisteredSteps) {
    pk::ScriptVerbs verbs;
    // The step has null for its last two members, so the usage text must be built without calling
    // them.
    verbs.add("answer", {"answer TAG BUTTON", "ii", nullptr, nullptr});
    std::string usage = CommandLine::usage(verbs);
    // The drag step is not added by this test, so usage() must list steps beyond the one
    // registered above.
    for (const char* part :
         {"--headless", "--demo", "network_hosts =", "facebook_friends_json =", "--writable DIR",
          "--resources DIR", "--settings FILE", "--script FILE", "--seconds S", "--screenshot FILE", "--help",
          "--start SCREEN [ARGS]", "room [ENTRY]", "--fixture FILE.sql", "drag X1 Y1 X2 Y2 S",
          "answer TAG BUTTON"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

} // namespace
} // namespace app
