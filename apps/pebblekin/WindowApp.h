#pragma once

#include "engine/Forward.h"

#include <functional>
#include <string>

namespace pk {
class DesktopWindow;
} // namespace pk

namespace app {

class SessionRecording;

// The app in an SDL2 window with sound through SDL2_mixer, at real time (in a build with SDL).
class WindowApp {
public:
    // Opens the window, launches the application and runs until the window is closed. Returns
    // the exit status; `error` says why the window or the launch failed. With a recording, the
    // game runs on frames of the animation interval and its clock on those frames (as a headless
    // replay does), and the recording is written when the window closes.
    static int run(pk::Application& application, std::string& error, SessionRecording* recording = nullptr);

    // Called at the start of every frame with the open window; false closes it. For tests that
    // drive a real window with its own events.
    static void setFrameHook(std::function<bool(pk::DesktopWindow&)> hook);
};

} // namespace app
