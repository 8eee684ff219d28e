// Bad input from every side: damaged resource files, a database from a later version, garbage
// settings and scripts, and a server that fails in each of its ways. Each gives a clear message or
// a safe default; nothing crashes.

#include "apps/pebblekin/StartScreens.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/JsonReader.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/app/GameApp.h"
#include "game/bridge/CoinCredit.h"
#include "game/bridge/InAppBilling.h"
#include "game/store/DatabaseFile.h"
#include "support/AppProcess.h"
#include "support/RawSqlite.h"
#include "support/ScreenHarness.h"
#include "tools/devserver/DevServer.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string resources() {
#ifdef PEBBLEKIN_TEST_RESOURCES
    return PEBBLEKIN_TEST_RESOURCES;
#else
    return "resources";
#endif
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The ways a file arrives damaged: cut off half way, the right size of noise, nothing at all.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& whole, std::mt19937& draw);
};
const Damage kDamages[] = {
    {"truncated", [](const std::string& whole, std::mt19937&) { return whole.substr(0, whole.size() / 2); }},
    {"garbage",
     [](const std::string& whole, std::mt19937& draw) {
         std::string noise(std::max<std::size_t>(whole.size(), 64), '\0');
         for (char& c : noise) {
             c = static_cast<char>(draw());
         }
         return noise;
     }},
    {"empty", [](const std::string&, std::mt19937&) { return std::string(); }},
};

