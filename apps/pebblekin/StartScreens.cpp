/*
 * Holds the table of screens the app can be started at and turns a name with its words into a
 * scene. A caller looks the screen up with find(), has check() turn the words into whole numbers,
 * and passes both to start(). start() prepares the store first, seeding it and running the
 * fixture, and only then calls the table entry's function. The table is one mutable vector for the
 * whole process, shared by the look-ups and by add().
 */
#include "apps/pebblekin/StartScreens.h"

#include "engine/app/ScriptStep.h"
#include "engine/base/Clock.h"
#include "game/app/Screens.h"
#include "game/store/DatabaseFile.h"
#include "game/store/LevelModel.h"
#include "game/store/ModelInitializer.h"
#include "game/store/SQLiteWrapper.h"

#include <limits>

namespace app {

namespace {

// The fixture preceded by a table `clock` holding the game's time, for the fixture to read
// instead of SQLite's 'now': a headless run pins its clock at launch, and the real one moves on,
// by a second or more on a slow machine, before the fixture runs. The table is the connection's
// own, gone when the fixture is done.
std::string withClock(const std::string& fixtureSql) {
    // The clock is read when start() runs the fixture. At 1700000000 the script begins by making
    // the table and inserting that number, so the fixture's own statements can select it.
    return "CREATE TEMP TABLE clock(now INTEGER NOT NULL);\nINSERT INTO clock VALUES (" +
           std::to_string(pk::Clock::now()) + ");\n" + fixtureSql;
}

using Args = StartScreen::Args;

// One line per screen, in alphabetical order of the names, so that screens added side by side
// rarely touch the same lines.
std::vector<StartScreen> kScreens = {
    {"fairy-book", "fairy-book", 0, 0, [](const Args&) { return openFairyBook(); }},
    {"farm", "farm", 0, 0, [](const Args&) { return openFarm(); }},
    {"friend-book", "friend-book", 0, 0, [](const Args&) { return openFriendBook(); }},
    {"game", "game", 0, 0, [](const Args&) { return openJumpRun(); }},
    {"game-top", "game-top", 0, 0, [](const Args&) { return openJumpTop(); }},
    {"high-score", "high-score DISTANCE COINS", 2, 2,
     [](const Args& a) { return openHighScore(a[0], a[1]); }},
    {"information", "information", 0, 0, [](const Args&) { return openInformation(); }},
    {"login", "login [FROM]", 0, 1, [](const Args& a) { return openLoginBonus(a.empty() ? 0 : a[0]); }},
    {"manga", "manga [PAGE]", 0, 1, [](const Args& a) { return openMangaBook(a.empty() ? 0 : a[0]); }},
    {"other", "other", 0, 0, [](const Args&) { return openOtherMenu(); }},
    {"ranking", "ranking", 0, 0, [](const Args&) { return openRanking(); }},
    {"room", "room [ENTRY]", 0, 1, [](const Args& a) { return openRoom(a.empty() ? 0 : a[0]); }},
    {"settings", "settings", 0, 0, [](const Args&) { return openSettings(); }},
    {"share", "share DISTANCE COINS", 2, 2, [](const Args& a) { return openShare(a[0], a[1]); }},
    {"splash", "splash", 0, 0, [](const Args&) { return openSplash(); }},
    {"story", "story N MODE", 2, 2, [](const Args& a) { return openStory(a[0], a[1]); }},
    {"title", "title [FROM]", 0, 1, [](const Args& a) { return openTitle(a.empty() ? 0 : a[0]); }},
};

// Rows in the level table stand for the whole catalogue: when there is at least one, nothing is
// seeded, whatever the other tables hold.
bool seedWhenNeeded(std::string& error) {
    if (SQLiteWrapper::sharedInstance()->hasRows(LevelModel())) {
        return true;
    }
    if (!ModelInitializer::initialize()) {
        error = "the catalogue could not be seeded";
        return false;
    }
    return true;
}

} // namespace

// The reference shows later additions too, but an add() may move the elements, so iterators into
// it must not be kept across one.
const std::vector<StartScreen>& StartScreens::all() {
    return kScreens;
}

// May reallocate the table, which invalidates pointers that find() returned earlier. Add screens
// before looking any up. A name that is already in the table stays hidden, as find() stops at the
// first match.
void StartScreens::add(StartScreen screen) {
    kScreens.push_back(std::move(screen));
}

const StartScreen* StartScreens::find(const std::string& name) {
    for (const StartScreen& screen : kScreens) {
        // Compares the text, not the pointers, since `name` is a std::string. Case matters.
        if (name == screen.name) {
            return &screen;
        }
    }
    return nullptr;
}

std::string StartScreens::names() {
    std::string out;
    for (const StartScreen& screen : kScreens) {
        out += (out.empty() ? "" : ", ") + std::string(screen.name);
    }
    return out;
}

// Fills `args` for start(). The table's functions index their arguments without looking at the
// size, so this count check is what makes a[0] and a[1] valid for screens that require two.
std::string StartScreens::check(const std::string& name, const std::vector<std::string>& words, Args& args) {
    const StartScreen* screen = find(name);
    if (!screen) {
        return "unknown screen '" + name + "' (known: " + names() + ")";
    }
    auto count = static_cast<int>(words.size());
    // "high-score 120" has one word where two are needed and gives "--start high-score DISTANCE
    // COINS takes 2 arguments, got 1". For "login 1 2" the range is written out as "0 to 1".
    if (count < screen->minArgs || count > screen->maxArgs) {
        return "--start " + std::string(screen->usage) + " takes " +
               (screen->minArgs == screen->maxArgs
                    ? std::to_string(screen->minArgs)
                    : std::to_string(screen->minArgs) + " to " + std::to_string(screen->maxArgs)) +
               " arguments, got " + std::to_string(count);
    }
    // A wrong name or count leaves the caller's `args` untouched. A bad word further on leaves the
    // numbers before it in there, so use `args` only when the result is "".
    args.clear();
    for (const std::string& word : words) {
        std::int64_t value = 0;
        // The value is held in 64 bits and compared with the limits of int before the cast, so
        // 3000000000 is refused with the same message as a word that is no number, not wrapped to
        // a negative one.
        if (!pk::ScriptStep::parseInteger(word, value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            return "--start " + std::string(screen->usage) + ": '" + word + "' is not a whole number";
        }
        args.push_back(static_cast<int>(value));
    }
    return "";
}

// Expects `args` as check() made them. The steps are not undone on failure: a store that was
// seeded stays seeded when the fixture or the screen fails.
pk::Scene* StartScreens::start(const StartScreen& screen, const Args& args, const std::string& fixtureSql,
                               std::string& error) {
    if (!seedWhenNeeded(error)) {
        return nullptr;
    }
    // The fixture runs after the seeding, so it can change or refer to catalogue rows.
    if (!fixtureSql.empty() && !DatabaseFile::runScript(SQLiteWrapper::sharedInstance()->getDatabasePath(),
                                                        withClock(fixtureSql), error)) {
        error = "the fixture failed: " + error;
        return nullptr;
    }
    // Made last, so the seeded rows and the fixture's changes are in the store before any of the
    // screen's code runs.
    pk::Scene* scene = screen.scene(args);
    if (!scene) {
        error = std::string("the screen '") + screen.name + "' could not be made";
    }
    return scene;
}

} // namespace app
