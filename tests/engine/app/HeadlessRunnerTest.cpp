/*
 * Exercises the runner that steps the engine without a window: touches, tilt, timers and the clock
 * all advance with the frames a test asks for. Pad records what reaches a layer, and showPad()
 * puts one on screen for the fixture's tests. The teardown tests build their own runner instead,
 * because they look at what is left once it has been destroyed.
 */
#include "engine/app/HeadlessRunner.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/HeadlessHarness.h"

#include <cmath>
#include <string>
#include <vector>

namespace pk {
namespace {

class Pad : public Layer {
public:
    static Pad* create() {
        auto* pad = new Pad();
        pad->init();
        pad->setTouchEnabled(true);
        pad->setAccelerometerEnabled(true);
        // The pool takes over the reference from new, so a parent has to retain the pad if it is
        // to outlive the pool's drain.
        pad->autorelease();
        return pad;
    }
    bool touchBegan(Touch* touch) override {
        events.push_back("began");
        points.push_back(touch->getLocation());
        return true;
    }
    void touchMoved(Touch* touch) override {
        events.push_back("moved");
        points.push_back(touch->getLocation());
    }
    void touchEnded(Touch* touch) override {
        events.push_back("ended");
        points.push_back(touch->getLocation());
    }
    void didAccelerate(const Acceleration& a) override { tilts.push_back(a); }

