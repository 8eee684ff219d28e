/*
 * Puts the update screen through the outcomes of its pack download and checks what the player sees
 * and where the game goes next. The screen's downloader is cut off from it, so a test calls the
 * progress, success and error handlers itself, in its own order. An outcome sets the status text
 * and the spinner, seeds the store on a first launch, puts a pack already on disk in front of the
 * file search, and moves on to the prologue or the title. The harness's temporary folder holds the
 * pack, and the store and the first-launch flag carry over from one screen to the next within a
 * test.
 */
#include "game/app/UpdateLayer.h"

#include "engine/io/PackDownloader.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "game/app/AppTags.h"
#include "game/books/StoryLayer.h"
#include "game/home/HomeLayer.h"
#include "game/store/LevelModel.h"
#include "game/store/UserStoryModel.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class UpdateLayerTest : public pk::test::ScreenHarness {
protected:
    // The update screen as the splash leaves it, its downloader's own reports kept away so that
    // the test gives the reports itself.
    UpdateLayer* showUpdate() {
        // EXPECT is used because ASSERT needs a function returning void. The delegate is cleared
        // before the scene is shown, so nothing the downloader does from then on reaches the
        // layer.
        UpdateLayer* layer = UpdateLayer::create();
        EXPECT_NE(layer, nullptr);
        layer->getAssetsManager()->setDelegate(nullptr);
        pk::Scene* scene = pk::Scene::create();
        scene->addChild(layer);
        show(scene);
        return layer;
    }
    static std::string status(const UpdateLayer* layer) { return layer->getStatusLabel()->getString(); }
    // Runs a frame first, so that a scene change asked for by the last report has taken place.
    // Each call therefore moves the game on by one frame. Null means that no scene runs, that it
    // is empty, or that its first child is another kind of layer.
    template <class T> T* running() {
        step();
        pk::Scene* scene = pk::Director::sharedDirector()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren()[0]) : nullptr;
    }
    HomeLayer* title() { return running<HomeLayer>(); }
    // The prologue's first story, when the game proper started with it.
    StoryLayer* prologue() { return running<StoryLayer>(); }
    // An unstored flag reads as true, so a fresh settings store counts as a first launch.
    static bool firstLaunchFlag() {
        return pk::UserDefault::sharedUserDefault()->getBoolForKey(GameApp::kFirstLaunchKey, true);
    }
    // A complete pack in the storage folder holding one picture.
    void placePack(const std::string& file) {
        // The downloader counts a pack as present with a version file beside the files folder. The
        // picture is a 4 by 4 JPEG whatever ending the name has.
        dir().write("tmpdir/pack/version", "7");
        dir().write("tmpdir/pack/files/" + file, pk::Image::create(4, 4, true).encodeJpeg());
    }
};

TEST_F(UpdateLayerTest, ShowsTheBackgroundAndTheSpinnerWhileAskingForThePack) {
    UpdateLayer* layer = showUpdate();
    EXPECT_EQ(layer->getStoragePath(), dir().path() + "tmpdir");
    EXPECT_TRUE(std::filesystem::is_directory(layer->getStoragePath()));
    EXPECT_NE(layer->getChildByTag(asInt(UpdateTag::Background)), nullptr);
    EXPECT_EQ(status(layer), "");
    ASSERT_NE(layer->getIndicator(), nullptr);
    EXPECT_EQ(layer->getAssetsManager()->getConnectionTimeout(), 3);
    // One downloader for the process.
    EXPECT_EQ(layer->getAssetsManager(), UpdateLayer::create()->getAssetsManager());
}

TEST_F(UpdateLayerTest, ProgressShowsThePercentageOverTheSpinner) {
    UpdateLayer* layer = showUpdate();
    // Both ends of the range and a single digit: the number is shown without padding, so 7 gives
    // "7%".
    for (int percent : {0, 7, 100}) {
        layer->onProgress(percent);
        EXPECT_EQ(status(layer), "正在获取数据");
        EXPECT_EQ(layer->getIndicator()->getMessageLabel()->getString(), std::to_string(percent) + "%");
    }
    // Over the spinner's dimming, which would turn the white text grey.
    EXPECT_GT(layer->getChildByTag(asInt(UpdateTag::Status))->getZOrder(),
              layer->getIndicator()->getZOrder());
}

