#include "game/app/GameApp.h"

#include "engine/app/Application.h"
#include "engine/app/TagPath.h"
#include "engine/base/Clock.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/bridge/NativeEntry.h"
#include "game/care/Fairies.h"
#include "game/care/FairyRules.h"
#include "game/jump/LifeLayer.h"
#include "game/store/FairyModel.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserModel.h"
#include "support/HeadlessHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class GameAppTest : public pk::test::HeadlessHarness {
protected:
    void SetUp() override {
        HeadlessHarness::SetUp();
        SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
        // Launching points the shared database wrapper at this test's folder, so the old path and
        // name are kept for TearDown to put back.
        m_previousDbPath = store->getDatabasePath();
        m_previousDbName = store->getDatabaseFileName();
        m_previousRoot = files()->getResourceRoot();
        files()->setResourceRoot(m_resources.path());
        // Purging drops the settings held in memory, so the next access reads the file again
        // rather than values from an earlier test.
        pk::UserDefault::purge();
        m_audio = pk::AudioEngine::useRecordingBackend();
    }
    void TearDown() override {
        // The app goes first, while the audio engine, settings and folders it was launched with
        // are still in place. m_audio must not be used after AudioEngine::end().
        m_app.reset();
        pk::AudioEngine::end();
        pk::UserDefault::purge();
        files()->setSearchPaths({});
        files()->setResourceRoot(m_previousRoot);
        SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
        store->setDatabasePath(m_previousDbPath);
        store->setDatabaseFileName(m_previousDbName);
        HeadlessHarness::TearDown();
    }

    static pk::FileUtils* files() { return pk::FileUtils::sharedFileUtils(); }
    static std::unique_ptr<UserModel> user() { return UserModel::loadPlayer(); }

    // Starts a fresh app and steps once so that its first scene is running. The platform has to be
    // set before run(). On a repeated call the assignment builds the new app before it destroys
    // the old one; a test that needs the old one gone first resets m_app itself.
    GameApp& launch(pk::TargetPlatform platform = pk::TargetPlatform::Linux) {
        m_app = std::make_unique<GameApp>();
        m_app->setTargetPlatform(platform);
        EXPECT_EQ(m_app->run(), 0);
        step();
        return *m_app;
    }
    // Levels 1..60, ten EXP each: level n ends at 10n - 1.
    static void writeLevels() {
        // Call this after launch(), once the wrapper points at the test's database. Level 53, for
        // example, covers EXP 520 to 529.
        for (int level = 1; level <= 60; ++level) {
            auto row = LevelModel::create();
            row->setLevel(level);
            row->setMaxExp(level * 10 - 1);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
        }
    }

    pk::test::TempDir m_resources;
    std::string m_previousDbPath;
    std::string m_previousDbName;
    std::string m_previousRoot;
    pk::RecordingAudioBackend* m_audio = nullptr;
    std::unique_ptr<GameApp> m_app;
};

TEST_F(GameAppTest, SearchListHasThePackagedFoldersThenThePackThenArchive) {
    const std::vector<std::string> paths = GameApp::searchPathList();
    // The order is 184 packaged folders at 0 to 183, the eight pack folders at 184 to 191, then
    // Archive at 192.
    ASSERT_EQ(paths.size(), 193u);
    EXPECT_EQ(paths.front(), "Data");
    EXPECT_EQ(paths.back(), "Archive");

    const auto story = std::find(paths.begin(), paths.end(), "Story");
    ASSERT_NE(story, paths.end());
    // The story folders follow "Story" directly, so the entry n places after it must be number n,
    // and the one after the 120th is already "Zukan".
    for (int n = 1; n <= 120; ++n) {
        EXPECT_EQ(*(story + n), "Story/" + std::to_string(n) + "_1");
    }
    EXPECT_EQ(*(story + 121), "Zukan");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Story/121_1"), 0);

    // Packaged folders are listed relative to the resource root, while the pack lies in the
    // writable folder and is listed by full path. The leading slash is what tells them apart here.
    std::vector<std::string> absolute;
    for (const std::string& path : paths) {
        if (path.front() == '/') {
            absolute.push_back(path);
        }
    }
    const std::string unziped = dir().path() + "unziped/";
    EXPECT_EQ(absolute, (std::vector<std::string>{unziped + "Food", unziped + "Game", unziped + "Home",
                                                  unziped + "HowToUse", unziped + "Clean", unziped + "Common",
                                                  unziped + "Main", unziped + "Other"}));
    EXPECT_EQ(paths[184], unziped + "Food");
    // A set drops repeats, so equal sizes mean that no folder is listed twice.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
}