    std::vector<std::string> events;
    // Grows in step with events, so one index reads both as long as the two are cleared together.
    std::vector<Point> points;
    std::vector<Acceleration> tilts;
};

class HeadlessRunnerTest : public test::HeadlessHarness {
protected:
    Pad* showPad() {
        Scene* scene = Scene::create();
        Pad* pad = Pad::create();
        // Tag 5 is what the tests below pass to find() to reach the pad.
        scene->addChild(pad, 0, 5);
        Director::sharedDirector()->runWithScene(scene);
        // One frame passes before the pad is returned, so the caller's first touch meets a running
        // scene.
        step();
        return pad;
    }
};

TEST_F(HeadlessRunnerTest, StartsFreshWithAPinnedClockAndTheTempFolder) {
    EXPECT_TRUE(Clock::isPinned());
    EXPECT_EQ(Clock::now(), HeadlessRunner::kDefaultPinnedTime);
    advanceClock(1800);
    EXPECT_EQ(Clock::now(), HeadlessRunner::kDefaultPinnedTime + 1800);
    EXPECT_EQ(FileUtils::sharedFileUtils()->getWritablePath(), dir().path());
    EXPECT_EQ(Director::sharedDirector()->getWinSize(), (Size{640, 960}));
    EXPECT_FALSE(Director::sharedDirector()->hasSurface());

    // Settings belong to the run's folder: what one run set is not seen by the next.
    EXPECT_EQ(UserDefault::sharedUserDefault()->getFilePath(), dir().path() + UserDefault::kFileName);
    UserDefault::sharedUserDefault()->setStringForKey("soudStatus", "false");
    // Starts a second run inside the same test; the value stored a moment ago must be gone, so the
    // lookup falls back to "unset".
    start({});
    EXPECT_EQ(UserDefault::sharedUserDefault()->getFilePath(), dir().path() + UserDefault::kFileName);
    EXPECT_EQ(UserDefault::sharedUserDefault()->getStringForKey("soudStatus", "unset"), "unset");
}

TEST_F(HeadlessRunnerTest, TapsDragsAndHoldsInDesignPoints) {
    Pad* pad = showPad();
    tap(100, 200);
    EXPECT_EQ(pad->events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(pad->points.front(), (Point{100, 200}));

    pad->events.clear();
    pad->points.clear();
    drag({0, 0}, {60, 120}, 0.1);
    // Six frames of moves along the line, ending where the finger lifts.
    EXPECT_EQ(pad->events.size(), 8u);
    EXPECT_EQ(pad->events.front(), "began");
    EXPECT_EQ(pad->events.back(), "ended");
    // Index 0 is where the touch began. The first move covers a sixth of the way: 60 / 6 = 10 and
    // 120 / 6 = 20.
    EXPECT_EQ(pad->points[1], (Point{10, 20}));
    EXPECT_EQ(pad->points.back(), (Point{60, 120}));

    pad->events.clear();
    double before = runner().elapsed();
    hold({5, 5}, 2.0);
    EXPECT_EQ(pad->events, (std::vector<std::string>{"began", "ended"}));
    // The hold costs its own two seconds plus one more frame, and a finger that stays put sends no
    // moves.
    EXPECT_NEAR(runner().elapsed() - before, 2.0 + kFrame, 1e-9);
}

TEST_F(HeadlessRunnerTest, WideFrameStillTakesDesignPoints) {
    HeadlessRunner::Options wide;
    wide.frameWidth = 1920;
    wide.frameHeight = 1080;
    start(wide);
    Pad* pad = showPad();
    // The point is given in design points and must arrive unchanged, although the frame is 1920 x
    // 1080.
    tap(320, 480);
    ASSERT_FALSE(pad->points.empty());
    EXPECT_NEAR(pad->points[0].x, 320, 1e-3);
    EXPECT_NEAR(pad->points[0].y, 480, 1e-3);
}

TEST_F(HeadlessRunnerTest, TiltIsHeldUntilChanged) {
    Pad* pad = showPad();
    tilt(0.3, -0.1);
    ASSERT_EQ(pad->tilts.size(), 1u);
    runFor(0.5); // 30 frames at the default 1/60 s sampling
    // The sample delivered by tilt() itself plus one for each of the 30 frames.
    EXPECT_EQ(pad->tilts.size(), 31u);
    EXPECT_DOUBLE_EQ(pad->tilts.back().x, 0.3);
    // Only x and y were passed to tilt(); z reads -1 without being asked for.
    EXPECT_DOUBLE_EQ(pad->tilts.back().z, -1);
}

TEST_F(HeadlessRunnerTest, FindsNodesByTagAndTapsThem) {
    Pad* pad = showPad();
    Node* button = Node::create();
    button->setContentSize({40, 40});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(300, 400);
    Node* holder = Node::create();
    holder->setPosition(20, 40);
    holder->addChild(button, 0, 77);
    pad->addChild(holder);
    EXPECT_EQ(find(77), button);
    EXPECT_EQ(find<Pad>(5), pad);
    EXPECT_EQ(find(78), nullptr);
    // The holder's offset is added to the button's own position: 20 + 300 = 320 and 40 + 400 =
    // 440.
    EXPECT_EQ(HeadlessRunner::worldPosition(button), (Point{320, 440}));
    EXPECT_TRUE(tapTag(77));
    EXPECT_EQ(pad->points.front(), (Point{320, 440}));
    EXPECT_FALSE(tapTag(78));
}

TEST_F(HeadlessRunnerTest, TimersRunOnVirtualTime) {
    showPad();
    int ticks = 0;
    find(5)->schedule([&](float) { ++ticks; }, "tick", 1.0f);
    runFor(10);
    EXPECT_EQ(ticks, 10);
}

TEST(HeadlessRunnerTeardownTest, EndsTheSceneAndUnpins) {
    // Queued before the runner exists, to show further down that draws left over from earlier do
    // not reach a new run.
    Random::scriptUniform({1, 2, 3});
    std::vector<std::string> log;
    {
        HeadlessRunner runner;
        struct Watch : Scene {
            // Points at a vector declared outside the block, because onExit() writes to it while
            // the runner is being destroyed.
            std::vector<std::string>* log = nullptr;
            void onExit() override {
                log->push_back("exit");
                Scene::onExit();
            }
        };
        auto* scene = new Watch();
        scene->init();
        scene->log = &log;
        scene->autorelease();
        Director::sharedDirector()->runWithScene(scene);
        runner.step();
        EXPECT_EQ(Random::pendingUniform(), 0u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(Clock::isPinned());
    EXPECT_EQ(Director::sharedDirector()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::sharedDirector()->getScheduler()->size(), 0u);
}

TEST(HeadlessRunnerTeardownTest, SaveFrameNeedsASaver) {
    HeadlessRunner runner;
    // The result is an error text, with "" for success: without a saver there has to be a message,
    // and with one the saver's own answer is passed on.
    EXPECT_NE(runner.saveFrame("x.png"), "");
    std::string asked;
    runner.setFrameSaver([&](const std::string& path) {
        asked = path;
        return std::string();
    });
    EXPECT_EQ(runner.saveFrame("x.png"), "");
    EXPECT_EQ(asked, "x.png");
}

} // namespace
} // namespace pk
