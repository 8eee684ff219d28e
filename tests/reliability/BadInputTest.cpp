// Bad input from every side: damaged resource files, a database from a later version, garbage
// settings and scripts, and a server that fails in each of its ways. Each gives a clear message or
// a safe default; nothing crashes.

#include "apps/pebblekin/StartScreens.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/JsonReader.h"
#include "engine/io/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameApp.h"
#include "game/app/SoundManager.h"
#include "game/app/SplashScene.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/InAppBilling.h"
#include "game/store/DatabaseFile.h"
#include "support/AppProcess.h"
#include "support/RawSqlite.h"
#include "support/ScreenHarness.h"
#include "tools/devserver/DevServer.h"
#if PEBBLEKIN_WINDOW
#include "apps/pebblekin/SdlMixerAudioBackend.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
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

// Every picture and sheet of the art set with the long rounds (scripts/test --long); else a
// sample that still reaches every folder.
bool longRun() {
    const char* value = std::getenv("PEBBLEKIN_LONG");
    return value && *value && *value != '0';
}

bool isPicture(const fs::path& file) {
    return file.extension() == ".png" || file.extension() == ".jpg";
}

// The resource set as links in a folder of its own, so that one file at a time is replaced where
// the game looks for it (a sheet's list finds its picture beside itself), then linked back.
class LinkedResources {
public:
    LinkedResources() : m_from(fs::absolute(resources())) {
        for (const auto& entry : fs::recursive_directory_iterator(m_from)) {
            const fs::path to = root() + fs::relative(entry.path(), m_from).string();
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else {
                fs::create_symlink(entry.path(), to);
                m_files.push_back(fs::relative(entry.path(), m_from).string());
            }
        }
        std::sort(m_files.begin(), m_files.end());
    }

    // Ends with a separator, as the engine keeps its resource root.
    const std::string& root() const { return m_dir.path(); }
    // Every file, by its name under the root, sorted.
    const std::vector<std::string>& files() const { return m_files; }
    std::string original(const std::string& file) const { return readFile(m_from / file); }
    void replace(const std::string& file, const std::string& bytes) const {
        fs::remove(root() + file);
        m_dir.write(file, bytes);
    }
    void restore(const std::string& file) const {
        fs::remove(root() + file);
        fs::create_symlink(m_from / file, root() + file);
    }

private:
    pk::test::TempDir m_dir;
    fs::path m_from;
    std::vector<std::string> m_files;
};

// One screen of the start table, with its arguments and how long it runs.
struct Play {
    const app::StartScreen* screen;
    app::StartScreen::Args args;
    double seconds;
};

// Every start screen for a second, its arguments all 1.
std::vector<Play> everyScreen() {
    std::vector<Play> plays;
    for (const app::StartScreen& screen : app::StartScreens::all()) {
        plays.push_back({&screen, app::StartScreen::Args(static_cast<std::size_t>(screen.minArgs), 1), 1.0});
    }
    return plays;
}

// The screens a first launch passes on its way to the room: the splash and the update screen it
// opens, the prologue, the title, the day's bonus, the room.
std::vector<Play> firstLaunchToRoom() {
    return {{app::StartScreens::find("splash"), {}, SplashScene::kSeconds + 1.0},
            {app::StartScreens::find("story"), {1, 4}, 1.0},
            {app::StartScreens::find("title"), {}, 1.0},
            {app::StartScreens::find("login"), {}, 1.0},
            {app::StartScreens::find("room"), {}, 1.0}};
}

