/*
 * Follows settings from text to the game and checks what comes out at the end. The settings text
 * is parsed first, command-line overrides are set on top of it, and the loader then turns the
 * merged result into GameSettings, so that order decides which value wins. The other tests cover
 * how a bad value ends a run and what the help text lists.
 */
#include "apps/pebblekin/GameSettingsLoader.h"

#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/AppSettings.h"
#include "apps/pebblekin/CommandLine.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/base/LogCapture.h"
#include "game/app/GameApp.h"
#include "game/app/GameSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(GameSettingsLoaderTest, FileValuesAndOverridesReachTheGame) {
    AppSettings file;
    file.parse("api_host = api.test\ncontent_host = http://127.0.0.1:9/\napi_key = Ab12Cd\n"
               "facebook_page_id = 123\ntwitter_app_url = twitter://user?screen_name=zel\ndebug = yes\n"
               "network = offline\n",
               "settings.conf");
    AppOptions options;
    std::string error;
    // An override may be two words or one word joined by '='. The pair is cut at its first '=', so
    // api_key=Zz9=9 keeps Zz9=9 as its value.
    ASSERT_TRUE(CommandLine::parse({"--set", "api_key=Zz9=9", "--set=debug=no"}, options, error)) << error;
    ASSERT_EQ(options.overrides.size(), 2u);
    for (const auto& [key, value] : options.overrides) {
        file.set(key, value);
    }
    GameSettings settings;
    ASSERT_TRUE(GameSettingsLoader::load(file, settings, error)) << error;
    EXPECT_EQ(settings.apiHost(), "https://api.test");
    EXPECT_EQ(settings.contentHost(), "http://127.0.0.1:9");
    EXPECT_EQ(settings.apiKey(), "Zz9=9");
    EXPECT_EQ(settings.facebookPageId(), "123");
    EXPECT_EQ(settings.twitterAppUrl(), "twitter://user?screen_name=zel");
    EXPECT_FALSE(settings.isDebug());

    // In turn: no pair at all, a pair without '=', and an empty key.
    for (const char* bad : {"--set", "--set=novalue", "--set==x"}) {
        EXPECT_FALSE(CommandLine::parse({bad}, options, error)) << bad;
    }
}

TEST(GameSettingsLoaderTest, BadValuesStopTheAppWithoutPrintingThem) {
    pk::test::TempDir dir;
    std::string conf = dir.write("s.conf", "api_key = Secret 77\n");
    pk::LogCapture quiet;
    testing::internal::CaptureStderr();
    int status = AppMain::run({"--headless", "--writable", dir.path(), "--settings", conf});
    std::string text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, CommandLine::kBadInput);
    EXPECT_NE(text.find("api_key"), std::string::npos) << text;
    // The error names the key but must not repeat the value, which may be a secret.
    EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
}

TEST(GameSettingsLoaderTest, HelpListsEveryKey) {
    std::string usage = CommandLine::usage(pk::ScriptVerbs::shared());
    for (const GameSettings::Key& key : GameSettings::keys()) {
        EXPECT_NE(usage.find(std::string("  ") + key.name + " = "), std::string::npos) << key.name;
    }
    EXPECT_NE(usage.find("--set KEY=VALUE"), std::string::npos);
}

} // namespace
} // namespace app
