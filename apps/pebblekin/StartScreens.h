#pragma once

#include "engine/Forward.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

// One screen the app can start at with --start NAME [ARGS]: how to make its scene from the
// arguments, all whole numbers.
struct StartScreen {
    using Args = std::vector<int>;

    const char* name;
    // As --help shows it, e.g. "high-score DISTANCE COINS".
    const char* usage;
    int minArgs;
    int maxArgs;
    std::function<pk::Scene*(const Args& args)> scene;
};

// The screens of --start, and the start itself: the catalogue is seeded when the store has none,
// the fixture's SQL is run, then the screen's scene is made.
class StartScreens {
public:
    static const std::vector<StartScreen>& all();
    // A screen of a program built on the app (a test's own screens); after the table's own.
    static void add(StartScreen screen);
    static const StartScreen* find(const std::string& name);
    // "farm, game, room, ..." in table order.
    static std::string names();

    // Checks the name and the words after it; "" when they make a start, else why not.
    static std::string check(const std::string& name, const std::vector<std::string>& words,
                             StartScreen::Args& args);

    // Seeds the catalogue when needed, runs `fixtureSql` (may be empty) and makes the screen;
    // null (with `error`) when the fixture fails or the screen cannot be made. The fixture reads
    // the game's clock as `SELECT now FROM clock`.
    static pk::Scene* start(const StartScreen& screen, const StartScreen::Args& args,
                            const std::string& fixtureSql, std::string& error);
};

} // namespace app
