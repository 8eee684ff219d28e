#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/HostVerbs.h"
#include "apps/pebblekin/WindowApp.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/app/TagPath.h"
#include "game/app/GameApp.h"
#include "support/RawSqlite.h"
#include "support/TempDir.h"
#include "support/WindowPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
        const std::string screen = pk::TagPath::runningScreen();
        if (screen.ends_with("Layer") && (screens.empty() || screens.back() != screen)) {
            screens.push_back(screen);
        }
        return player.frame(window);
    });
    const std::string playthrough = kSource + "/tests/playthrough/";
    const int status = AppMain::run(std::vector<std::string>{
        "--writable", dir.file("data"), "--start", "room", "--fixture", playthrough + "every_button.sql",
        "--settings", playthrough + "every_button.conf", "--set", "open_browser=no"});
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
}

} // namespace
} // namespace app