// Two outcomes take the spinner away and put up a message of their own. The other three leave it
// turning. None of them holds the player back: the game starts even after a failed download.
TEST_F(UpdateLayerTest, EveryOutcomeStartsTheGameWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(UpdateLayer*)> report;
        const char* status;
        bool indicator;
    };
    const Case cases[] = {
        {"success", [](UpdateLayer* l) { l->onSuccess(); }, "正在获取数据", true},
        {"no new version", [](UpdateLayer* l) { l->onError(pk::PackDownloadError::NoNewVersion); }, "请稍等",
         false},
        {"no network", [](UpdateLayer* l) { l->onError(pk::PackDownloadError::Network); }, "网络错误", false},
        {"a broken pack", [](UpdateLayer* l) { l->onError(pk::PackDownloadError::Uncompress); }, "", true},
        {"no folder", [](UpdateLayer* l) { l->onError(pk::PackDownloadError::CreateFile); }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateLayer* layer = showUpdate();
        c.report(layer);
        // Text and spinner are read before title() and prologue(), since those run a frame and the
        // next screen takes over.
        EXPECT_EQ(status(layer), c.status);
        EXPECT_EQ(layer->getIndicator() != nullptr, c.indicator);
        // Either screen will do. The first case finds an empty store and seeds it, so the later
        // cases no longer start as a first launch.
        EXPECT_TRUE(title() || prologue());
    }
}

TEST_F(UpdateLayerTest, TheFirstLaunchSeedsOnceThenThePrologueLaterTheTitle) {
    // Offline and with the store empty: seeded, the flag off, the prologue chain on its way.
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    // A failed network is enough to seed: the catalogue does not depend on the pack.
    showUpdate()->onError(pk::PackDownloadError::Network);
    EXPECT_EQ(LevelModel::findAll().size(), 80u);
    EXPECT_EQ(UserStoryModel::findAll().size(), 1u);
    EXPECT_FALSE(firstLaunchFlag());
    ASSERT_NE(prologue(), nullptr);
    EXPECT_EQ(prologue()->getStory(), 1);
    EXPECT_EQ(prologue()->getMode(), UpdateLayer::kFirstStoryMode);

    // A later launch goes to the title and keeps the player.
    std::unique_ptr<UserModel> user = loadUser();
    // An unusual amount, so that a second seeding over the player would show up as a different
    // number.
    user->setCoin(4321);
    saveUser(*user);
    showUpdate()->onError(pk::PackDownloadError::NoNewVersion);
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->getFrom(), 0);
    EXPECT_EQ(loadUser()->getCoin(), 4321);
}

// The flag alone does not decide on seeding. With it still on and a player already stored, the
// store is left as it is, and only the flag and the next screen are dealt with.
TEST_F(UpdateLayerTest, AStoppedFirstLaunchOrLostSettingsNeverSeedAgain) {
    // Seeded and committed, then stopped before the flag was stored: the prologue still follows.
    seedCatalogue();
    std::unique_ptr<UserModel> user = loadUser();
    user->setCoin(777);
    saveUser(*user);
    // Guards the setup: seeding through the harness must not have turned the flag off, or this
    // would be an ordinary later launch.
    ASSERT_TRUE(firstLaunchFlag());
    showUpdate()->onError(pk::PackDownloadError::Network);
    EXPECT_FALSE(firstLaunchFlag());
    EXPECT_EQ(loadUser()->getCoin(), 777);
    EXPECT_EQ(UserStoryModel::findAll().size(), 1u);
    ASSERT_NE(prologue(), nullptr);
    EXPECT_EQ(prologue()->getStory(), 1);
    EXPECT_EQ(prologue()->getMode(), UpdateLayer::kFirstStoryMode);

    // The settings lost under a player who has moved on: no reseeding and no prologue.
    pk::UserDefault::sharedUserDefault()->setBoolForKey(GameApp::kFirstLaunchKey, true);
    user = loadUser();
    // The flag is on as in the first half, but the player's tutorial has now gone on to 1000, and
    // the game opens on the title instead of the prologue.
    user->setTutorial(1000);
    saveUser(*user);
    showUpdate()->onError(pk::PackDownloadError::Network);
    EXPECT_EQ(loadUser()->getTutorial(), 1000);
    EXPECT_EQ(loadUser()->getCoin(), 777);
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->getFrom(), 0);
}

