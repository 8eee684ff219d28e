#pragma once

// The one fixture every screen test uses. Header-only: the including test links pebblekin_game
// and pebblekin_host (game_screens_tests and app_tests do).
//
// It gives the screen what the running game gives it: the generated test resources with the
// game's search paths (sprites have their real sizes, so buttons can be pressed), a fresh
// writable folder holding the game's database, the desktop host installed as the bridge host,
// the recording audio backend, a pinned clock and unscripted random sources (HeadlessRunner), and
// a log capture. TearDown puts every global back and fails the test on any missing picture,
// frame or sound.
//
//   class MainLayerTest : public pk::test::ScreenHarness {};
//   TEST_F(MainLayerTest, FeedButtonOpensTheFoodMenu) {
//       seedCatalogue();
//       show(MainLayer::scene(0));
//       ASSERT_TRUE(press("63/50"));
//       EXPECT_TRUE(dialogOpen(MainLayer::kFoodDialogTag));
//   }

#include "engine/app/HeadlessRunner.h"
#include "engine/app/TagPath.h"
#include "engine/base/LogCapture.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameApp.h"
#include "game/app/GameSettings.h"
#include "game/app/UpdateLayer.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/store/ModelInitializer.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"
#include "host/DesktopHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pk::test {

class ScreenHarness : public ::testing::Test {
protected:
    // Long enough for the deferred handlers of a dialog answer (0.01 s to 0.1 s timers).
    static constexpr double kDeferredSeconds = 0.2;

    void SetUp() override {
        FileUtils* files = FileUtils::sharedFileUtils();
        m_saved = {files->getResourceRoot(),
                   files->getWritablePath(),
                   files->getSearchPathEntries(),
                   SQLiteWrapper::sharedInstance()->getDatabasePath(),
                   SQLiteWrapper::sharedInstance()->getDatabaseFileName(),
                   HostBridge::host(),
                   GameApp::settings()};
        m_log = std::make_unique<LogCapture>();
        m_dir = std::make_unique<TempDir>();
        HeadlessRunner::Options options;
        options.writablePath = m_dir->path();
        m_runner = std::make_unique<HeadlessRunner>(options);
#ifdef PEBBLEKIN_TEST_RESOURCES
        files->setResourceRoot(std::string(PEBBLEKIN_TEST_RESOURCES) + "/");
#endif
        GameApp::initSearchPaths();
        files->purgeCachedEntries();
        purgeCaches();
        SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
        store->setDatabaseFileName(GameApp::kDatabaseFileName);
        store->setDatabasePath(m_dir->file(GameApp::kDatabaseFileName));
        m_audio = AudioEngine::useRecordingBackend();
        m_host = std::make_unique<host::DesktopHost>(onlineHost());
        HostBridge::setHost(m_host.get());
        forgetDelegates();
    }

    void TearDown() override {
        // The screen goes first, while everything it may still call is there.
        m_runner.reset();
        // A request still out must not answer into the next test's store.
        HttpClient::getInstance()->cancelAll();
        HttpClient::getInstance()->setTransport(nullptr);
        // Nor may a pack update still write into the folder removed below.
        UpdateLayer::releaseDownloader();
        forgetDelegates();
        expectNothingMissing();
        HostBridge::setHost(m_saved.host);
        m_host.reset();
        GameApp::setSettings(m_saved.settings);
        AudioEngine::end();
        m_audio = nullptr;
        purgeCaches();
        SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
        store->setDatabasePath(m_saved.databasePath);
        store->setDatabaseFileName(m_saved.databaseName);
        FileUtils* files = FileUtils::sharedFileUtils();
        files->setSearchPaths(m_saved.searchPaths);
        files->setResourceRoot(m_saved.resourceRoot);
        files->setWritablePath(m_saved.writablePath);
        files->purgeCachedEntries();
        m_dir.reset();
        m_log.reset();
    }

