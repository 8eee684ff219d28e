/*
 * Turns the program's arguments into an AppOptions and builds the help text. Parsing makes one
 * pass over the arguments, storing each value as it is met, and then checks which options go
 * together, so flags may come in any order. It stops at the first problem, with a message in
 * `error` and the options read so far left in place. The help text joins fixed wording with lists
 * taken from the start screens, the game settings and the script verbs, so an entry added to one
 * of those shows up without an edit here.
 */
#include "apps/pebblekin/CommandLine.h"

#include "apps/pebblekin/StartScreens.h"
#include "engine/app/ScriptStep.h"
#include "engine/app/ScriptVerbs.h"
#include "game/app/GameSettings.h"

#include <algorithm>

namespace app {

namespace {

// Flags that take a value, and where it goes.
std::string* pathFor(const std::string& flag, AppOptions& options) {
    // Returns the field itself, so the caller writes through the pointer into its own AppOptions.
    // A null result means the flag is not one of these, and parse() then tries the flags whose
    // values need checking.
    if (flag == "--writable") {
        return &options.writable;
    }
    if (flag == "--resources") {
        return &options.resources;
    }
    if (flag == "--settings") {
        return &options.settings;
    }
    if (flag == "--script") {
        return &options.script;
    }
    if (flag == "--screenshot") {
        return &options.screenshot;
    }
    if (flag == "--start") {
        return &options.start;
    }
    if (flag == "--fixture") {
        return &options.fixture;
    }
    if (flag == "--record") {
        return &options.record;
    }
    return nullptr;
}

} // namespace

bool CommandLine::parse(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    // Starts from the defaults, so nothing from an earlier parse into the same object survives.
    options = AppOptions();
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Both "--flag value" and "--flag=value".
        if (auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            // Only the first '=' splits: "--set=log=debug" becomes the flag "--set" with the value
            // "log=debug". An argument with a single dash is never split.
            value = flag.substr(eq + 1);
            flag.erase(eq);
        }
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still makes the call
            // fail.
            options.help = true;
            continue;
        }
        if (flag == "--headless" || flag == "--demo" || flag == "--monkey-checks") {
            // These are plain switches: "--demo=yes" is refused rather than read as a yes or no.
            if (value) {
                error = flag + " takes no value";
                return false;
            }
            (flag == "--demo"            ? options.demo
             : flag == "--monkey-checks" ? options.monkeyChecks
                                         : options.headless) = true;
            continue;
        }
        std::string* path = pathFor(flag, options);
        // The three flags named here take a value too, but it is checked or converted before it is
        // stored. Whatever else is left is unknown, including a stray word without dashes. The
        // message quotes the argument as typed, with any "=value" part.
        if (!path && flag != "--seconds" && flag != "--set" && flag != "--monkey") {
            error = "unknown option " + pk::ScriptVerbs::quoted(args[i]);
            return false;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and moves `i` past it, so it is not
            // read again as a flag.
            value = args[++i];
        }
        // Catches "--script=" and an empty quoted argument. An empty string in AppOptions means
        // that the option was not given, so storing one would silently drop the request.
        if (value->empty()) {
            error = flag + " needs a value";
            return false;
        }
        if (path) {
            *path = *value;
            // The screen's arguments are the words up to the next option.
            while (flag == "--start" && i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                // For "--start A 3 --headless", `start` is "A", `startArgs` holds "3" and the
                // outer loop goes on at "--headless". A word with a single dash, such as "-1",
                // still counts as an argument.
                options.startArgs.push_back(args[++i]);
            }
            continue;
        }
        if (flag == "--set") {
            // The value may be a secret: the message names only the flag.
            auto eq = value->find('=');
            // An empty key is refused but an empty value is not: "log=" passes and stores "" for
            // log, while "=debug" and "log" fail.
            if (eq == 0 || eq == std::string::npos) {
                error = "--set needs KEY=VALUE";
                return false;
            }
            options.overrides.emplace_back(value->substr(0, eq), value->substr(eq + 1));
            continue;
        }
        if (flag == "--monkey") {
            std::int64_t seed = 0;
            // The seed is read as a signed number, so a negative one can be refused here. The cast
            // below would turn -1 into 2^64 - 1.
            if (!pk::ScriptStep::parseInteger(*value, seed) || seed < 0) {
                error =
                    "--monkey needs a seed, a whole number from 0, got " + pk::ScriptVerbs::quoted(*value);
                return false;
            }
            options.monkey = static_cast<std::uint64_t>(seed);
            continue;
        }
        // Only --seconds gets this far: the other flags were handled above and went on to the next
        // argument.
        double seconds = 0;
        if (!pk::ScriptStep::parseNumber(*value, seconds) || seconds < 0 ||
            seconds > pk::ScriptVerbs::kMaxSeconds) {
            error = "--seconds needs a number of seconds from 0 to " +
                    std::to_string(static_cast<long>(pk::ScriptVerbs::kMaxSeconds)) + ", got " +
                    pk::ScriptVerbs::quoted(*value);
            return false;
        }
        options.seconds = seconds;
    }
    // Checked after the loop because --headless may come last. With --help these checks are
    // skipped, but the ones below still apply.
    if (!options.help && !options.headless) {
        // Names the first offender in this fixed order, not in the order typed: with both
        // --seconds and --script given, the message is about --script.
        const char* headlessOnly = !options.script.empty()       ? "--script"
                                   : options.seconds.has_value() ? "--seconds"
                                   : !options.screenshot.empty() ? "--screenshot"
                                   : options.monkey.has_value()  ? "--monkey"
                                   : options.monkeyChecks        ? "--monkey-checks"
                                                                 : nullptr;
        if (headlessOnly) {
            error = std::string(headlessOnly) + " works only with --headless";
            return false;
        }
    }
    if (!options.fixture.empty() && options.start.empty()) {
        error = "--fixture works only with --start";
        return false;
    }
    // A fixture rewrites the save it runs on: the player's own only when its folder is named.
    if (!options.fixture.empty() && options.writable.empty()) {
        error = "--fixture changes the save it runs on: name its data folder with --writable DIR";
        return false;
    }
    if (options.monkey && !options.script.empty()) {
        error = "--monkey plays by itself: it takes no --script";
        return false;
    }
    if (options.demo && !options.start.empty()) {
        error = "--start works only without --demo";
        return false;
    }
    return true;
}

