#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/HostVerbs.h"
#include "apps/pebblekin/WindowApp.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/app/TagPath.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
#include "support/RawSqlite.h"
#include "support/TempDir.h"
#include "support/WindowPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace app {
namespace {

const std::string kSource = PEBBLEKIN_SOURCE_DIR;

// The other menu's web pages played in a real window (SDL's dummy video driver) by the mouse and
// the keyboard: the host's web-view panel answers the clicks on its buttons and Escape, and every
// page leads back to the other menu.
TEST(WindowWebPanelTest, HelpAndInformationAnswerTheMouseAndEscapeAndReturnToTheOtherMenu) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pk::test::TempDir dir;
    pk::Script script;
    std::string error;
    HostVerbs::addTo(pk::ScriptVerbs::shared());
    ASSERT_TRUE(script.load(kSource + "/tests/apps/window/web_panel.txt", pk::ScriptVerbs::shared(), error))
        << error;
    pk::test::WindowPlayer player(script.steps());
    std::vector<std::string> screens;
    WindowApp::setFrameHook([&](pk::DesktopWindow& window) {
        // Until the first screen is in, an earlier run's may still show.
        const std::string screen =
            pk::Director::sharedDirector()->getNextScene() ? "" : pk::TagPath::runningScreen();
        if (screen.ends_with("Layer") && (screens.empty() || screens.back() != screen)) {
            screens.push_back(screen);
        }
        return player.frame(window);
    });
    const std::string playthrough = kSource + "/tests/playthrough/";
    const std::vector<std::string> options = {"--start",    "room",
                                              "--fixture",  playthrough + "every_button.sql",
                                              "--settings", playthrough + "every_button.conf",
                                              "--set",      "open_browser=no"};
    const std::string recording = dir.file("window.txt");
    std::vector<std::string> args = {"--writable", dir.file("data"), "--record", recording};
    args.insert(args.end(), options.begin(), options.end());
    const int status = AppMain::run(args);
    WindowApp::setFrameHook(nullptr);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(player.finished()) << player.error();

    // Escape on the menu itself stays there; on a page it goes back, as home does.
    EXPECT_EQ(screens,
              (std::vector<std::string>{"MainLayer", "OtherLayer", "InquiryLayer", "OtherLayer",
                                        "InformationLayer", "OtherLayer", "InquiryLayer", "OtherLayer"}));
    EXPECT_EQ(pk::test::rawText(dir.file("data") + "/" + GameApp::kDatabaseFileName,
                                "SELECT achieve FROM UserFairyModel WHERE fairyID = 19"),
              "1")
        << "the panel's play button on the information page";

    // The recording writes the panel's buttons and Escape as the page's answers, which a replay
    // gives the same way, and not also as taps on the panel.
    std::ifstream in(recording);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto count = [&text](const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("\nweb play\n"), 2u) << text;
    EXPECT_EQ(count("\nweb download\n"), 1u) << text;
    EXPECT_EQ(count("\nweb home\n"), 3u) << text;
    EXPECT_EQ(count("991000"), 0u) << text;
}

} // namespace
} // namespace app
