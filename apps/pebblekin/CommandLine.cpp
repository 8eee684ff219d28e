#include "apps/pebblekin/CommandLine.h"

#include "engine/app/ScriptStep.h"
#include "engine/app/ScriptVerbs.h"

namespace app {

namespace {

// Flags that take a value, and where it goes.
std::string* pathFor(const std::string& flag, AppOptions& options) {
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
    return nullptr;
}

} // namespace

bool CommandLine::parse(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    options = AppOptions();
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Both "--flag value" and "--flag=value".
        if (auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.erase(eq);
        }
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag == "--headless") {
            if (value) {
                error = "--headless takes no value";
                return false;
            }
            options.headless = true;
            continue;
        }
        std::string* path = pathFor(flag, options);
        if (!path && flag != "--seconds") {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (value->empty()) {
            error = flag + " needs a value";
            return false;
        }
        if (path) {
            *path = *value;
            continue;
        }
        double seconds = 0;
        if (!pk::ScriptStep::parseNumber(*value, seconds) || seconds < 0) {
            error = "--seconds needs a number of seconds >= 0, got '" + *value + "'";
            return false;
        }
        options.seconds = seconds;
    }
    if (!options.help && !options.headless) {
        const char* headlessOnly = !options.script.empty()       ? "--script"
                                   : options.seconds.has_value() ? "--seconds"
                                   : !options.screenshot.empty() ? "--screenshot"
                                                                 : nullptr;
        if (headlessOnly) {
            error = std::string(headlessOnly) + " works only with --headless";
            return false;
        }
    }
    return true;
}

std::string CommandLine::usage(const pk::ScriptVerbs& verbs) {
    std::string text =
        "Usage: pebblekin [options]\n"
        "Runs Pebblekin in a window, or with --headless without window or sound in virtual time.\n"
        "\n"
        "  --headless          no window, no sound device; frames of 1/60 s in virtual time\n"
        "  --writable DIR      the game's data folder (default: $XDG_DATA_HOME/pebblekin/)\n"
        "  --resources DIR     the resource root (default: the build tree's generated resources)\n"
        "  --settings FILE     the settings file (default: settings.conf in the data folder)\n"
        "  --script FILE       headless: run the input steps in FILE\n"
        "  --seconds S         headless: run S seconds of virtual time after the script\n"
        "  --screenshot FILE   headless: save the last frame as a PNG\n"
        "  --help              show this text\n"
        "\n"
        "Script steps, one per line, '#' starts a comment; points are design points\n"
        "(640 x 960, origin bottom left):\n";
    for (const std::string& name : verbs.names()) {
        text += "  " + verbs.find(name)->usage + "\n";
    }
    text += "\nExit status: 0 done, 1 the run failed, 2 bad options, script or settings file.\n";
    return text;
}

} // namespace app
