/*
 * Drives the Director frame by frame and checks what a step does and in which order: scene
 * changes, timers, actions, queued work and drawing. DirectorTest works with LoggedScene, which
 * writes its lifecycle calls to the shared g_log, so whole sequences can be compared as lists of
 * strings. DrawChangesTest uses real sprites on a real canvas and checks that redrawing changed
 * rectangles gives the same pixels as a full drawing. In both, a scene handed to the director
 * becomes the running one at the next step, so a run(1) or mainLoop(0) has to follow before its
 * effects can be seen.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/base/MainQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/render/DisplayList.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TransitionScene.h"
#include "support/CleanDirector.h"
#include "support/PixelDifference.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pk {
namespace {

// Shared by the LoggedScene objects of all tests, so a test clears it just before the part whose
// calls it wants to compare.
std::vector<std::string> g_log;

// Appends "name.event" to g_log for its lifecycle calls and draws. On the way in the base class
// runs before the line is written, on the way out after it.
class LoggedScene : public Scene {
public:
    // The returned scene is autoreleased: the caller owns no reference and must hand it to the
    // director or a transition, or retain it, to keep it.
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
    // Leaves the canvas untouched; the log line alone tells which scene was asked to draw.
    void draw(Canvas&, const RenderState&) override { g_log.push_back(m_name + ".draw"); }

private:
    std::string m_name;
};

class DirectorTest : public test::CleanDirector {
protected:
    // The log is cleared after the base set-up, so lines written while that runs do not leak into
    // the test.
    void SetUp() override {
        CleanDirector::SetUp();
        g_log.clear();
    }
};

// A window size with the scale and viewport expected for a 640 x 960 design. The viewport is in
// window pixels with its origin at the bottom left.
struct FrameCase {
    float frameWidth, frameHeight;
    float scale;
    Rect viewport;
};

class ShowAllTest : public DirectorTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ShowAllTest, FitsTheDesignAreaUniformlyAndCentresIt) {
    const FrameCase& c = GetParam();
    director().setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    director().setFrameSize(c.frameWidth, c.frameHeight);
    // Under ShowAll the window's size changes the scale and the viewport; the design size and the
    // visible area stay as they were set.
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
    // Window points count y downwards and design points upwards. For the 1080 x 1920 frame topLeft
    // is (0, 1920 - 150 - 1620) = (0, 150), just below the upper bar.
    Point gl = director().convertToGL(topLeft);
    EXPECT_NEAR(gl.x, 0, 1e-3);
    EXPECT_NEAR(gl.y, 960, 1e-3);
    // The viewport is centred, so the middle of the design falls on the middle of the window
    // whatever the bars.
    Point ui = director().convertToUI({320, 480});
    EXPECT_NEAR(ui.x, c.frameWidth / 2, 1e-3);
    EXPECT_NEAR(ui.y, c.frameHeight / 2, 1e-3);
}

// The smaller ratio wins: 1080 x 1920 gives min(1080 / 640, 1920 / 960) = 1.6875, a height of 960
// * 1.6875 = 1620 and bars of (1920 - 1620) / 2 = 150. The first frame fits exactly, the second is
// limited by its width, the last two by their height.
INSTANTIATE_TEST_SUITE_P(
    Frames, ShowAllTest,
    ::testing::Values(
        FrameCase{640, 960, 1, {0, 0, 640, 960}}, FrameCase{1080, 1920, 1.6875f, {0, 150, 1080, 1620}},
        FrameCase{768, 1024, 1024 / 960.0f, {(768 - 640 * 1024 / 960.0f) / 2, 0, 640 * 1024 / 960.0f, 1024}},
        FrameCase{1920, 1080, 1.125f, {600, 0, 720, 1080}}));

TEST_F(DirectorTest, NoBorderFillsTheFrameAndCutsTheSides) {
    director().setDesignResolutionSize(640, 960, ResolutionPolicy::NoBorder);
    director().setFrameSize(1080, 1920);
    // Here the larger ratio wins: max(1.6875, 2) = 2. The window then shows 1080 / 2 = 540 of the
    // 640 design points across, with (640 - 540) / 2 = 50 cut off on each side.
    EXPECT_FLOAT_EQ(director().getScaleX(), 2);
    EXPECT_EQ(director().getVisibleSize(), (Size{540, 960}));
    EXPECT_EQ(director().getVisibleOrigin(), (Point{50, 0}));
}

TEST_F(DirectorTest, BadSizesAreIgnored) {
    // One bad dimension is enough to have the whole call ignored, and the sizes in force before it
    // stay.
    director().setFrameSize(0, 100);
    director().setDesignResolutionSize(-1, 960);
    EXPECT_EQ(director().getFrameSize(), (Size{640, 960}));
    EXPECT_EQ(director().getWinSize(), (Size{640, 960}));
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheEndOfTheStep) {
    director().runWithScene(LoggedScene::create("a"));
    // runWithScene() just notes the scene; it is entered in the next step.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    run(1);
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.enter", "a.entered"}));
    g_log.clear();
    director().replaceScene(LoggedScene::create("b"));
    run(1);
    // The old scene is left, cleaned up and freed before the new one enters, so the two never
    // overlap in a plain replacement.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.exit", "a.cleanup", "a.destroyed", "b.enter", "b.entered"}));
}

TEST_F(DirectorTest, StepRunsCallbacksThenActionsThenQueuedWork) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    run(1);
    std::vector<std::string> order;
    scene->schedule([&](float) { order.push_back("timer"); }, "t");
    scene->runAction(CallFunc::create([&] {
        order.push_back("action");
        // Posted from inside the step, this still runs in the same step, behind the work that was
        // queued earlier.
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
    director().setSurface(&canvas);
    run(1);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    int queued = 0;
    director().stopAnimation();
    // Drops the lines from entering and from the first drawn frame, so whatever is logged from
    // here on happened while stopped.
    g_log.clear();
    MainQueue::shared().post([&] { ++queued; });
    run(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(g_log.empty());
    // Worker completions still arrive.
    EXPECT_EQ(queued, 1);
    director().startAnimation();
    run(1);
    // One tick, not six: the five stopped frames are not made up for after the restart.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.draw"}));
    // The director was given a pointer to a local canvas, so it has to let go before that canvas
    // goes out of scope.
    director().setSurface(nullptr);
}

TEST_F(DirectorTest, TransitionEntersTheNewSceneFirstAndHandsOverAtTheEnd) {
    director().runWithScene(LoggedScene::create("old"));
    run(1);
    g_log.clear();
    // Holding a reference keeps the transition alive after the director has moved on, so that its
    // scenes can still be asked for at the end.
    RefPtr<TransitionScene> transition = TransitionScene::create(0.5f, LoggedScene::create("new"));
    director().replaceScene(transition.get());
    run(1);
    // The old scene has not been left yet, and the new one's "entered" is held back until the
    // transition ends.
    EXPECT_EQ(g_log, (std::vector<std::string>{"new.enter"}));
    EXPECT_EQ(director().getRunningScene(), transition.get());
    EXPECT_FALSE(director().getTouchDispatcher()->isDispatchEvents());

    // Both scenes run meanwhile; the default drawing shows the old one, then the new one.
    Canvas canvas(4, 4);
    g_log.clear();
    director().drawScene(canvas);
    EXPECT_EQ(g_log, (std::vector<std::string>{"old.draw"}));
    g_log.clear();
    // Half of the 0.5 seconds, the point by which the drawing has changed over to the new scene.
    run(15); // 0.25 s
    director().drawScene(canvas);
    EXPECT_EQ(g_log, (std::vector<std::string>{"new.draw"}));

    g_log.clear();
    // Completes the 30 frames of 1/60 second, which ends the transition and makes its incoming
    // scene the running one.
    run(15);
    EXPECT_EQ(g_log, (std::vector<std::string>{"old.exit", "old.cleanup", "new.entered"}));
    EXPECT_EQ(director().getRunningScene(), transition->getInScene());
    EXPECT_TRUE(director().getTouchDispatcher()->isDispatchEvents());
    Scene* out = transition->getOutScene();
    // The finished transition still held the last reference to the old scene, so letting it go
    // destroys that scene.
    transition.reset();
    EXPECT_EQ(g_log.back(), "old.destroyed");
    (void)out;
}

TEST_F(DirectorTest, ReplacingDuringATransitionFinishesItFirst) {
    director().runWithScene(LoggedScene::create("a"));
    run(1);
    // Ten seconds is far longer than the frames run here, so the transition can end only by being
    // cut short.
    director().replaceScene(TransitionScene::create(10, LoggedScene::create("b")));
    run(1);
    g_log.clear();
    director().replaceScene(LoggedScene::create("c"));
    run(1);
    // When exactly "a" is freed is left open, so its line is taken out before the order of the
    // others is compared.
    std::erase(g_log, "a.destroyed");
    // "b" gets its "entered" before its "exit" although its transition never ran to the end, so a
    // scene sees its calls in the usual order even then.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.exit", "a.cleanup", "b.entered", "b.exit", "b.cleanup",
                                               "b.destroyed", "c.enter", "c.entered"}));
}

TEST_F(DirectorTest, PurgeEndsEverything) {
    director().runWithScene(LoggedScene::create("a"));
    run(1);
    director().replaceScene(TransitionScene::create(1, LoggedScene::create("b")));
    run(1);
    // A touch layer, a running transition and an unusual frame size give purge() something to undo
    // in each of the places checked below.
    Layer* layer = Layer::create();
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
        // Checks that each line is present, not the order in which the scenes were ended.
        EXPECT_NE(std::find(g_log.begin(), g_log.end(), line), g_log.end()) << line;
    }
}

// --- drawing only what changed

// A picture with a different colour in every pixel, translucent at its edge.
Image speckledPicture(int w, int h) {
    Image image = Image::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // The products wrap at 256 (x = 7 gives 259, stored as 3), which keeps neighbouring
            // pixels far apart in colour, so a drawing that is off by one pixel shows up in a
            // comparison.
            image.setPixel(x, y,
                           {static_cast<unsigned char>(x * 37), static_cast<unsigned char>(y * 53),
                            static_cast<unsigned char>((x + y) * 11),
                            static_cast<unsigned char>(edge ? 120 : 255)});
        }
    }
    return image;
}

// Draws its children inside a clip of its content box, as a scroll view does.
class ClippingNode : public Node {
public:
    static ClippingNode* create() {
        auto* node = new ClippingNode();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Canvas& canvas, const RenderState& state) override {
        // The clip is the content box in the node's own coordinates, carried to the canvas by its
        // transform. The pop below must match this push, or the clip would stay in force for
        // whatever is drawn next.
        canvas.pushClip(state.transform, {{0, 0}, getContentSize()});
        for (Node* child : m_clipped) {
            child->visit(canvas, state);
        }
        canvas.popClip();
    }
    // Clipped nodes are kept apart from the ordinary children, because draw() has to visit them
    // between the push and the pop. This list holds its own reference to each, given back in the
    // destructor.
    void addClipped(Node* child) {
        child->retain();
        m_clipped.push_back(child);
    }
    ~ClippingNode() override {
        for (Node* child : m_clipped) {
            child->release();
        }
    }

private:
    std::vector<Node*> m_clipped;
};

using test::largestDifference;

// False for an empty list of rectangles.
bool covered(const std::vector<PixelRect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return r.contains(x, y); });
}

class DrawChangesTest : public test::CleanDirector {
protected:
    // A 160 x 240 design on a canvas twice its size, as on a phone.
    void SetUp() override {
        CleanDirector::SetUp();
        m_canvas = std::make_unique<Canvas>(320, 480);
        m_canvas->setDesignSize({160, 240});
        m_scene = Scene::create();
        // Kept as a member so that a test can later write to the image the first sprite's texture
        // was made from.
        m_picture = speckledPicture(20, 16);
        m_a = Sprite::createWithTexture(Texture2D::createWithImage(m_picture));
        m_a->setPosition({40, 50});
        m_b = Sprite::createWithTexture(Texture2D::createWithImage(speckledPicture(12, 30)));
        m_b->setPosition({120, 200});
        m_label = Label::create("12:00", "SANS_SERIF", 14);
        m_label->setPosition({80, 120});
        m_scene->addChild(m_a);
        m_scene->addChild(m_b);
        m_scene->addChild(m_label);
        director().runWithScene(m_scene);
        // A step of zero seconds makes the scene the running one without moving any timer or
        // action forward.
        director().mainLoop(0);
    }
    // The pixels of `box` (design points) on the canvas, origin top left.
    PixelRect devicePixels(Rect box) const {
        // Design y points up and canvas y down, so the box's top left comes from its largest y.
        // With two pixels to a point, design (0, 240) is pixel (0, 0).
        Point topLeft = m_canvas->toPixels({box.minX(), box.maxY()});
        Point bottomRight = m_canvas->toPixels({box.maxX(), box.minY()});
        return {int(topLeft.x), int(topLeft.y), int(bottomRight.x), int(bottomRight.y)};
    }
    std::unique_ptr<Canvas> m_canvas;
    // The scene and the nodes below are plain pointers without a reference of their own: the
    // director keeps the scene, and the scene keeps the nodes until they are removed from it.
    Scene* m_scene = nullptr;
    Image m_picture;
    Sprite* m_a = nullptr;
    Sprite* m_b = nullptr;
    Label* m_label = nullptr;
};

TEST_F(DrawChangesTest, AStillFrameDrawsNothingAndAMovedSpriteItsOldAndNewPlaces) {
    // Nothing has been drawn on this canvas yet, so the first call covers all of it.
    EXPECT_EQ(director().drawSceneChanges(*m_canvas), (std::vector<PixelRect>{{0, 0, 320, 480}}));
    EXPECT_TRUE(director().drawSceneChanges(*m_canvas).empty());
    EXPECT_TRUE(director().drawSceneChanges(*m_canvas).empty());

    // Has to be worked out before the move; afterwards the sprite knows only its new place.
    PixelRect before = devicePixels(m_a->boundingBox());
    m_a->setPosition({70, 60});
    PixelRect after = devicePixels(m_a->boundingBox());
    std::vector<PixelRect> rects = director().drawSceneChanges(*m_canvas);
    ASSERT_FALSE(rects.empty());
    for (const PixelRect& box : {before, after}) {
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                ASSERT_TRUE(covered(rects, x, y)) << x << "," << y;
            }
        }
    }
    // Nothing else: the other sprite and the label lie outside, and little more is redrawn than
    // the two places.
    PixelRect other = devicePixels(m_b->boundingBox());
    EXPECT_FALSE(covered(rects, (other.x0 + other.x1) / 2, (other.y0 + other.y1) / 2));
    // Pixel (160, 240) is design point (80, 120), where the label stands.
    EXPECT_FALSE(covered(rects, 160, 240));
    long long area = 0;
    for (const PixelRect& r : rects) {
        area += r.area();
    }
    // Overlapping rectangles are counted twice in the sum, so the limit is loose, yet it still
    // rules out redrawing the whole canvas.
    EXPECT_LT(area, 3 * before.united(after).area());
    EXPECT_TRUE(director().drawSceneChanges(*m_canvas).empty());

    // Another canvas, or one whose pixels were changed by someone else, is drawn whole.
    director().invalidateDrawing();
    EXPECT_EQ(director().drawSceneChanges(*m_canvas), (std::vector<PixelRect>{{0, 0, 320, 480}}));
    Canvas another(320, 480);
    another.setDesignSize({160, 240});
    EXPECT_EQ(director().drawSceneChanges(another), (std::vector<PixelRect>{{0, 0, 320, 480}}));
}

// Whatever changes, the canvas redrawn where it changed holds the pixels of a whole new drawing.
TEST_F(DrawChangesTest, RedrawingWhatChangedGivesTheWholeFramesPixels) {
    ClippingNode* window = ClippingNode::create();
    window->setContentSize({50, 40});
    window->setPosition({90, 20});
    Sprite* inside = Sprite::createWithTexture(Texture2D::createWithImage(speckledPicture(30, 30)));
    inside->setPosition({20, 20});
    window->addClipped(inside);
    m_scene->addChild(window);
    struct Change {
        const char* name;
        std::function<void()> apply;
        // A turned sprite drawn again comes from a kept copy, which rounds its blend once more.
        int tolerance = 0;
    };
    // The changes build on one another: each is applied to the scene as the earlier ones left it,
    // so their order matters. An entry that leaves rounding differences behind would upset the
    // exact comparisons after it.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"move by a fraction",
         [&] {
             // At two pixels to a point x = 41.3 is pixel 82.6, so the sprite's edges fall between
             // pixels and the redrawn area has to include the partly covered ones.
             m_a->setPosition({41.3f, 52.6f});
         }},
        {"over the other",
         [&] {
             // Puts the sprite on top of the other one at (120, 200), so from here on a redrawn
             // area has to blend both in the right order.
             m_a->setPosition({118, 190});
         }},
        {"in front of it, then behind", [&] { m_a->setZOrder(2); }},
        {"behind", [&] { m_a->setZOrder(-1); }},
        {"fade", [&] { m_b->setOpacity(100); }},
        {"tint",
         [&] {
             m_b->setColor({255, 120, 0});
         }},
        {"scale", [&] { m_a->setScale(1.3f); }},
        {"label text", [&] { m_label->setString("12:01"); }},
        {"label moves",
         [&] {
             m_label->setPosition({60, 100});
         }},
        {"picture's pixels",
         [&] {
             m_picture.fill({0, 200, 0, 255});
         }},
        {"clipped sprite scrolls",
         [&] {
             // The sprite moves inside a window that stays still, and its node is reached through
             // draw() rather than as a child of the scene.
             inside->setPosition({35, 10});
         }},
        {"clip moves",
         [&] {
             window->setPosition({80, 30});
         }},
        {"hidden", [&] { m_b->setVisible(false); }},
        {"removed", [&] { m_label->removeFromParent(); }},
        {"added",
         [&] {
             Sprite* added = Sprite::createWithTexture(Texture2D::createWithImage(speckledPicture(8, 8)));
             added->setPosition({30, 220});
             m_scene->addChild(added);
         }},
        // Last: the pixels it leaves may differ by that rounding.
        {"turn", [&] { m_a->setRotation(20); }, 2},
    };
    // Brings the canvas up to date first, so the calls in the loop have just one change each to
    // deal with.
    director().drawSceneChanges(*m_canvas);
    for (const Change& change : changes) {
        change.apply();
        director().drawSceneChanges(*m_canvas);
        Canvas whole(320, 480);
        whole.setDesignSize({160, 240});
        // The full drawing starts on opaque black, the background that the partly redrawn canvas
        // is compared against.
        whole.clear({0, 0, 0, 255});
        director().drawScene(whole);
        EXPECT_LE(largestDifference(*m_canvas, whole), change.tolerance) << change.name;
        // The change has been used up, and the full drawing on another canvas in between has not
        // made this one count as out of date.
        EXPECT_TRUE(director().drawSceneChanges(*m_canvas).empty()) << change.name;
    }
}

// In the frame loop: a running action changes what is drawn every frame until it ends, and a
// frame after it draws nothing; a timer that changes nothing draws nothing.
TEST_F(DrawChangesTest, TheFrameLoopDrawsOnlyFramesThatChanged) {
    director().setSurface(m_canvas.get());
    director().setDrawChangesOnly(true);
    int ticks = 0;
    m_scene->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    // The first frame on this surface is drawn whole; the second finds nothing changed.
    run(1);
    EXPECT_FALSE(director().getDrawnRects().empty());
    run(1);
    EXPECT_TRUE(director().getDrawnRects().empty());
    m_a->runAction(MoveBy::create(0.1f, {30, 0}));
    // The action lasts 0.1 seconds, six frames of 1/60, so the five looked at here all fall while
    // it is still moving the sprite.
    for (int frame = 0; frame < 5; ++frame) {
        run(1);
        EXPECT_FALSE(director().getDrawnRects().empty()) << frame;
    }
    run(10);
    EXPECT_TRUE(director().getDrawnRects().empty());
    // The timer did fire during these frames, so the empty result above was not due to its
    // standing still.
    EXPECT_GT(ticks, 1);
    // Animation stopped (the app in the background): nothing is drawn.
    director().stopAnimation();
    m_a->setPosition({10, 10});
    run(1);
    EXPECT_TRUE(director().getDrawnRects().empty());
    director().startAnimation();
    // The move made while stopped is not lost: the first frame after the restart draws it.
    run(1);
    EXPECT_FALSE(director().getDrawnRects().empty());
}

// How long the frame loop may rest: not while an action runs or a scene waits, until the next
// timer otherwise, for ever with nothing scheduled or animation stopped.
TEST_F(DrawChangesTest, TheDirectorSaysHowLongNothingCanChange) {
    run(1);
    // Infinity stands for nothing to wait for.
    EXPECT_TRUE(std::isinf(director().secondsUntilNextStep()));
    m_scene->scheduleOnce([](float) {}, "later", 0.5f);
    EXPECT_NEAR(director().secondsUntilNextStep(), 0.5, 1e-6);
    // Six steps of 0.05 seconds use up 0.3 of the timer's 0.5, leaving 0.2.
    run(6, 0.05f);
    EXPECT_NEAR(director().secondsUntilNextStep(), 0.2, 1e-5);
    m_a->runAction(MoveBy::create(0.1f, {30, 0}));
    EXPECT_EQ(director().secondsUntilNextStep(), 0);
    run(10);
    // The 0.1 second action ended within these ten frames, so the timer decides again: 0.2 - 10 /
    // 60 leaves about 0.033 seconds.
    EXPECT_NEAR(director().secondsUntilNextStep(), 0.2 - 10.0 / 60, 1e-5);
    director().replaceScene(Scene::create());
    // A scene waiting to be switched in needs a step at once, whatever the timers say.
    EXPECT_EQ(director().secondsUntilNextStep(), 0);
    run(1);
    // The timer still pending on the old scene no longer counts once that scene has been replaced.
    EXPECT_TRUE(std::isinf(director().secondsUntilNextStep()));
    director().getRunningScene()->scheduleOnce([](float) {}, "soon", 0.1f);
    director().stopAnimation();
    // Stopping outweighs the timer that is due in 0.1 seconds.
    EXPECT_TRUE(std::isinf(director().secondsUntilNextStep()));
}

} // namespace
} // namespace pk
