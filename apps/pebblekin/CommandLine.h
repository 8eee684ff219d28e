#pragma once

#include "engine/Forward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the command line asks for. Empty paths mean "use the default".
struct AppOptions {
    bool help = false;
    bool headless = false;
    // The engine demo in place of the game.
    bool demo = false;
    std::string writable;
    std::string resources;
    std::string settings;
    std::string script;
    std::optional<double> seconds;
    std::string screenshot;
    // --set KEY=VALUE: settings that win over the settings file, in the order given.
    std::vector<std::pair<std::string, std::string>> overrides;
    // --start NAME [ARGS]: the screen the game starts at, and the words after it.
    std::string start;
    std::vector<std::string> startArgs;
    // SQL run against the database after seeding, before the first scene.
    std::string fixture;
    // --record FILE: the session written as a script that replays it.
    std::string record;
    // --monkey SEED: headless, the game played by chance for --seconds.
    std::optional<std::uint64_t> monkey;
    // --monkey-checks: headless, the monkey's checks after every step of the script.
    bool monkeyChecks = false;
};

// pebblekin [--headless] [--demo] [--writable DIR] [--resources DIR] [--settings FILE]
//           [--script FILE] [--seconds S] [--screenshot FILE] [--set KEY=VALUE]...
//           [--start SCREEN [ARGS]] [--fixture FILE.sql] [--record FILE] [--monkey SEED]
//           [--monkey-checks] [--help]
// Other tools drive this command line: keep it stable.
class CommandLine {
public:
    // Exit statuses of the app.
    static constexpr int kOk = 0;
    static constexpr int kRunFailed = 1;
    static constexpr int kBadInput = 2;

    // Reads the arguments after the program name; on a bad one returns false and sets `error`.
    static bool parse(const std::vector<std::string>& args, AppOptions& options, std::string& error);
    // Lists the flags, the settings file's keys and the script steps of `verbs`.
    static std::string usage(const pk::ScriptVerbs& verbs);
};

} // namespace app