TEST_F(UpdateLayerTest, APackInPlaceIsSearchedFirstAfterEveryOutcome) {
    seedCatalogue();
    // With the flag off and the catalogue in place, no first-launch work mixes with the search
    // path.
    pk::UserDefault::sharedUserDefault()->setBoolForKey(GameApp::kFirstLaunchKey, false);
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    // The closing slash belongs to it, as the search paths are compared as plain strings.
    const std::string packFiles = dir().path() + "tmpdir/pack/files/";

    // Without a pack, nothing joins the search.
    showUpdate()->onError(pk::PackDownloadError::Network);
    EXPECT_NE(files->getSearchPaths().front(), packFiles);

    placePack("top_back01_1.jpg");
    for (pk::PackDownloadError code : {pk::PackDownloadError::NoNewVersion, pk::PackDownloadError::Network,
                                       pk::PackDownloadError::Uncompress}) {
        SCOPED_TRACE(static_cast<int>(code));
        // Sets the search back before each outcome. Otherwise the entry made by the first one
        // would let the others pass without adding anything.
        GameApp::initSearchPaths();
        showUpdate()->onError(code);
        EXPECT_EQ(files->getSearchPaths().front(), packFiles);
        // Being first in the list has to count: the name must resolve to the pack's copy.
        EXPECT_EQ(files->fullPathForFilename("top_back01_1.jpg"), packFiles + "top_back01_1.jpg");
    }
    // Entered once, however often.
    UpdateLayer* layer = showUpdate();
    layer->enter();
    layer->enter();
    const std::vector<std::string> entries = files->getSearchPathEntries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), packFiles), 1);
    step();
}

// Reset deletes a whole folder tree, and a link inside it leads to a folder elsewhere. The link
// has to go with the pack while the folder it points to keeps its file.
TEST_F(UpdateLayerTest, ResetForgetsThePackAndNeverFollowsALink) {
    placePack("x.png");
    pk::test::TempDir outside;
    const std::string kept = outside.write("keep.png", "outside");
    std::filesystem::create_directory_symlink(outside.path(), dir().file("tmpdir/pack/files/link"));
    UpdateLayer* layer = showUpdate();
    // The pack must be known and in the search beforehand, or the checks after the reset would
    // hold without it having done anything.
    ASSERT_TRUE(layer->getAssetsManager()->hasPack());
    layer->enter();

    layer->reset();
    EXPECT_EQ(status(layer), " ");
    // The storage folder itself stays, ready for another download, and only the pack inside it is
    // gone.
    EXPECT_TRUE(std::filesystem::is_directory(dir().file("tmpdir")));
    EXPECT_FALSE(std::filesystem::exists(dir().file("tmpdir/pack")));
    EXPECT_FALSE(layer->getAssetsManager()->hasPack());
    EXPECT_EQ(layer->getAssetsManager()->getVersion(), "");
    EXPECT_TRUE(std::filesystem::exists(kept));
    const std::vector<std::string> entries = pk::FileUtils::sharedFileUtils()->getSearchPathEntries();
    // The entry leaves the search together with the files, so no lookup goes to the deleted
    // folder.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), dir().path() + "tmpdir/pack/files/"), 0);
}

} // namespace
