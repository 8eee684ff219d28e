#pragma once

#include <string>

namespace pk {
class Application;
}

namespace app {

// The app in an SDL2 window with sound through SDL2_mixer, at real time.
class WindowApp {
public:
    // Opens the window, launches the application and runs until the window is closed. Returns
    // the exit status; `error` says why the window or the launch failed.
    static int run(pk::Application& application, std::string& error);
};

} // namespace app