std::string CommandLine::usage(const pk::ScriptVerbs& verbs) {
    std::string screens;
    for (const StartScreen& screen : StartScreens::all()) {
        screens += (screens.empty() ? "" : ", ") + std::string(screen.usage);
    }
    std::string text =
        "Usage: pebblekin [options]\n"
        "Runs Pebblekin in a window, or with --headless without window or sound in virtual time.\n"
        "\n"
        "  --headless          no window, no sound device; frames of 1/60 s in virtual time\n"
        "  --demo              run the engine demo instead of the game\n"
        "  --writable DIR      the game's data folder (default: $XDG_DATA_HOME/pebblekin/)\n"
        "  --resources DIR     the resource root (default: the build tree's generated resources)\n"
        "  --settings FILE     the settings file (default: settings.conf in the data folder)\n"
        "  --script FILE       headless: run the input steps in FILE\n"
        "  --seconds S         headless: run S seconds of virtual time after the script\n"
        "  --screenshot FILE   headless: save the last frame as a PNG\n"
        "  --set KEY=VALUE     a setting that wins over the settings file (repeatable)\n"
        "  --start SCREEN [ARGS]\n"
        "                      start the game at SCREEN (the catalogue is seeded when needed):\n"
        "                      " +
        screens +
        "\n"
        "  --fixture FILE.sql  run the SQL in FILE against the database before the first scene\n"
        "  --record FILE       write the session as a script that replays it headless\n"
        "  --monkey SEED       headless: play by chance for --seconds (default 600), checking\n"
        "                      every step; a failure is written as a shrunk replay script\n"
        "  --monkey-checks     headless: the monkey's checks after every step of --script\n"
        "  --help              show this text\n"
        "\n"
        "Settings file, one 'key = value' per line, '#' starts a comment:\n"
        "  debug = yes|no               the build reports itself as a debug build (default no)\n"
        "  app_version = TEXT           the version the device reports (default 1.0.0)\n"
        "  installed_apps = A,B,...     package names reported as installed\n"
        "                               (jp.naver.line.android lets LINE shares go through)\n"
        "  network = probe|online|offline\n"
        "                               probe (default): online when a network host answers\n"
        "  network_hosts = H[:P],...    the hosts probed (default: those of api_host and\n"
        "                               content_host)\n"
        "  open_browser = yes|no        open pages in the system browser (window default yes;\n"
        "                               headless runs only record them)\n"
        "  promotion_url = URL          the page behind the app-promotion banner\n"
        "  facebook_name = NAME, twitter_name = NAME\n"
        "                               the account names a login reports (default Grumbo)\n"
        "  facebook_logged_in = yes|no, twitter_logged_in = yes|no\n"
        "                               start logged in (default no)\n"
        "  facebook_friends_json = JSON the answer to a friends' scores request\n"
        "  log = debug|info|warning|error\n"
        "                               the least level of the lines logged (default info)\n";
    for (const GameSettings::Key& key : GameSettings::keys()) {
        // The fixed text above already describes debug, so it is left out here to avoid listing it
        // twice.
        if (std::string(key.name) == "debug") {
            continue;
        }
        std::string entry = std::string("  ") + key.name + " = " + key.value;
        // Pads the entry so its help starts at column 31, in line with the fixed text above. An
        // entry of 20 characters gets 11 spaces; one of 40 gets a single space and pushes its help
        // to the right.
        entry.resize(std::max<std::size_t>(entry.size() + 1, 31), ' ');
        text += entry + key.help + "\n";
    }
    text += "\n"
            "Script steps, one per line, '#' starts a comment; points are design points\n"
            "(640 x 960, origin bottom left):\n";
    for (const std::string& name : verbs.names()) {
        // The result of find() is used unchecked, which relies on names() listing only verbs that
        // find() knows.
        text += "  " + verbs.find(name)->usage + "\n";
    }
    text += "\nExit status: 0 done, 1 the run failed, 2 bad options, script or settings file.\n";
    return text;
}

} // namespace app
