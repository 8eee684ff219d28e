/*
 * Runs the app in a desktop window, from opening it to the exit status. The sound device, the
 * frame hook, the back key and the recording's fixed step are all set up before the application
 * launches, and the window's loop then drives them. A build without a window keeps the same
 * functions, but run() there only reports an error.
 */
#include "apps/pebblekin/WindowApp.h"

#include "apps/pebblekin/CommandLine.h"

#if PEBBLEKIN_WINDOW
#include "apps/pebblekin/AppHost.h"
#include "apps/pebblekin/DesktopWindow.h"
#include "apps/pebblekin/SdlMixerAudioBackend.h"
#include "apps/pebblekin/SessionRecording.h"
#include "engine/app/Application.h"
#include "engine/app/ScriptSession.h"
#include "engine/base/Clock.h"
#include "engine/io/AudioEngine.h"
#include "host/WebViewPanel.h"
#endif

namespace app {

#if PEBBLEKIN_WINDOW

namespace {

// Set it before run(), which connects the window to the hook only if there is one at that time.
std::function<bool(pk::DesktopWindow&)> g_frameHook;

} // namespace

void WindowApp::setFrameHook(std::function<bool(pk::DesktopWindow&)> hook) {
    g_frameHook = std::move(hook);
}

int WindowApp::run(pk::Application& application, std::string& error, SessionRecording* recording) {
    pk::AudioEngine::setDeviceMaker([] { return std::make_unique<pk::SdlMixerAudioBackend>(); });
    pk::DesktopWindow window;
    if (!window.open("Pebblekin", error)) {
        // A missing display counts as bad input, like a build without a window; other failures to
        // open are failed runs.
        return window.hadNoDisplay() ? CommandLine::kBadInput : CommandLine::kRunFailed;
    }
    if (g_frameHook) {
        window.setFrameHook([&window] { return g_frameHook(window); });
    }
    window.setBackKey([] {
        // The host is looked up at each press, and the key does nothing while there is none.
        if (AppHost* host = AppHost::current()) {
            host->webPanel().backKey();
        }
    });
    double clockRemainder = 0;
    bool counting = false;
    if (recording) {
        window.setFixedStep([&] {
            // The first frame is the launch's own; the replay's steps start after it.
            if (!counting) {
                counting = true;
                recording->recorder().startCounting();
                return;
            }
            clockRemainder += pk::ScriptSession::kFrameSeconds;
            // The clock moves in whole seconds, so fractions are collected. If a step were 1/60 s,
            // sixty of them could sum to slightly under 1; the 1e-9 lets that count as a full
            // second, and the tiny negative remainder carries over.
            if (clockRemainder >= 1.0 - 1e-9) {
                auto whole = static_cast<std::int64_t>(clockRemainder + 1e-9);
                pk::Clock::advance(whole);
                clockRemainder -= static_cast<double>(whole);
            }
        });
    }
    // A failed launch returns here, so no recording is written.
    if (application.run() != 0) {
        error = "the game did not start";
        return CommandLine::kRunFailed;
    }
    window.run();
    pk::AudioEngine::end();
    if (recording && !recording->write(error)) {
        return CommandLine::kRunFailed;
    }
    return CommandLine::kOk;
}

#else

// A build without SDL (the cross builds for the phones' processors) runs headless only.
void WindowApp::setFrameHook(std::function<bool(pk::DesktopWindow&)>) {}

int WindowApp::run(pk::Application&, std::string& error, SessionRecording*) {
    error = "this build has no window; run it with --headless";
    return CommandLine::kBadInput;
}

#endif

} // namespace app
