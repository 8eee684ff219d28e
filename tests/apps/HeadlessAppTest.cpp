/*
 * Runs the demo app without a window, driving it with short scripts and reading the result back
 * from its scene, the clock and the canvas. Each test starts from a fresh launch with the wall
 * clock pinned, so times and frame counts can be compared exactly. Scripts within one test share
 * the running app, which is why taps, frames and clock steps add up from one run to the next.
 */
#include "apps/pebblekin/HeadlessApp.h"
#include "apps/pebblekin/DemoApp.h"
#include "apps/pebblekin/DemoLayer.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/base/Clock.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/RecordingAudioBackend.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Label.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace app {
namespace {

class HeadlessAppTest : public testing::Test {
protected:
    void SetUp() override {
        // The pin comes before the launch, so the app starts at exactly the time that the clock
        // test counts from.
        pk::Clock::pin(1'800'000'000);
        m_headless = std::make_unique<HeadlessApp>(m_dir.path());
        ASSERT_TRUE(m_headless->launch(m_app));
    }
    void TearDown() override {
        m_headless.reset();
        pk::Clock::unpin();
    }

    void run(const std::string& text) {
        pk::Script script;
        std::string error;
        ASSERT_TRUE(script.parse(text, pk::ScriptVerbs::shared(), error)) << error;
        ASSERT_TRUE(m_headless->runScript(script, pk::ScriptVerbs::shared(), error)) << error;
    }
    DemoLayer* demo() {
        return dynamic_cast<DemoLayer*>(m_headless->runner().findByTag(DemoLayer::kTagLayer));
    }

    pk::test::TempDir m_dir;
    DemoApp m_app;
    std::unique_ptr<HeadlessApp> m_headless;
};

TEST_F(HeadlessAppTest, ScriptedTapReachesTheMenuItem) {
    run("wait 0.1\n"
        "tap 20 20          # off the item\n"
        "drag 320 700 320 600 0.2\n");
    ASSERT_NE(demo(), nullptr);
    EXPECT_EQ(demo()->taps(), 0);

    std::string tap =
        "tap " + std::to_string(DemoLayer::kItemX) + " " + std::to_string(DemoLayer::kItemY) + "\n";
    run(tap + tap);
    EXPECT_EQ(demo()->taps(), 2);
    auto* label = dynamic_cast<pk::Label*>(m_headless->runner().findByTag(DemoLayer::kTagTapsLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "点了 2 次");
}

TEST_F(HeadlessAppTest, WallClockFollowsVirtualTimeAndClockSteps) {
    // 2.5 s is 150 frames at 60 a second, and the clock gives whole seconds, so it has moved by 2.
    // The next 0.5 s completes the third second and the step adds 3600, which makes 3603. Clock
    // steps run no frames, so the total is 180.
    run("wait 2.5");
    EXPECT_EQ(pk::Clock::now(), 1'800'000'002);
    run("wait 0.5\nclock +3600");
    EXPECT_EQ(pk::Clock::now(), 1'800'003'603);
    run("clock -3603");
    EXPECT_EQ(pk::Clock::now(), 1'800'000'000);
    EXPECT_EQ(m_headless->framesRun(), 180);
}

TEST_F(HeadlessAppTest, DrawsOffScreenWithSilentSound) {
    EXPECT_NE(dynamic_cast<pk::RecordingAudioBackend*>(pk::AudioEngine::sharedEngine()->backend()), nullptr);
    // A screenshot before any frame runs one, so it shows the first scene, not a blank.
    EXPECT_EQ(m_headless->saveFrame(m_dir.file("first.png")), "");
    EXPECT_EQ(m_headless->framesRun(), 1);
    EXPECT_EQ(m_headless->canvas().pixelAt({5, 955}), (pk::Color4B{46, 86, 120, 255}));
}

} // namespace
} // namespace app
