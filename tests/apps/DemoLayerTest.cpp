/*
 * Drives the demo screen through ScreenHarness, and with it tests the harness that other screen
 * tests can build on. A test shows the scene, presses nodes by their tag path, and reads labels,
 * dialogs, sounds and stored rows back. Much of that state is global (host, clock, random script,
 * settings, file paths, director), so the later tests check that a restart of the harness begins
 * clean and that its end restores what was there before.
 */
#include "apps/pebblekin/DemoLayer.h"

#include "engine/app/TextInput.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace app {
namespace {

class DemoLayerTest : public pk::test::ScreenHarness {
protected:
    // Nodes are addressed by tags from the layer down, parent/child, so a menu item needs its
    // menu's tag in front while a label directly in the layer needs just its own.
    static std::string path(int parent, int child) {
        return std::to_string(parent) + "/" + std::to_string(child);
    }
    static std::string path(int tag) { return std::to_string(tag); }
};

TEST_F(DemoLayerTest, ButtonsDialogDrawAndNameBoxWork) {
    show(DemoLayer::scene());
    EXPECT_EQ(screenName(), "DemoLayer");

    ASSERT_TRUE(press(path(DemoLayer::kTagMenu, DemoLayer::kTagMenuItem)));
    EXPECT_EQ(textOf(path(DemoLayer::kTagTapsLabel)), "点了 1 次");
    ASSERT_FALSE(audio().events().empty());
    EXPECT_EQ(audio().events().back().name, DemoLayer::kTapSound);

    ASSERT_TRUE(press(path(DemoLayer::kTagMenu, DemoLayer::kTagDialogItem)));
    EXPECT_TRUE(dialogOpen(DemoLayer::kDialogTag));
    ASSERT_TRUE(answerDialog(DemoLayer::kDialogTag, 1));
    EXPECT_EQ(textOf(path(DemoLayer::kTagAnswerLabel)), "你选择了：确定");

    // The draw takes its number from lrand48; the scripted 4 makes the fortune a fixed one.
    pk::Random::scriptLrand48({4});
    ASSERT_TRUE(press(path(DemoLayer::kTagMenu, DemoLayer::kTagDrawItem)));
    EXPECT_EQ(textOf(path(DemoLayer::kTagFortuneLabel)), "中吉");

    ASSERT_TRUE(press(path(DemoLayer::kTagNameBox)));
    // Ten characters, thirty bytes in UTF-8. The last two are dropped, so the limit counts
    // characters, not bytes, and cannot cut one in half.
    ASSERT_TRUE(pk::TextInput::commit("格伦博大王万岁万万岁"));
    ASSERT_TRUE(pk::TextInput::key(pk::TextInput::Key::Return));
    // The box keeps 8 characters.
    EXPECT_EQ(textOf(path(DemoLayer::kTagNameLabel)), "欢迎你，格伦博大王万岁万");
}

TEST_F(DemoLayerTest, StoreRowsAreLoadedAndSaved) {
    seedCatalogue();
    std::unique_ptr<UserModel> user = loadUser();
    ASSERT_NE(user, nullptr);
    user->setCoin(42);
    saveUser(*user);
    // Loaded anew, so the 42 comes from the store and not from the object that was changed.
    EXPECT_EQ(loadUser()->getCoin(), 42);
}

TEST_F(DemoLayerTest, SecondScreenStartsFromNothingTheFirstLeft) {
    show(DemoLayer::scene());
    ASSERT_TRUE(press(path(DemoLayer::kTagMenu, DemoLayer::kTagMenuItem)));
    ASSERT_TRUE(press(path(DemoLayer::kTagMenu, DemoLayer::kTagDialogItem)));
    // By now there is a tap count, an open dialog, a saved user, a clock one hour on and two
    // unused random numbers for the next screen to inherit.
    UserModel user;
    saveUser(user);
    advanceClock(3600);
    pk::Random::scriptLrand48({1, 2});

    // Called by hand to go through a full restart inside one test; the framework's own TearDown
    // then ends the second run.
    TearDown();
    SetUp();
    EXPECT_EQ(NativeAlertView::delegate(), nullptr);
    EXPECT_EQ(HostBridge::host(), &host());
    EXPECT_TRUE(host().pendingDialogs().empty());
    EXPECT_TRUE(audio().events().empty());
    EXPECT_EQ(loadUser(), nullptr);
    EXPECT_EQ(pk::Clock::now(), pk::HeadlessRunner::kDefaultPinnedTime);
    EXPECT_EQ(pk::Random::pendingLrand48(), 0u);
    show(DemoLayer::scene());
    EXPECT_EQ(textOf(path(DemoLayer::kTagTapsLabel)), "点了 0 次");
}

TEST_F(DemoLayerTest, MissingPicturesAndSoundsAreReported) {
    // The baseline: without it, a picture missing already in SetUp could pass for the one asked
    // for below.
    EXPECT_TRUE(nothingMissing());
    pk::Sprite::create("no-such-picture.png");
    pk::AudioEngine::sharedEngine()->playEffect("no-such-sound.mp3");
    ::testing::AssertionResult result = nothingMissing();
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("no-such-picture.png"), std::string::npos)
        << result.message();
    EXPECT_NE(std::string(result.message()).find("sound not found: no-such-sound.mp3"), std::string::npos);
    // Cleared, so the harness's own check at the end passes.
    log().clear();
    audio().clearEvents();
}

// Everything the harness changes is as it was once it is gone.
class BareHarness : public pk::test::ScreenHarness {
public:
    // Test declares TestBody pure virtual, so an empty one is needed to create the harness by
    // hand.
    void TestBody() override {}
    // SetUp and TearDown are protected in the fixture; these open them to a plain TEST, which can
    // then look at the globals from outside, before and after.
    void start() { SetUp(); }
    void finish() { TearDown(); }
    void showDemo() { show(DemoLayer::scene()); }
};

TEST(ScreenHarnessTest, PutsEveryGlobalBack) {
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
    const std::string root = files->getResourceRoot();
    const std::string writable = files->getWritablePath();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    const std::string databasePath = store->getDatabasePath();
    HostBridge* hostBefore = HostBridge::host();
    const std::string apiHostBefore = GameApp::settings().apiHost();
    {
        BareHarness harness;
        harness.start();
        EXPECT_NE(HostBridge::host(), hostBefore);
        harness.showDemo();
        GameSettings settings;
        std::string error;
        ASSERT_TRUE(settings.assign("api_host", "https://elsewhere.test", error)) << error;
        // Changed in mid-run, after SetUp, so the harness must restore the settings it found and
        // not merely undo its own change.
        GameApp::setSettings(settings);
        harness.finish();
    }
    EXPECT_EQ(GameApp::settings().apiHost(), apiHostBefore);
    EXPECT_EQ(files->getResourceRoot(), root);
    EXPECT_EQ(files->getWritablePath(), writable);
    EXPECT_EQ(files->getSearchPaths(), searchPaths);
    EXPECT_EQ(store->getDatabasePath(), databasePath);
    EXPECT_EQ(HostBridge::host(), hostBefore);
    EXPECT_EQ(NativeAlertView::delegate(), nullptr);
    EXPECT_EQ(pk::Director::sharedDirector()->getRunningScene(), nullptr);
    EXPECT_FALSE(pk::Clock::isPinned());
}

} // namespace
} // namespace app
