/*
 * Plays the game in a desktop window: the window is opened before the application launches, and
 * the audio engine is ended once the window's loop has returned.
 */
#include "apps/pebblekin/WindowApp.h"

#include "apps/pebblekin/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/app/DesktopWindow.h"
#include "engine/io/AudioEngine.h"

namespace app {

int WindowApp::run(pk::Application& application, std::string& error) {
    pk::DesktopWindow window;
    if (!window.open("Pebblekin", error)) {
        // A missing display has its own exit status, apart from other window failures.
        return window.hadNoDisplay() ? CommandLine::kBadInput : CommandLine::kRunFailed;
    }
    if (application.run() != 0) {
        error = "the game did not start";
        return CommandLine::kRunFailed;
    }
    window.run();
    pk::AudioEngine::end();
    return CommandLine::kOk;
}

} // namespace app