TEST_F(GameAppTest, PackagedFilesWinOverThePackWhichOnlyAddsWhatIsMissing) {
    const std::string packaged = m_resources.write("Main/back.png", "packaged");
    dir().write("unziped/Main/back.png", "downloaded");
    const std::string onlyInPack = dir().write("unziped/Main/new.png", "downloaded");
    const std::string lastStory = m_resources.write("Story/120_1/page.png", "x");
    // This page has a name of its own, so a hit could come from no other folder. Folder 121_1 is
    // not in the search list, and the lookup below gives an empty string.
    m_resources.write("Story/121_1/page121.png", "x");

    GameApp::initSearchPaths();

    const std::vector<std::string> resolved = files()->getSearchPaths();
    ASSERT_EQ(resolved.size(), 194u); // the resource root is searched last
    EXPECT_EQ(resolved.front(), m_resources.path() + "Data/");
    EXPECT_EQ(resolved.back(), m_resources.path());
    // Both folders hold back.png; the packaged Main comes earlier in the list and wins.
    EXPECT_EQ(files()->fullPathForFilename("back.png"), packaged);
    EXPECT_EQ(files()->fullPathForFilename("new.png"), onlyInPack);
    EXPECT_EQ(files()->fullPathForFilename("page.png"), lastStory);
    EXPECT_EQ(files()->fullPathForFilename("page121.png"), "");
}

TEST_F(GameAppTest, FirstLaunchCreatesTheSoundSwitchAndUserRowOne) {
    const std::string database = dir().path() + GameApp::kDatabaseFileName;
    ASSERT_FALSE(std::filesystem::exists(database));

    launch();

    pk::Director* director = pk::Director::sharedDirector();
    EXPECT_EQ(director->getDesignResolutionSize().width, 640);
    EXPECT_EQ(director->getDesignResolutionSize().height, 960);
    EXPECT_EQ(director->getResolutionPolicy(), pk::ResolutionPolicy::ShowAll);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(files()->getSearchPaths().size(), 194u);
    EXPECT_EQ(m_audio->events().front().text(), "preloadBackgroundMusic main_bgm.mp3");

    pk::UserDefault::purge(); // read back what is on disk
    // The key is spelled here as it is stored. A corrected spelling would look for a different
    // entry and lose the switch players have already saved.
    EXPECT_EQ(pk::UserDefault::sharedUserDefault()->getStringForKey("soudStatus"), "true");

    // Written out instead of taken from kDatabaseFileName, so changing the constant, which would
    // leave existing records behind in the old file, fails here.
    EXPECT_EQ(SQLiteWrapper::sharedInstance()->getDatabaseFileName(), "jp.tk.zel.GrumboAndroid.db");
    EXPECT_EQ(SQLiteWrapper::sharedInstance()->getDatabasePath(), database);
    EXPECT_TRUE(std::filesystem::exists(database));
    const auto rows = UserModel::findAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->getID(), 1);
    // The splash is the first scene: the row holds the constructor's defaults.
    EXPECT_EQ(pk::TagPath::runningScreen(), "SplashScene");
    EXPECT_EQ(rows[0]->getTutorial(), 100);
    EXPECT_TRUE(rows[0]->getSoundStatus());
    // The harness pins the clock, so a time taken from "now" can be compared exactly.
    EXPECT_EQ(rows[0]->getCareTime(), pk::HeadlessRunner::kDefaultPinnedTime);
    EXPECT_TRUE(rows[0]->getDidEnterForground());
}

TEST_F(GameAppTest, LaterLaunchKeepsTheStoredSwitchAndRecord) {
    launch();
    pk::UserDefault::sharedUserDefault()->setStringForKey("soudStatus", "false");
    // The value has to reach the disk, because the purge below drops the copy in memory and the
    // second launch reads the file.
    pk::UserDefault::sharedUserDefault()->flush();
    auto record = user();
    record->setCoin(700);
    // Stored as false so that the true found after the second launch can only have been set by
    // that launch.
    record->setDidEnterForground(false);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*record);
    m_app.reset();
    pk::UserDefault::purge();

    launch();
    EXPECT_EQ(pk::UserDefault::sharedUserDefault()->getStringForKey("soudStatus"), "false");
    EXPECT_EQ(UserModel::findAll().size(), 1u);
    EXPECT_EQ(user()->getCoin(), 700);
    EXPECT_TRUE(user()->getDidEnterForground());
}