    // --- the screen
    // Makes `scene` the running scene at once (the first one, or in place of the one shown).
    void show(Scene* scene) {
        ASSERT_NE(scene, nullptr);
        Director* director = Director::sharedDirector();
        director->getRunningScene() ? director->replaceScene(scene) : director->runWithScene(scene);
        director->mainLoop(0);
    }
    // The running screen's class name ("MainLayer").
    static std::string screenName() {
        return TagPath::runningScreen();
    }
    // The running scene's layer of type T, or null.
    template <class T> static T* screenLayer() {
        Scene* scene = Director::sharedDirector()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // --- the store
    static void seedCatalogue() {
        ASSERT_TRUE(ModelInitializer::initialize()) << "the catalogue was not seeded";
    }
    static std::unique_ptr<UserModel> loadUser() {
        return UserModel::loadPlayer();
    }
    // Stores `user` as the player's row, whatever its ID was.
    static void saveUser(UserModel& user) {
        UserModel::storePlayer(user);
    }
    // Friend forms 1 to `count` reached, as the game stores them (row ID = form).
    static void reachFriendForms(int count) {
        for (int form = 1; form <= count; ++form) {
            std::unique_ptr<UserFriendModel> row = UserFriendModel::create();
            row->setID(form);
            row->setFriendID(form);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
        }
    }

    // --- nodes, by tag path ("63/50") as the scripts name them
    static Node* find(const std::string& path) {
        TagPath tags;
        return TagPath::parse(path, tags) ? tags.find() : nullptr;
    }
    template <class T> static T* find(const std::string& path) {
        return dynamic_cast<T*>(find(path));
    }
    static std::string textOf(const std::string& path) {
        std::string text;
        TagPath::textOf(find(path), text);
        return text;
    }
    // Presses the node's centre as a finger would; fails when it is missing, hidden or disabled.
    ::testing::AssertionResult press(const std::string& path) {
        return hold(path, 0);
    }
    ::testing::AssertionResult hold(const std::string& path, double seconds) {
        TagPath tags;
        if (!TagPath::parse(path, tags)) {
            return ::testing::AssertionFailure() << "'" << path << "' is not a tag path";
        }
        Point at;
        if (std::string reason = tags.pressable(at); !reason.empty()) {
            return ::testing::AssertionFailure() << reason;
        }
        m_runner->touchBegan(at);
        seconds > 0 ? m_runner->runFor(seconds) : m_runner->step();
        m_runner->touchEnded(at);
        m_runner->step();
        return ::testing::AssertionSuccess();
    }

    // --- dialogs
    bool dialogOpen(int tag) const {
        return openDialog(tag) != nullptr;
    }
    // The open dialog `tag` (its title, message and buttons), or null.
    const host::DesktopHost::Dialog* openDialog(int tag) const {
        for (const host::DesktopHost::Dialog& dialog : m_host->pendingDialogs()) {
            if (dialog.tag == tag) {
                return &dialog;
            }
        }
        return nullptr;
    }
    // Presses `button` of the open dialog `tag`, then runs the frames its deferred handler needs.
    ::testing::AssertionResult answerDialog(int tag, int button) {
        if (!m_host->answerDialog(tag, button)) {
            return ::testing::AssertionFailure() << "no dialog " << tag << " with a button " << button;
        }
        runFor(kDeferredSeconds);
        return ::testing::AssertionSuccess();
    }

    // --- time
    void step(int frames = 1) {
        m_runner->steps(frames);
    }
    void runFor(double seconds) {
        m_runner->runFor(seconds);
    }
    void advanceClock(std::int64_t seconds) {
        m_runner->moveClock(seconds);
    }

    HeadlessRunner& runner() {
        return *m_runner;
    }
    host::DesktopHost& host() {
        return *m_host;
    }
    RecordingAudioBackend& audio() {
        return *m_audio;
    }
    LogCapture& log() {
        return *m_log;
    }
    const TempDir& dir() const {
        return *m_dir;
    }

    // Every picture, frame and sound asked for so far was found.
    ::testing::AssertionResult nothingMissing() const {
        static const char* const kMissing[] = {
            "TextureCache: missing picture", "TextureCache: cannot read", "SpriteFrameCache:",
            "LabelAtlas: cannot read",       "PlistReader: cannot find",  "JsonReader: cannot find"};
        std::string missing;
        for (const std::string& line : m_log->lines()) {
            for (const char* fragment : kMissing) {
                if (line.find(fragment) != std::string::npos) {
                    missing += "\n  " + line;
                    break;
                }
            }
        }
        for (const AudioEvent& event : m_audio->events()) {
            if (!event.name.empty() && event.path.empty()) {
                missing += "\n  sound not found: " + event.name;
            }
        }
        if (missing.empty()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "missing resources:" << missing;
    }

private:
    struct Saved {
        std::string resourceRoot;
        std::string writablePath;
        std::vector<std::string> searchPaths;
        std::string databasePath;
        std::string databaseName;
        HostBridge* host = nullptr;
        GameSettings settings;
    };

    static host::DesktopHostSettings onlineHost() {
        host::DesktopHostSettings settings;
        // Never probes the machine's network; a test switches it off through host().settings().
        settings.network = host::DesktopHostSettings::Network::Online;
        return settings;
    }
    static void purgeCaches() {
        SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        TextureCache::sharedTextureCache()->removeAllTextures();
    }
    static void forgetDelegates() {
        NativeAlertView::setDelegate(nullptr);
        InAppBilling::setDelegate(nullptr);
        CoinShop::resetForTesting();
        CustomeWebUtil::setDelegate(nullptr);
        SNSSystemUtil::sharedUtil()->setDelegate(nullptr);
        MiscUtil::setUnzipDelegate(nullptr);
    }
    void expectNothingMissing() const {
        if (m_audio && m_log) {
            EXPECT_TRUE(nothingMissing());
        }
    }

    Saved m_saved;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<HeadlessRunner> m_runner;
    std::unique_ptr<host::DesktopHost> m_host;
    RecordingAudioBackend* m_audio = nullptr;
};

} // namespace pk::test
