/*
 * Checks the director's screen geometry, its frame step and the life of scenes through
 * replacement, transitions and purge. Scene changes are requests that take effect when run() steps
 * the director, so the tests ask for a change, step, and then compare results. LoggedScene writes
 * its life-cycle calls to the shared g_log, which turns the order of calls into a list that can be
 * compared. Tests clear that log before the part they examine.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/action/CallFunc.h"
#include "engine/base/MainQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"
#include "support/CleanDirector.h"

#include <string>
#include <vector>

namespace pk {
namespace {

// Shared by all logged scenes, with entries of the form "name.event". It has to outlive the
// scenes, as their destructors write to it too.
std::vector<std::string> g_log;

// Enter events are logged after the base class has handled them, exit and cleanup before it does.
class LoggedScene : public Scene {
public:
    // The returned scene is autoreleased, so the caller does not own it: it must be handed to the
    // director, a transition or a RefPtr to stay alive.
    static LoggedScene* create(std::string name) {
        auto* s = new LoggedScene();
        s->init();
        s->m_name = std::move(name);
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        g_log.push_back(m_name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_log.push_back(m_name + ".entered");
    }
    void onExit() override {
        g_log.push_back(m_name + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        g_log.push_back(m_name + ".cleanup");
        Scene::cleanup();
    }
    ~LoggedScene() override { g_log.push_back(m_name + ".destroyed"); }
    // Logs instead of painting, so drawing tests look at which scene was drawn and not at pixels.
    void draw(Canvas&, const RenderState&) override { g_log.push_back(m_name + ".draw"); }

private:
    std::string m_name;
};

class DirectorTest : public test::CleanDirector {
protected:
    void SetUp() override {
        CleanDirector::SetUp();
        // Cleared after the base set-up, so anything logged up to that point cannot leak into the
        // test.
        g_log.clear();
    }
};

// The viewport is in frame pixels with its origin at the bottom left.
struct FrameCase {
    float frameWidth, frameHeight;
    float scale;
    Rect viewport;
};

class ShowAllTest : public DirectorTest, public ::testing::WithParamInterface<FrameCase> {};

// ShowAll takes the smaller of the two ratios. For a 1080 x 1920 frame these are 1080 / 640 =
// 1.6875 and 1920 / 960 = 2, so the scale is 1.6875, the height 960 * 1.6875 = 1620, and the
// remaining 300 pixels split into 150 below and 150 above.
TEST_P(ShowAllTest, FitsTheDesignAreaUniformlyAndCentresIt) {
    const FrameCase& c = GetParam();
    director().setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    director().setFrameSize(c.frameWidth, c.frameHeight);
    EXPECT_EQ(director().getWinSize(), (Size{640, 960}));
    EXPECT_EQ(director().getVisibleSize(), (Size{640, 960}));
    EXPECT_EQ(director().getVisibleOrigin(), (Point{0, 0}));
    EXPECT_FLOAT_EQ(director().getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(director().getScaleY(), c.scale);
    Rect vp = director().getViewportRect();
    EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
    EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
    EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
    EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);

    // The window's top-left pixel of the design area is design (0, 960), and back.
    Point topLeft{vp.origin.x, c.frameHeight - vp.origin.y - vp.size.height};
    Point gl = director().convertToGL(topLeft);
    EXPECT_NEAR(gl.x, 0, 1e-3);
    EXPECT_NEAR(gl.y, 960, 1e-3);
    // The design centre must land on the frame centre whichever side has the bars.
    Point ui = director().convertToUI({320, 480});
    EXPECT_NEAR(ui.x, c.frameWidth / 2, 1e-3);
    EXPECT_NEAR(ui.y, c.frameHeight / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ShowAllTest,
    ::testing::Values(
        FrameCase{640, 960, 1, {0, 0, 640, 960}}, FrameCase{1080, 1920, 1.6875f, {0, 150, 1080, 1620}},
        FrameCase{768, 1024, 1024 / 960.0f, {(768 - 640 * 1024 / 960.0f) / 2, 0, 640 * 1024 / 960.0f, 1024}},
        FrameCase{1920, 1080, 1.125f, {600, 0, 720, 1080}}));

// NoBorder takes the larger ratio, here 2 from the height. The frame then shows 1080 / 2 = 540 of
// the 640 design units, and the 100 hidden ones are split evenly, so the visible area starts at x
// = 50.
TEST_F(DirectorTest, NoBorderFillsTheFrameAndCutsTheSides) {
    director().setDesignResolutionSize(640, 960, ResolutionPolicy::NoBorder);
    director().setFrameSize(1080, 1920);
    EXPECT_FLOAT_EQ(director().getScaleX(), 2);
    EXPECT_EQ(director().getVisibleSize(), (Size{540, 960}));
    EXPECT_EQ(director().getVisibleOrigin(), (Point{50, 0}));
}

// One zero or negative side is enough for the whole call to be dropped, leaving the earlier size
// in place.
TEST_F(DirectorTest, BadSizesAreIgnored) {
    director().setFrameSize(0, 100);
    director().setDesignResolutionSize(-1, 960);
    EXPECT_EQ(director().getFrameSize(), (Size{640, 960}));
    EXPECT_EQ(director().getWinSize(), (Size{640, 960}));
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheEndOfTheStep) {
    director().runWithScene(LoggedScene::create("a"));
    // The request is only stored; the scene starts to run during the next step.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    run(1);
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.enter", "a.entered"}));
    g_log.clear();
    director().replaceScene(LoggedScene::create("b"));
    run(1);
    // The old scene is ended and freed before the new one enters, so nothing may still hold it
    // after the switch.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.exit", "a.cleanup", "a.destroyed", "b.enter", "b.entered"}));
}

// The action posts work while the step is under way, and that work still runs in the same step,
// behind what was posted earlier. The registration order here differs from the expected order on
// purpose of the check: the step decides, not the caller.
TEST_F(DirectorTest, StepRunsCallbacksThenActionsThenQueuedWork) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    run(1);
    std::vector<std::string> order;
    scene->schedule([&](float) { order.push_back("timer"); }, "t");
    scene->runAction(CallFunc::create([&] {
        order.push_back("action");
        MainQueue::shared().post([&] { order.push_back("queued"); });
    }));
    MainQueue::shared().post([&] { order.push_back("posted-before"); });
    run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "action", "posted-before", "queued"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNoCallbacksAndDrawsNothing) {
    Scene* scene = LoggedScene::create("s");
    director().runWithScene(scene);
    Canvas canvas(4, 4);
    // With a surface set, each running step also draws, which is what the log check below relies
    // on.
    director().setSurface(&canvas);
    run(1);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    int queued = 0;
    director().stopAnimation();
    g_log.clear();
    MainQueue::shared().post([&] { ++queued; });
    run(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(g_log.empty());
    // Worker completions still arrive.
    EXPECT_EQ(queued, 1);
    director().startAnimation();
    run(1);
    // One tick after five stopped steps: missed callbacks are not made up for.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.draw"}));
    // The canvas is a local variable, so the director must let go of it before the test returns.
    director().setSurface(nullptr);
}

TEST_F(DirectorTest, TransitionEntersTheNewSceneFirstAndHandsOverAtTheEnd) {
    director().runWithScene(LoggedScene::create("old"));
    run(1);
    g_log.clear();
    // The RefPtr keeps the transition alive after the director has moved on, so that its scenes
    // can still be asked for at the end.
    RefPtr<TransitionScene> transition = TransitionScene::create(0.5f, LoggedScene::create("new"));
    director().replaceScene(transition.get());
    run(1);
    // The new scene has entered but not finished entering, and the old one has not exited; the
    // transition itself is the running scene and touches are off.
    EXPECT_EQ(g_log, (std::vector<std::string>{"new.enter"}));
    EXPECT_EQ(director().getRunningScene(), transition.get());
    EXPECT_FALSE(director().getTouchDispatcher()->isDispatchEvents());

    // Both scenes run meanwhile; the default drawing shows the old one, then the new one.
    Canvas canvas(4, 4);
    g_log.clear();
    director().drawScene(canvas);
    EXPECT_EQ(g_log, (std::vector<std::string>{"old.draw"}));
    g_log.clear();
    // Fifteen steps are half of the 0.5 s transition, the point by which drawing has passed to the
    // new scene.
    run(15); // 0.25 s
    director().drawScene(canvas);
    EXPECT_EQ(g_log, (std::vector<std::string>{"new.draw"}));

    g_log.clear();
    run(15);
    EXPECT_EQ(g_log, (std::vector<std::string>{"old.exit", "old.cleanup", "new.entered"}));
    EXPECT_EQ(director().getRunningScene(), transition->getInScene());
    EXPECT_TRUE(director().getTouchDispatcher()->isDispatchEvents());
    Scene* out = transition->getOutScene();
    // The finished transition still holds the old scene. Dropping the last reference to the
    // transition frees that scene as well, so its destructor is the newest log entry.
    transition.reset();
    EXPECT_EQ(g_log.back(), "old.destroyed");
    (void)out;
}

// The 10 s transition cannot end by itself within these steps. Replacing it completes the handover
// from a to b first, so b gets its "entered" before its exit and each scene sees a full life
// cycle.
TEST_F(DirectorTest, ReplacingDuringATransitionFinishesItFirst) {
    director().runWithScene(LoggedScene::create("a"));
    run(1);
    director().replaceScene(TransitionScene::create(10, LoggedScene::create("b")));
    run(1);
    g_log.clear();
    director().replaceScene(LoggedScene::create("c"));
    run(1);
    // The moment a is freed is not part of what is checked, so its entry is taken out before the
    // lists are compared.
    std::erase(g_log, "a.destroyed");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.exit", "a.cleanup", "b.entered", "b.exit", "b.cleanup",
                                               "b.destroyed", "c.enter", "c.entered"}));
}

TEST_F(DirectorTest, PurgeEndsEverything) {
    director().runWithScene(LoggedScene::create("a"));
    run(1);
    director().replaceScene(TransitionScene::create(1, LoggedScene::create("b")));
    run(1);
    Layer* layer = Layer::create();
    // Registers a touch delegate, giving purge something to remove; the changed frame size below
    // likewise gives it something to reset.
    layer->setTouchEnabled(true);
    director().getRunningScene()->addChild(layer);
    director().setFrameSize(100, 100);
    g_log.clear();
    director().purge();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getScheduler()->size(), 0u);
    EXPECT_EQ(director().getActionManager()->size(), 0u);
    EXPECT_EQ(director().getTouchDispatcher()->delegateCount(), 0u);
    EXPECT_EQ(director().getFrameSize(), (Size{640, 960}));
    // Both scenes of the unfinished transition were ended and freed.
    for (const char* line : {"a.exit", "a.cleanup", "a.destroyed", "b.exit", "b.cleanup", "b.destroyed"}) {
        // Only the presence of each event is checked, not the order in which purge ends the two
        // scenes.
        EXPECT_NE(std::find(g_log.begin(), g_log.end(), line), g_log.end()) << line;
    }
}

} // namespace
} // namespace pk
