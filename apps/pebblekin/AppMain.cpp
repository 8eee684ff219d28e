#include "apps/pebblekin/AppMain.h"

#include "apps/pebblekin/CommandLine.h"
#include "engine/app/ScriptVerbs.h"

#include <cstdio>

namespace app {

int AppMain::run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!CommandLine::parse(args, options, error)) {
        std::fprintf(stderr, "pebblekin: %s\n", error.c_str());
        return CommandLine::kBadInput;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(pk::ScriptVerbs::shared()).c_str(), stdout);
        return CommandLine::kOk;
    }
    return CommandLine::kRunFailed;
}

} // namespace app