#if PEBBLEKIN_WINDOW
// SDL's sound device on its dummy driver, for as long as it lives.
class DummySoundDevice {
public:
    DummySoundDevice() {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
            m_driver = driver;
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummySoundDevice() {
        m_driver ? setenv("SDL_AUDIODRIVER", m_driver->c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    }
    DummySoundDevice(const DummySoundDevice&) = delete;
    DummySoundDevice& operator=(const DummySoundDevice&) = delete;

    // What the game asked the silent recorder for, played again on a fresh device, so that every
    // sound is decoded as a player's would be. False when the device did not open.
    static bool replay(const std::vector<pk::AudioEvent>& events) {
        using Kind = pk::AudioEvent::Kind;
        pk::SdlMixerAudioBackend device;
        std::map<unsigned, unsigned> ids;
        for (const pk::AudioEvent& event : events) {
            switch (event.kind) {
            case Kind::PreloadBackgroundMusic:
                device.preloadBackgroundMusic(event.name, event.path);
                break;
            case Kind::PlayBackgroundMusic:
                device.playBackgroundMusic(event.name, event.path, event.loop);
                break;
            case Kind::StopBackgroundMusic:
                device.stopBackgroundMusic();
                break;
            case Kind::PauseBackgroundMusic:
                device.pauseBackgroundMusic();
                break;
            case Kind::ResumeBackgroundMusic:
                device.resumeBackgroundMusic();
                break;
            case Kind::SetBackgroundMusicVolume:
                device.setBackgroundMusicVolume(event.volume);
                break;
            case Kind::PreloadEffect:
                device.preloadEffect(event.name, event.path);
                break;
            case Kind::PlayEffect:
                ids[event.id] = device.playEffect(event.name, event.path, event.loop);
                break;
            case Kind::StopEffect:
                device.stopEffect(ids[event.id]);
                break;
            case Kind::StopAllEffects:
                device.stopAllEffects();
                break;
            case Kind::SetEffectsVolume:
                device.setEffectsVolume(event.volume);
                break;
            }
        }
        return device.hasDevice();
    }

private:
    std::optional<std::string> m_driver;
};
#endif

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

    // Reads the resources from `root` from here on (the harness puts the packaged ones back). No
    // server answers, and each request fails in the frame that sent it, so a screen reads the same
    // files however fast the machine is.
    void useResources(const std::string& root) {
        pk::FileUtils::sharedFileUtils()->setResourceRoot(root);
        pk::FileUtils::sharedFileUtils()->purgeCachedEntries();
        pk::HttpClient::getInstance()->setTransport(std::make_shared<pk::FakeHttpTransport>());
    }

    // A first launch on a fresh store, then `plays` in turn, each drawn once at its end. Returns
    // what went wrong in words, "" when everything started.
    std::string play(const std::vector<Play>& plays) {
        fs::remove(dir().file(GameApp::kDatabaseFileName));
        fs::remove(dir().file(pk::UserDefault::kFileName));
        pk::UserDefault::purge();
        pk::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        pk::TextureCache::sharedTextureCache()->removeAllTextures();
        // Each play the same whatever ran before it: one moment, one sequence of draws.
        pk::Clock::pin(pk::HeadlessRunner::kDefaultPinnedTime);
        pk::Random::reset();
        pk::Random::seedUniform(7);
        pk::Random::srand48(7);
        std::string failures;
        if (!GameApp::seedOnFirstLaunch()) {
            failures += " the first launch did not seed;";
        }
        // As a launch does: the sounds are readied and sound is on.
        SoundManager::sharedManager()->preloadSounds();
        for (const Play& play : plays) {
            std::string error;
            pk::Scene* scene = app::StartScreens::start(*play.screen, play.args, "", error);
            if (!scene) {
                failures += std::string(" ") + play.screen->name + ": " + error + ";";
                continue;
            }
            show(scene);
            runFor(play.seconds);
            pk::Canvas canvas(640, 960);
            pk::Director::sharedDirector()->drawScene(canvas);
        }
        show(pk::Scene::create());
        step();
        return failures;
    }
    std::string playEveryScreen() { return play(everyScreen()); }

    // The resource files each of `plays` reads, each play on its own: pictures as the texture
    // cache holds them after it, sounds as the recorder was asked to play them (every screen
    // preloads them all).
    std::map<std::string, std::vector<Play>> readers(const LinkedResources& copy,
                                                     const std::vector<Play>& plays) {
        std::map<std::string, std::vector<Play>> byFile;
        for (const Play& one : plays) {
            audio().clearEvents();
            EXPECT_EQ(play({one}), "");
            std::set<std::string> read;
            for (const std::string& file : copy.files()) {
                if (isPicture(file) &&
                    pk::TextureCache::sharedTextureCache()->textureForKey(copy.root() + file)) {
                    read.insert(file);
                }
            }
            for (const pk::AudioEvent& event : audio().events()) {
                const bool played = event.kind == pk::AudioEvent::Kind::PlayBackgroundMusic ||
                                    event.kind == pk::AudioEvent::Kind::PlayEffect;
                if (played && event.path.rfind(copy.root(), 0) == 0) {
                    read.insert(event.path.substr(copy.root().size()));
                }
            }
            for (const std::string& file : read) {
                byFile[file].push_back(one);
            }
        }
        log().clear();
        return byFile;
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

#if PEBBLEKIN_WINDOW
// Every sound cut off, replaced by noise or emptied in turn, then all of them at once: the screens
// that play it still run, and the sound device, given what they asked for (and the sound itself,
// as a button would play it), names each file that holds no sound. A cut-off sound still plays
// the part that is there.
TEST_F(BadInputTest, EachSoundDamagedInTurnAndAllAtOnce) {
    std::mt19937 draw(19);
    LinkedResources copy;
    useResources(copy.root());
    std::vector<std::string> sounds;
    for (const std::string& file : copy.files()) {
        if (file.rfind("sound/", 0) == 0) {
            sounds.push_back(file);
        }
    }
    ASSERT_GE(sounds.size(), 5u);
    std::map<std::string, std::vector<Play>> players = readers(copy, everyScreen());
    ASSERT_FALSE(players["sound/BGM/main_bgm.mp3"].empty()) << "no screen was heard playing its music";
    DummySoundDevice device;
    // The screens' own requests, then each sound played once more by itself.
    auto hear = [&](const std::vector<std::string>& files) {
        std::vector<pk::AudioEvent> asked = audio().events();
        for (const std::string& file : files) {
            pk::AudioEvent event;
            event.kind = file.find("/BGM/") != std::string::npos ? pk::AudioEvent::Kind::PlayBackgroundMusic
                                                                 : pk::AudioEvent::Kind::PlayEffect;
            event.name = fs::path(file).filename().string();
            event.path = copy.root() + file;
            asked.push_back(event);
        }
        return DummySoundDevice::replay(asked);
    };
    auto refused = [&](const std::string& file) {
        return log().count("AudioEngine: cannot load " + copy.root() + file) > 0;
    };
    for (const std::string& sound : sounds) {
        const std::string whole = copy.original(sound);
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(sound + " " + damage.name);
            copy.replace(sound, damage.apply(whole, draw));
            log().clear();
            audio().clearEvents();
            EXPECT_EQ(play(players[sound]), "");
            ASSERT_TRUE(hear({sound}));
            EXPECT_TRUE(refused(sound) || std::string(damage.name) == "truncated")
                << "nothing names " << sound;
            copy.restore(sound);
        }
    }
    for (const std::string& sound : sounds) {
        copy.replace(sound, kDamages[1].apply(copy.original(sound), draw));
    }
    log().clear();
    audio().clearEvents();
    EXPECT_EQ(playEveryScreen(), "");
    ASSERT_TRUE(hear(sounds));
    for (const std::string& sound : sounds) {
        EXPECT_TRUE(refused(sound)) << "nothing names " << sound;
        copy.restore(sound);
    }
    log().clear();
}
#endif

// Each picture and sheet cut off, replaced by noise or emptied in turn: the screens that show it
// still start, run and draw (without it), and a logged line names it; one that no start screen
// shows by itself is read as a sprite would read it. A sheet's list is damaged on its own, and its
// picture under the intact list. In the suite: one picture and one sheet of every folder and every
// picture on the first launch's way to the room, the kinds of damage taken in turn; with the long
// rounds, every picture and sheet with every kind.
TEST_F(BadInputTest, EachPictureAndSheetDamagedInTurn) {
    std::mt19937 draw(23);
    LinkedResources copy;
    useResources(copy.root());
    std::map<std::string, std::vector<Play>> shown = readers(copy, everyScreen());
    const std::map<std::string, std::vector<Play>> onTheWay = readers(copy, firstLaunchToRoom());
    ASSERT_GE(onTheWay.size(), 10u);
    for (const auto& [file, plays] : onTheWay) {
        shown[file].insert(shown[file].end(), plays.begin(), plays.end());
    }
    // A sheet's list is read when its picture is.
    auto showing = [&shown](const std::string& file) {
        const fs::path path(file);
        const std::string picture =
            path.extension() == ".plist" ? fs::path(path).replace_extension(".png").string() : file;
        auto it = shown.find(picture);
        return it == shown.end() ? std::vector<Play>() : it->second;
    };
    std::vector<std::string> art;
    std::set<std::string> sheets;
    for (const std::string& file : copy.files()) {
        const fs::path path(file);
        const bool sheet = path.extension() == ".plist" && file.rfind("Data/", 0) != 0;
        if (isPicture(path) || sheet) {
            art.push_back(file);
        }
        if (sheet) {
            sheets.insert(file);
        }
    }
    std::vector<std::string> chosen;
    if (longRun()) {
        chosen = art;
    } else {
        // Per folder, the first picture and the first sheet a screen shows, else the first there is.
        std::map<std::pair<std::string, bool>, std::string> firstOf;
        for (const std::string& file : art) {
            const fs::path path(file);
            std::string& pick = firstOf[{path.parent_path().string(), isPicture(path)}];
            if (pick.empty() || (showing(pick).empty() && !showing(file).empty())) {
                pick = file;
            }
        }
        std::set<std::string> picked;
        for (const auto& [folder, file] : firstOf) {
            picked.insert(file);
        }
        for (const auto& [file, plays] : onTheWay) {
            if (isPicture(file)) {
                picked.insert(file);
            }
        }
        chosen.assign(picked.begin(), picked.end());
    }
    pk::TextureCache* textures = pk::TextureCache::sharedTextureCache();
    pk::SpriteFrameCache* frames = pk::SpriteFrameCache::sharedSpriteFrameCache();
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const std::string& file = chosen[i];
        const std::string whole = copy.original(file);
        const std::vector<Play> plays = showing(file);
        for (std::size_t kind = 0; kind < std::size(kDamages); ++kind) {
            const Damage& damage = kDamages[kind];
            if (!longRun() && kind != i % std::size(kDamages)) {
                continue;
            }
            SCOPED_TRACE(file + " " + damage.name);
            copy.replace(file, damage.apply(whole, draw));
            pk::FileUtils::sharedFileUtils()->purgeCachedEntries();
            log().clear();
            const bool cutOff = std::string(damage.name) == "truncated";
            bool refused = true;
            if (!plays.empty()) {
                EXPECT_EQ(play(plays), "");
                // A sheet's list cut off may still hold whole frames.
                refused = isPicture(file) ? !textures->textureForKey(copy.root() + file) : !cutOff;
            } else {
                frames->removeSpriteFrames();
                textures->removeAllTextures();
                // A sheet's picture through its intact list, as the game reads it.
                const std::string list = fs::path(file).replace_extension(".plist").string();
                const bool sheetPicture = isPicture(file) && sheets.count(list) > 0;
                if (isPicture(file) && !sheetPicture) {
                    refused = !textures->addImage(file);
                } else {
                    refused = !frames->addSpriteFramesWithFile(sheetPicture ? list : file);
                }
                pk::AutoreleasePool::main().drain();
            }
            EXPECT_TRUE(refused || (cutOff && !isPicture(file))) << file << " was read as if whole";
            EXPECT_TRUE(!refused || logNames(file)) << "nothing names " << file;
            copy.restore(file);
        }
    }
    frames->removeSpriteFrames();
    textures->removeAllTextures();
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
    EXPECT_EQ(CoinShop::credit(InAppBilling::getItemID(ITEM_COIN_500), "t1"), CoinShop::Credit::Stored);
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