TEST_F(GameAppTest, BackgroundStopsTheLoopAndPausesMusicOnlyOnAndroid) {
    for (pk::TargetPlatform platform : {pk::TargetPlatform::Linux, pk::TargetPlatform::Android}) {
        const bool android = platform == pk::TargetPlatform::Android;
        SCOPED_TRACE(android ? "Android" : "Linux");
        GameApp& app = launch(platform);
        pk::AudioEngine::sharedEngine()->playBackgroundMusic("main_bgm.mp3");

        app.enterBackground();
        EXPECT_FALSE(pk::Director::sharedDirector()->isAnimating());
        // Music pauses on Android alone, while the loop stops on both platforms.
        EXPECT_EQ(m_audio->isMusicPaused(), android);

        // Switched off by hand, so finding it on again shows that coming back turned it on.
        LifeLayer::setIsUpdate(false);
        app.enterForeground();
        EXPECT_TRUE(pk::Director::sharedDirector()->isAnimating());
        EXPECT_TRUE(LifeLayer::getIsUpdate());
        EXPECT_FALSE(m_audio->isMusicPaused());
        EXPECT_EQ(m_audio->currentMusic(), "main_bgm.mp3");
    }
}

TEST_F(GameAppTest, ForegroundClearsThePromotionTimeWhetherOrNotItWasSet) {
    GameApp& app = launch();
    app.enterBackground();
    app.enterForeground();
    // Zero stands for "not set"; coming back without a promotion visit leaves it at zero.
    EXPECT_EQ(GameApp::getAppliPromotionOpenTime(), 0);

    GameApp::setAppliPromotionOpenTime();
    EXPECT_EQ(GameApp::getAppliPromotionOpenTime(), pk::HeadlessRunner::kDefaultPinnedTime);
    app.enterBackground();
    advanceClock(60);
    app.enterForeground();
    EXPECT_EQ(GameApp::getAppliPromotionOpenTime(), 0);
}

TEST_F(GameAppTest, MoreThan29SecondsOnThePromotionPageBringFairy30ToTheNextRoom) {
    GameApp& app = launch();
    // The promotion fairy asks for no friend form.
    std::unique_ptr<FairyModel> promotion = FairyModel::create();
    promotion->setID(Fairies::kPromotion);
    SQLiteWrapper::sharedInstance()->insertReplaceModel(*promotion);
    // The two sides of the limit: 29 seconds bring nothing, 30 bring the fairy. The shorter stay
    // has to run first, since a row left by the longer one would still be found.
    for (int away : {29, 30}) {
        SCOPED_TRACE(away);
        // Set again in each round, because coming to the foreground clears it.
        GameApp::setAppliPromotionOpenTime();
        app.enterBackground();
        advanceClock(away);
        app.enterForeground();
        std::unique_ptr<UserFairyModel> fairy = UserFairyModel::findByFairyID(30);
        EXPECT_EQ(fairy != nullptr, away == 30);
        if (fairy) {
            EXPECT_TRUE(fairy->getAchieve());
        }
    }
}

TEST_F(GameAppTest, ForegroundSetsTheTrustFlagUpToLevel53) {
    struct Case {
        int exp;
        bool flag;
    };
    GameApp& app = launch();
    writeLevels();
    // With ten EXP a level, 529 is the last point of level 53 and 530 the first of level 54, so
    // the flag changes between them; 0 and 599 are the ends of the table.
    for (const Case& c : {Case{0, true}, Case{529, true}, Case{530, false}, Case{599, false}}) {
        auto record = user();
        record->setExp(c.exp);
        // Starting from false means a true afterwards was written by enterForeground().
        record->setDidEnterForground(false);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*record);
        SCOPED_TRACE("level " + std::to_string(record->getLevel()));

        app.enterBackground();
        app.enterForeground();
        EXPECT_EQ(user()->getDidEnterForground(), c.flag);
        // The flag is saved with the rest of the row, so the EXP is checked to have survived.
        EXPECT_EQ(user()->getExp(), c.exp);
    }
}

TEST_F(GameAppTest, ScreenShotPathNeedsNoScreenShot) {
    EXPECT_EQ(GameApp::getScreenShotPath(), dir().path() + "screenshot.png");
    EXPECT_FALSE(std::filesystem::exists(GameApp::getScreenShotPath()));
}

// Adds a count of the "screenshot finished" posts to the launched-app fixture. These tests run
// their own scene and need no launch().
class ScreenShotTest : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        // The listener's address is the key that removes the observer again. The callback captures
        // the fixture, so TearDown must remove it before the fixture is destroyed.
        pk::NotificationCenter::sharedNotificationCenter()->addObserver(
            &m_listener, [this](pk::Ref*) { ++m_posts; }, GameApp::kSaveScreenShotDidFinished);
    }
    void TearDown() override {
        pk::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&m_listener);
        GameAppTest::TearDown();
    }

    // Red over the whole window, and a blue 100-point square at the bottom left drawn by a second
    // layer, so the picture shows the whole scene the right way up.
    void runTwoLayerScene() {
        pk::Scene* scene = pk::Scene::create();
        scene->addChild(pk::LayerColor::create({255, 0, 0, 255}));
        scene->addChild(pk::LayerColor::create({0, 0, 255, 255}, 100, 100));
        pk::Director::sharedDirector()->runWithScene(scene);
        step();
    }

    struct Listener : pk::Ref {};
    Listener m_listener;
    int m_posts = 0;
};

