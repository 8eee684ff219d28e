#pragma once

namespace app {

// The desktop app's entry: reads the command line and settings, then runs the window or the
// headless loop. Returns the process exit status.
class AppMain {
public:
    static int run(int argc, char** argv);
};

} // namespace app
