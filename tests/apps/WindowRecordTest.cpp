#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/HostVerbs.h"
#include "apps/pebblekin/WindowApp.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "support/AppProcess.h"
#include "support/FileTree.h"
#include "support/TempDir.h"
#include "support/WindowPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace app {
namespace {

const std::string kSource = PEBBLEKIN_SOURCE_DIR;

using pk::test::WindowPlayer;

// A session played in a real window (SDL's dummy video driver: a window with no screen behind
// it) by the mouse and keyboard events a player makes, recorded, then replayed headless: it
// reaches the same screen and the same store, which the lines the recorder wrote check.
TEST(WindowRecordTest, AWindowSessionOfAMealABathTheFarmAndAJumpRunReplaysHeadless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pk::test::TempDir dir;
    pk::Script script;
    std::string error;
    HostVerbs::addTo(pk::ScriptVerbs::shared());
    ASSERT_TRUE(script.load(kSource + "/tests/apps/window/session.txt", pk::ScriptVerbs::shared(), error))
        << error;
    WindowPlayer player(script.steps());
    WindowApp::setFrameHook([&player](pk::DesktopWindow& window) { return player.frame(window); });
    const std::string fixture = kSource + "/tests/apps/window/session.sql";
    const std::string recording = dir.file("window.txt");
    int status = AppMain::run(std::vector<std::string>{"--writable", dir.file("played"), "--start", "room",
                                                       "--fixture", fixture, "--record", recording, "--set",
                                                       "network=offline"});
    WindowApp::setFrameHook(nullptr);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(player.finished()) << player.error();

    const std::string text = pk::test::readFile(recording);
    EXPECT_NE(text.find("\ntap-tag 63/50\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nanswer 70 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ndrag-path "), std::string::npos) << text;
    EXPECT_NE(text.find("\ntilt "), std::string::npos) << text;
    // The run ended in a fall: its score, or the share screen a high score leads to.
    EXPECT_TRUE(text.find("\nexpect-scene HighScoreLayer\n") != std::string::npos ||
                text.find("\nexpect-scene SNSLayer\n") != std::string::npos)
        << text;
    const pk::test::AppRun replayed =
        pk::test::runApp({"--headless", "--writable", dir.file("replayed"), "--start", "room", "--fixture",
                          fixture, "--set", "network=offline", "--script", recording});
    EXPECT_EQ(replayed.status, 0) << replayed.output << "\n--- the recording:\n" << text;
}

} // namespace
} // namespace app