TEST_F(ScreenShotTest, WritesThePngOfTheRunningSceneThenPosts) {
    runTwoLayerScene();
    // Not a picture at all, so loading the file below succeeds only if it was replaced.
    dir().write("screenshot.png", "an older screenshot");

    GameApp::saveScreenShot();

    EXPECT_EQ(m_posts, 1);
    std::string error;
    const pk::Image picture = pk::Image::load(GameApp::getScreenShotPath(), &error);
    ASSERT_FALSE(picture.isNull()) << error;
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 960);
    // Image rows count from the top and scene points from the bottom: row 910 of 960 is about 50
    // points up, inside the blue square. Row 50 is near the top and x 600 is right of the square,
    // so both are red.
    EXPECT_EQ(picture.pixel(50, 910), (pk::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(picture.pixel(50, 50), (pk::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(picture.pixel(600, 910), (pk::Color4B{255, 0, 0, 255}));
}

TEST_F(ScreenShotTest, PostsAlsoWhenTheFileCannotBeWritten) {
    struct Case {
        const char* name;
        std::function<void(const pk::test::TempDir&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a folder where the file goes",
         [](const pk::test::TempDir& dir) { std::filesystem::create_directory(dir.file("screenshot.png")); }},
        {"the writable folder is a file",
         [](const pk::test::TempDir& dir) {
             const std::string file = dir.write("not-a-folder", "x");
             // A path below a regular file can never be opened for writing, whoever runs the test.
             files()->setWritablePath(file + "/");
         }},
        {"a read-only writable folder",
         [](const pk::test::TempDir& dir) {
             std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
         }},
    };
    runTwoLayerScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so one case's damage does not reach the next.
        pk::test::TempDir writable;
        files()->setWritablePath(writable.path());
        c.spoil(writable);
        // Root may write into a folder whatever its mode bits say, so in the read-only case the
        // file can appear; the post is still checked.
        const bool rootIgnoresModes =
            ::geteuid() == 0 && std::string(c.name).find("read-only") != std::string::npos;
        m_posts = 0;

        GameApp::saveScreenShot();

        EXPECT_EQ(m_posts, 1);
        if (!rootIgnoresModes) {
            // Asks for a regular file rather than for existence, because in the first case a
            // folder stands at that path.
            EXPECT_FALSE(std::filesystem::is_regular_file(GameApp::getScreenShotPath()));
        }
        // Write permission is given back before the TempDir goes out of scope, so its contents can
        // be removed.
        std::filesystem::permissions(writable.path(), std::filesystem::perms::owner_all);
    }
    // The last case's folder is gone by now, so the writable path returns to the harness's own
    // folder.
    files()->setWritablePath(dir().path());
}

// The surface entry is process-wide, so one test walks the whole story.
TEST_F(GameAppTest, SurfaceEntryLaunchesOnceAndOnlyReportsARecreatedSurface) {
    // An earlier use in this process would turn the first surfaceCreated() below into a recreated
    // surface, and the launch checks would not apply.
    if (NativeEntry::shared()->hasView()) {
        GTEST_SKIP() << "the surface entry was used earlier in this process";
    }
    struct Listener : pk::Ref {};
    Listener listener;
    int comeBacks = 0;
    pk::NotificationCenter::sharedNotificationCenter()->addObserver(
        &listener, [&comeBacks](pk::Ref*) { ++comeBacks; }, NativeEntry::kComeToForeground);

    // Registering comes first: it is what lets the entry create a GameApp when the surface
    // arrives. m_app stays empty in this test, and the app is reached through sharedApplication().
    GameApp::registerNativeEntry();
    NativeEntry::shared()->surfaceCreated(720, 1280);
    auto* app = dynamic_cast<GameApp*>(pk::Application::sharedApplication());
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isLaunched());
    EXPECT_EQ(pk::Director::sharedDirector()->getFrameSize().width, 720);
    EXPECT_EQ(comeBacks, 0);
    ASSERT_NE(user(), nullptr);

    // A launch logs a music preload, so with the log emptied here any event after the second
    // surface would reveal another launch.
    m_audio->clearEvents();
    NativeEntry::shared()->surfaceCreated(720, 1280);
    EXPECT_EQ(pk::Application::sharedApplication(), app);
    EXPECT_TRUE(m_audio->events().empty()); // no second launch
    EXPECT_EQ(comeBacks, 1);
    // The listener and the counter are locals, so the observer is removed before they go out of
    // scope.
    pk::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&listener);
}

} // namespace