// The data files of the resources (property lists and JSON), by their names under the root.
std::vector<std::string> dataFiles(const std::string& folder = "") {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(resources() + "/" + folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".plist" || ext == ".json")) {
            names.push_back(fs::relative(entry.path(), resources()).string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BadInputTest : public pk::test::ScreenHarness {
protected:
    // Files in `overlay` win over the packaged ones of the same bare name.
    void putInFront(const std::string& overlay) {
        std::vector<std::string> paths = {overlay};
        for (const std::string& path : GameApp::searchPathList()) {
            paths.push_back(path);
        }
        pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
        files->setSearchPaths(paths);
        files->purgeCachedEntries();
    }

    // A first launch on a fresh store, then every start screen for a second of frames. Returns
    // what went wrong in words, "" when everything started.
    std::string playEveryScreen() {
        fs::remove(dir().file(GameApp::kDatabaseFileName));
        fs::remove(dir().file(pk::UserDefault::kFileName));
        pk::UserDefault::purge();
        pk::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        std::string failures;
        if (!GameApp::seedOnFirstLaunch()) {
            failures += " the first launch did not seed;";
        }
        for (const app::StartScreen& screen : app::StartScreens::all()) {
            const app::StartScreen::Args args(static_cast<std::size_t>(screen.minArgs), 1);
            std::string error;
            pk::Scene* scene = app::StartScreens::start(screen, args, "", error);
            if (!scene) {
                failures += std::string(" ") + screen.name + ": " + error + ";";
                continue;
            }
            show(scene);
            runFor(1.0);
        }
        show(pk::Scene::create());
        step();
        return failures;
    }

    // Whether a logged error names `file`, so the player (or a developer) learns what is wrong.
    bool logNames(const std::string& file) {
        const std::string bare = fs::path(file).filename().string();
        for (const std::string& line : log().lines()) {
            if (line.find(bare) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// The game's own data files in turn: the seed lists, the character words, the app list and the
// friends' animation table. A seed list the seeding cannot use stops the seeding whole (and every
// screen says so); any other file falls back to nothing.
TEST_F(BadInputTest, EachDataFileDamagedInTurn) {
    std::mt19937 draw(7);
    const std::vector<std::string> files = dataFiles("Data");
    ASSERT_GE(files.size(), 5u);
    pk::test::TempDir overlay;
    putInFront(overlay.path());
    for (const std::string& file : files) {
        const std::string whole = readFile(resources() + "/" + file);
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(file + " " + damage.name);
            const std::string bare = fs::path(file).filename().string();
            overlay.write(bare, damage.apply(whole, draw));
            pk::FileUtils::sharedFileUtils()->purgeCachedEntries();
            log().clear();
            const std::string failures = playEveryScreen();
            const bool seedList = bare != "grumboData.json" && bare != "friendAnimation.plist" &&
                                  bare.find("information_app") == std::string::npos;
            if (seedList) {
                EXPECT_NE(failures.find("the catalogue could not be seeded"), std::string::npos) << failures;
                // All or nothing: no half catalogue, and the next launch tries again.
                const std::string levels = pk::test::rawText(dir().file(GameApp::kDatabaseFileName),
                                                             "SELECT count(*) FROM LevelModel");
                EXPECT_TRUE(levels.empty() || levels == "0") << levels;
                EXPECT_TRUE(
                    pk::UserDefault::sharedUserDefault()->getBoolForKey(GameApp::kFirstLaunchKey, true));
            } else {
                EXPECT_EQ(failures, "");
            }
            EXPECT_TRUE(logNames(file) || failures.empty()) << "nothing says what is wrong with " << file;
            fs::remove(overlay.file(bare));
        }
    }
    log().clear();
}

// Every property list and JSON file of the art set, each damaged in turn, through the readers
// that take them (a sheet through the frame cache): a logged error naming it, no frames, no crash.
TEST_F(BadInputTest, EverySheetAndDataFileDamagedInTurnIsRefusedByItsReader) {
    std::mt19937 draw(11);
    const std::vector<std::string> files = dataFiles();
    ASSERT_GT(files.size(), 100u);
    pk::test::TempDir overlay;
    putInFront(overlay.path());
    pk::SpriteFrameCache* frames = pk::SpriteFrameCache::sharedSpriteFrameCache();
    for (const std::string& file : files) {
        const std::string bare = fs::path(file).filename().string();
        const std::string whole = readFile(resources() + "/" + file);
        for (const Damage& damage : kDamages) {
            overlay.write(bare, damage.apply(whole, draw));
            pk::FileUtils::sharedFileUtils()->purgeCachedEntries();
            log().clear();
            if (fs::path(file).extension() == ".plist") {
                frames->removeSpriteFrames();
                const bool added = frames->addSpriteFramesWithFile(bare);
                // A cut-off list may still hold whole frames; noise and nothing never do.
                if (std::string(damage.name) != "truncated") {
                    EXPECT_FALSE(added) << file << " " << damage.name;
                }
            } else {
                EXPECT_EQ(pk::JsonReader::valueWithContentsOfFile(bare), nullptr)
                    << file << " " << damage.name;
            }
            EXPECT_TRUE(logNames(file) || std::string(damage.name) == "truncated")
                << "nothing names " << file << " " << damage.name;
            pk::AutoreleasePool::main().drain();
        }
        fs::remove(overlay.file(bare));
    }
    frames->removeSpriteFrames();
    log().clear();
}

// All the sheets and pictures damaged at once: every screen still starts and runs, with the
// damage in the log.
TEST_F(BadInputTest, EveryScreenStartsOverDamagedArt) {
    std::mt19937 draw(13);
    pk::test::TempDir overlay;
    for (const auto& entry : fs::recursive_directory_iterator(resources())) {
        const std::string ext = entry.path().extension().string();
        const bool data = entry.path().parent_path().filename() == "Data";
        if (entry.is_regular_file() && !data && (ext == ".plist" || ext == ".png" || ext == ".jpg")) {
            overlay.write(entry.path().filename().string(), kDamages[1].apply("", draw));
        }
    }
    putInFront(overlay.path());
    EXPECT_EQ(playEveryScreen(), "");
    EXPECT_FALSE(log().lines().empty());
    log().clear();
}

// A later version of the game added a column and a table and moved the schema version on: this
// one still reads and writes its own fields and leaves the rest alone.
TEST_F(BadInputTest, ADatabaseFromALaterVersionKeepsWorking) {
    ASSERT_TRUE(GameApp::seedOnFirstLaunch());
    const std::string path = dir().file(GameApp::kDatabaseFileName);
    std::string error;
    ASSERT_TRUE(DatabaseFile::runScript(path,
                                        "ALTER TABLE UserModel ADD COLUMN futureField TEXT DEFAULT 'later';"
                                        "CREATE TABLE FutureModel (ID INTEGER PRIMARY KEY, note TEXT);"
                                        "INSERT INTO FutureModel VALUES (1, 'kept');"
                                        "PRAGMA user_version = 99;",
                                        error))
        << error;
    const int coins = loadUser()->getCoin();
    EXPECT_EQ(CoinCredit::creditPurchase(InAppBilling::getItemID(ITEM_COIN_500)), 500);
    EXPECT_EQ(loadUser()->getCoin(), coins + 500);
    for (const app::StartScreen& screen : app::StartScreens::all()) {
        SCOPED_TRACE(screen.name);
        const app::StartScreen::Args args(static_cast<std::size_t>(screen.minArgs), 1);
        pk::Scene* scene = app::StartScreens::start(screen, args, "", error);
        ASSERT_NE(scene, nullptr) << error;
        show(scene);
        runFor(1.0);
    }
    EXPECT_EQ(pk::test::rawText(path, "SELECT note FROM FutureModel WHERE ID = 1"), "kept");
    EXPECT_EQ(pk::test::rawText(path, "SELECT count(*) FROM UserModel"), "1");
    EXPECT_EQ(pk::test::rawText(path, "PRAGMA integrity_check"), "ok");
}

// Garbage where the settings file and the script should be: a bad-input status (2) and a message
// naming the file, or a warning and the defaults; never a crash.
TEST_F(BadInputTest, GarbageSettingsAndScriptsGiveAClearMessage) {
    std::mt19937 draw(17);
    auto noise = [&draw](std::size_t size) {
        std::string text(size, '\0');
        for (char& c : text) {
            c = static_cast<char>(draw());
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
    };
    const Case settings[] = {
        {"noise", noise(4096)},
        {"nul bytes", std::string("api_host = http://127.0.0.1\0\0\0\n", 31)},
        {"long line", "api_host = http://" + std::string(1 << 20, 'a') + "\n"},
        {"no equals", "api_host http://127.0.0.1\n=\n==\n"},
        {"bad values", "debug = perhaps\napi_host = ftp://example.org\n"},
    };
    for (const Case& c : settings) {
        const std::string file = dir().write("settings.conf", c.text);
        pk::test::AppRun run = pk::test::runApp(
            {"--headless", "--writable", dir().file("data"), "--settings", file, "--seconds", "0.5"});
        EXPECT_TRUE(run.status == 0 || run.status == 2) << c.name << ": " << run.output;
        // Refused: the message names the file or the setting.
        EXPECT_TRUE(run.status == 0 || run.output.find("settings.conf") != std::string::npos ||
                    run.output.find("pebblekin: setting '") != std::string::npos)
            << c.name << ": " << run.output;
    }
    const Case scripts[] = {
        {"noise", noise(4096)},
        {"unknown step", "wait 1\nfly 3 4\n"},
        {"bad numbers", "wait 1e400\ntap x y\n"},
        {"unclosed quote", "expect-text 7 \"never closed\n"},
        {"long line", "wait " + std::string(1 << 20, '9') + "\n"},
    };
    for (const Case& c : scripts) {
        const std::string file = dir().write("script.txt", c.text);
        pk::test::AppRun run =
            pk::test::runApp({"--headless", "--writable", dir().file("data"), "--script", file});
        EXPECT_EQ(run.status, 2) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find("pebblekin: script:"), std::string::npos) << c.name << ": " << run.output;
    }
}

// The local server failing in each of its ways on every endpoint at once, through two launches
// with a trip to the background between: the game plays on, its save sound, and it did ask.
TEST_F(BadInputTest, EveryServerFaultOnEveryEndpoint) {
    devserver::DevServer::Options options;
    options.resourcesDir = resources();
    devserver::DevServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(0, error)) << error;
    GameSettings settings;
    ASSERT_TRUE(settings.assign("api_host", server.baseUrl(), error)) << error;
    ASSERT_TRUE(settings.assign("content_host", server.baseUrl(), error)) << error;
    ASSERT_TRUE(settings.assign("api_key", "devkey", error)) << error;
    GameApp::setSettings(settings);
    const std::vector<std::string> endpoints = {"grumboGetCreateUUID.php",
                                                "grumboSetUserLoginHistory.php",
                                                "grumboInsertUserParameter.php",
                                                "grumboGetUserParameter.php",
                                                "Archive.zip",
                                                "grumbo_resources_version",
                                                "grumbo_forceupdate.json",
                                                "grumbo_data.json",
                                                "topPopData.json",
                                                "popBackGround.png",
                                                "popBtn.png",
                                                "information_app_data.json",
                                                "information_jp.html",
                                                "inquiry_jp.html"};
    // Frames with a little real time each, so that the answers arrive while the game runs.
    auto play = [this](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // "never" goes last: its held requests keep the client's workers busy until the server stops.
    for (const char* mode : {"500", "empty", "malformed", "missing", "delay", "close", "never"}) {
        SCOPED_TRACE(mode);
        devserver::DevServer::Fault fault;
        ASSERT_TRUE(devserver::DevServer::parseFault(mode, fault));
        server.clearRequests();
        for (const std::string& endpoint : endpoints) {
            server.setFault(endpoint, fault, 1);
        }
        fs::remove(dir().file(GameApp::kDatabaseFileName));
        fs::remove(dir().file(pk::UserDefault::kFileName));
        pk::UserDefault::purge();
        for (int launch = 0; launch < 2; ++launch) {
            GameApp game;
            ASSERT_TRUE(game.applicationDidFinishLaunching());
            play(3);
            game.applicationDidEnterBackground();
            game.applicationWillEnterForeground();
            play(3);
            show(pk::Scene::create());
        }
        const std::string db = dir().file(GameApp::kDatabaseFileName);
        EXPECT_EQ(pk::test::rawText(db, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(pk::test::rawText(db, "SELECT count(*) FROM UserModel"), "1");
        EXPECT_FALSE(server.requests().empty()) << "the game never asked the server";
    }
    server.stop();
    pk::HttpClient::getInstance()->cancelAll();
}

} // namespace
