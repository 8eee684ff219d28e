#include "apps/pebblekin/AppHost.h"
#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/HostVerbs.h"
#include "apps/pebblekin/WindowApp.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/app/TagPath.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
#include "support/AppProcess.h"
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
const std::string kPlaythrough = kSource + "/tests/playthrough/";

// Play-through scripts played in a real window (SDL's dummy video driver) by the mouse and the
// keyboard, on the phone every button is pressed on (every_button.sql and .conf); the host's
// panels answer the clicks and Escape as they do for a player.
class WindowPlaythroughTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        HostVerbs::addTo(pk::ScriptVerbs::shared());
    }

    // Plays `scriptPath` in the window, recorded into `recording`; the screens it passed, in order.
    std::vector<std::string> play(const std::string& scriptPath, const std::string& recording) {
        pk::Script script;
        std::string error;
        EXPECT_TRUE(script.load(scriptPath, pk::ScriptVerbs::shared(), error)) << error;
        m_steps = script.steps();
        pk::test::WindowPlayer player(m_steps);
        // What the phone's surroundings do: the network going off, a page that fails to load, a
        // page that opens once the network answered.
        player.setOtherSteps([](const pk::ScriptStep& step) -> std::function<bool()> {
            host::DesktopHost& host = AppHost::current()->desktopHost();
            if (step.verb == "network") {
                host.settings().network = step.word(0) == "on" ? host::DesktopHostSettings::Network::Online
                                                               : host::DesktopHostSettings::Network::Offline;
            } else if (step.verb == "web" && step.word(0) == "error") {
                host.failWebView();
            } else if (step.verb == "wait-web") {
                return [&host, ending = step.word(0)] {
                    return host.webViewUrl() && host.webViewUrl()->ends_with(ending);
                };
            }
            return nullptr;
        });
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
        const int status = AppMain::run(
            std::vector<std::string>{"--writable", m_dir.file("data"), "--record", recording, "--start",
                                     "room", "--fixture", kPlaythrough + "every_button.sql", "--settings",
                                     kPlaythrough + "every_button.conf", "--set", "open_browser=no"});
        WindowApp::setFrameHook(nullptr);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(player.finished()) << player.error();
        return screens;
    }
    // The screens the script's own checks expect, in order.
    std::vector<std::string> expectedScreens() const {
        std::vector<std::string> screens;
        for (const pk::ScriptStep& step : m_steps) {
            if ((step.verb == "expect-scene" || step.verb == "wait-scene") &&
                (screens.empty() || screens.back() != step.word(0))) {
                screens.push_back(step.word(0));
            }
        }
        return screens;
    }
    std::string user(const std::string& query) const {
        return pk::test::rawText(m_dir.file("data") + "/" + GameApp::kDatabaseFileName, query);
    }

    pk::test::TempDir m_dir;
    std::vector<pk::ScriptStep> m_steps;
};

TEST_F(WindowPlaythroughTest, HelpAndInformationAnswerTheMouseAndEscapeAndReturnToTheOtherMenu) {
    const std::string recording = m_dir.file("window.txt");
    const std::vector<std::string> screens = play(kSource + "/tests/apps/window/web_panel.txt", recording);
    // Escape on the menu itself stays there; on a page it goes back, as home does.
    EXPECT_EQ(screens,
              (std::vector<std::string>{"MainLayer", "OtherLayer", "InquiryLayer", "OtherLayer",
                                        "InformationLayer", "OtherLayer", "InquiryLayer", "OtherLayer"}));
    EXPECT_EQ(user("SELECT achieve FROM UserFairyModel WHERE fairyID = 19"), "1")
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
    // And it replays headless, waiting for each page as the window's player did.
    const pk::test::AppRun replay =
        pk::test::runApp({"--headless", "--writable", m_dir.file("replayed"), "--start", "room", "--fixture",
                          kPlaythrough + "every_button.sql", "--settings", kPlaythrough + "every_button.conf",
                          "--script", recording});
    EXPECT_EQ(replay.status, 0) << replay.output << "\n--- the recording:\n" << text;
}

// The headless walk over every button of the room's screens and the other menu, by mouse in the
// window: each leads where the script expects and back.
TEST_F(WindowPlaythroughTest, EveryButtonLeadsSomewhereAndBack) {
    const std::vector<std::string> screens =
        play(kPlaythrough + "every_button.txt", m_dir.file("window.txt"));
    EXPECT_EQ(screens, expectedScreens());
    // The room back home shows the fairies that came (and clears their flags).
    EXPECT_EQ(user("SELECT group_concat(fairyID) FROM (SELECT fairyID FROM UserFairyModel ORDER BY fairyID)"),
              "1,19,31")
        << "the secret button, and the information page's play and download";
}

} // namespace
} // namespace app
