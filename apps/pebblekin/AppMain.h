#pragma once

#include "engine/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class AppSettings;
struct AppOptions;

// The desktop app's entry: reads the command line and the settings, then runs the window or the
// headless loop. Errors go to standard error as "pebblekin: ..."; the result is the exit status
// (CommandLine::kOk, kRunFailed, kBadInput).
class AppMain {
public:
    static int run(int argc, char** argv);
    static int run(const std::vector<std::string>& args);

    // The application the app runs: the game, or the engine demo with --demo.
    static std::unique_ptr<pk::Application> makeApplication(const AppOptions& options,
                                                            const AppSettings& settings);
};

} // namespace app
