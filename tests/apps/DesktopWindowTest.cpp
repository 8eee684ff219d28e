#include "apps/pebblekin/DesktopWindow.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/EditBox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace pk {
namespace {

struct RecordingDelegate : TouchDelegate {
    bool touchBegan(Touch* touch) override {
        // Recorded in design points, after the window's conversion; returning true claims the
        // touch, so its moves and its end are wanted as well.
        began.push_back(touch->getLocation());
        return true;
    }
    void touchMoved(Touch* touch) override { moved.push_back(touch->getLocation()); }
    void touchEnded(Touch* touch) override { ended.push_back(touch->getLocation()); }
    std::vector<Point> began, moved, ended;
};

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << "x";
    EXPECT_NEAR(actual.y, expected.y, 0.01) << "y";
}

// SDL's dummy video driver: a real window object with no screen behind it.
class DesktopWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this when its video part starts, so it has to be set before open(); the last
        // argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Director::sharedDirector()->purge();
        std::string error;
        ASSERT_TRUE(m_window.open("test", error)) << error;
        Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(&m_touches, 0, true);
    }
    void TearDown() override {
        // The director is shared and outlives the test, whereas the window and m_touches end with
        // the fixture.
        m_window.close();
        Director::sharedDirector()->purge();
    }

    // An edit box alone in the middle of the screen, which then hears the touches.
    EditBox* showEditBox() {
        Director* director = Director::sharedDirector();
        director->getTouchDispatcher()->removeDelegate(&m_touches);
        Scene* scene = Scene::create();
        EditBox* box = EditBox::create({300, 60}, nullptr);
        box->setPosition(320, 480);
        scene->addChild(box);
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        return box;
    }

    DesktopWindow m_window;
    RecordingDelegate m_touches;
};

TEST_F(DesktopWindowTest, OpensAtAFittingSizeAndDrawsIntoTheDirectorsCanvas) {
    Director* director = Director::sharedDirector();
    ASSERT_NE(m_window.canvas(), nullptr);
    EXPECT_EQ(director->getSurface(), m_window.canvas());
    // Aspect of the design, no larger than the screen.
    Size window = m_window.windowSize();
    // Width to height is 640 to 960, cross-multiplied to avoid a division: 480 by 720, for
    // example, gives 460800 on both sides.
    EXPECT_FLOAT_EQ(window.width * 960, window.height * 640);
    EXPECT_EQ(director->getFrameSize(), (Size{float(m_window.pixelWidth()), float(m_window.pixelHeight())}));
    m_window.beginFrame();
    director->mainLoop(1.0f / 60);
    m_window.present();
    // No scene is running, so the frame comes out as opaque black.
    EXPECT_EQ(m_window.canvas()->pixel(0, 0), (Color4B{0, 0, 0, 255}));

    // TearDown closes once more, so close() has to bear a second call. The director must let go of
    // the canvas here, or it would keep a pointer to a surface that is gone.
    m_window.close();
    EXPECT_FALSE(m_window.isOpen());
    EXPECT_EQ(director->getSurface(), nullptr);
}

TEST_F(DesktopWindowTest, MouseIsTheFingerInDesignPointsAcrossAResize) {
    Size window = m_window.windowSize();
    m_window.mouseDown({window.width / 2, window.height / 2});
    m_window.mouseMoved({0, 0});
    m_window.mouseUp({window.width, window.height});
    ASSERT_EQ(m_touches.began.size(), 1u);
    expectNear(m_touches.began[0], {320, 480});
    expectNear(m_touches.moved.at(0), {0, 960}); // window origin is top left, design's bottom left
    expectNear(m_touches.ended.at(0), {640, 0});

    // A wide window letterboxes the design at the sides: 600 / 960 = 0.625, so 400 px wide from x 200.
    m_window.resize(800, 600);
    m_window.pumpEvents();
    ASSERT_EQ(m_window.canvas()->pixelWidth(), 800);
    ASSERT_EQ(m_window.canvas()->pixelHeight(), 600);
    // Kept copies of pictures are made at the canvas's scale; the texture budget follows it.
    EXPECT_EQ(TextureCache::sharedTextureCache()->byteBudget(), TextureCache::kDefaultByteBudget);
    EXPECT_EQ(Director::sharedDirector()->getFrameSize(), (Size{800, 600}));
    m_window.mouseDown({200, 600});
    m_window.mouseUp({600, 0});
    expectNear(m_touches.began.at(1), {0, 0});
    expectNear(m_touches.ended.at(1), {640, 960});
    m_window.resize(1280, 1920);
    m_window.pumpEvents();
    EXPECT_EQ(TextureCache::sharedTextureCache()->byteBudget(), 4 * TextureCache::kDefaultByteBudget);
    TextureCache::sharedTextureCache()->setByteBudget(TextureCache::kDefaultByteBudget);

    // A button release without a press is no touch.
    m_window.mouseUp({10, 10});
    EXPECT_EQ(m_touches.ended.size(), 2u);
}

TEST_F(DesktopWindowTest, TypedTextAndCompositionReachTheEditedBox) {
    EditBox* box = showEditBox();

    m_window.textInput("lost"); // nothing is being edited
    EXPECT_EQ(box->getText(), "");
    EXPECT_FALSE(m_window.isTextInputActive());

    Size window = m_window.windowSize();
    m_window.mouseDown({window.width / 2, window.height / 2});
    m_window.mouseUp({window.width / 2, window.height / 2});
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(m_window.isTextInputActive());

    m_window.textEditing("ni");
    EXPECT_EQ(box->getCompositionText(), "ni");
    m_window.editKey(DesktopWindow::EditKey::Backspace); // the input method's own while composing
    m_window.textInput("你");
    m_window.textInput("好吗");
    EXPECT_EQ(box->getCompositionText(), "");
    m_window.editKey(DesktopWindow::EditKey::Backspace);
    EXPECT_EQ(box->getText(), "你好");
    m_window.editKey(DesktopWindow::EditKey::Return);
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(m_window.isTextInputActive());
}

TEST_F(DesktopWindowTest, EscapeEndsEditingFirstAndIsTheBackKeyOtherwise) {
    EditBox* box = showEditBox();
    int backKeys = 0;
    m_window.setBackKey([&backKeys] { ++backKeys; });
    auto escape = [this] {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&event);
        m_window.pumpEvents();
    };

    Size window = m_window.windowSize();
    m_window.mouseDown({window.width / 2, window.height / 2});
    m_window.mouseUp({window.width / 2, window.height / 2});
    ASSERT_TRUE(box->isEditing());
    escape();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(backKeys, 0) << "the edit box's";
    escape();
    EXPECT_EQ(backKeys, 1);
}

// The window shows the rectangles that changed and nothing else: pixels of the canvas changed
// behind the director's back stay as the window last showed them until the whole frame is shown
// again (after a restore); a still frame, or any frame while minimised, sends nothing.
TEST_F(DesktopWindowTest, ShowsOnlyTheRectanglesThatChanged) {
    const Color4B black{0, 0, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    Director* director = Director::sharedDirector();
    director->getTouchDispatcher()->removeDelegate(&m_touches);
    Scene* scene = Scene::create();
    LayerColor* square = LayerColor::create(red, 100, 100);
    scene->addChild(square);
    director->runWithScene(scene);
    auto frame = [&] {
        m_window.beginFrame();
        director->mainLoop(1.0f / 60);
        m_window.present();
    };
    Canvas* canvas = m_window.canvas();
    const float scale = canvas->pixelWidth() / 640.0f;
    auto shown = [&](Point design) {
        return m_window.shownPixel(int(design.x * scale), int(canvas->pixelHeight() - 1 - design.y * scale));
    };
    frame();
    frame();
    const long presented = m_window.framesPresented();
    ASSERT_GE(presented, 1);
    EXPECT_EQ(shown({50, 50}), red);
    EXPECT_EQ(shown({600, 900}), black);

    frame();
    EXPECT_EQ(m_window.framesPresented(), presented) << "a still frame is not sent again";

    canvas->clear(blue);
    square->setPosition(300, 300);
    frame();
    EXPECT_EQ(m_window.framesPresented(), presented + 1);
    EXPECT_EQ(shown({350, 350}), red);
    EXPECT_EQ(shown({50, 50}), black) << "where the square was is drawn and shown again";
    EXPECT_EQ(shown({600, 900}), black) << "nothing changed there for the director: not sent";

    m_window.setMinimised(true);
    EXPECT_TRUE(m_window.isMinimised());
    square->setPosition(0, 0);
    frame();
    EXPECT_EQ(m_window.framesPresented(), presented + 1);
    EXPECT_EQ(shown({50, 50}), black);

    m_window.setMinimised(false);
    frame();
    EXPECT_EQ(m_window.framesPresented(), presented + 2);
    EXPECT_EQ(shown({50, 50}), red);
    EXPECT_EQ(shown({350, 350}), black);
    EXPECT_EQ(shown({600, 900}), blue) << "restored: the whole canvas is shown";
}

TEST(DesktopWindowMappingTest, HighDensityWindowsScaleToPixels) {
    // 640 / 320 = 2 pixels to a window unit, so 100, 50 becomes 200, 100.
    expectNear(DesktopWindow::toPixels({100, 50}, {320, 480}, {640, 960}), {200, 100});
    // A window of size zero has no scale to divide by; the point comes back unchanged.
    expectNear(DesktopWindow::toPixels({100, 50}, {0, 0}, {640, 960}), {100, 50});
}

TEST(DesktopWindowMappingTest, KeysAndMouseTiltWithGravityOnZ) {
    struct Case {
        bool left, right, up, down;
        double x, y;
    };
    // Opposite keys cancel out. z takes what is left of a vector of length 1: with 0.5 on both
    // axes it is -sqrt(0.5), about -0.71.
    for (const Case& c : {Case{false, false, false, false, 0, 0}, Case{true, false, false, false, -0.5, 0},
                          Case{false, true, true, false, 0.5, 0.5}, Case{true, true, false, true, 0, -0.5}}) {
        Acceleration a = DesktopWindow::keyTilt(c.left, c.right, c.up, c.down);
        EXPECT_DOUBLE_EQ(a.x, c.x);
        EXPECT_DOUBLE_EQ(a.y, c.y);
        EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0, 1e-9);
        EXPECT_LT(a.z, 0);
    }
    Acceleration centre = DesktopWindow::mouseTilt({240, 360}, {480, 720});
    EXPECT_DOUBLE_EQ(centre.x, 0);
    EXPECT_DOUBLE_EQ(centre.z, -1);
    Acceleration corner = DesktopWindow::mouseTilt({-50, 0}, {480, 720}); // clamped outside the window
    EXPECT_DOUBLE_EQ(corner.x, -0.7);
    EXPECT_DOUBLE_EQ(corner.y, 0.7);
    // 0.7 * 0.7 * 2 = 0.98, which leaves 0.02 for z, about -0.14. Full tilt on both axes thus
    // stays below length 1 and the root stays real.
    EXPECT_NEAR(corner.z, -std::sqrt(1 - 0.98), 1e-9);
}

// Without a display SDL falls back to its offscreen driver; the window refuses to run unseen
// unless that driver was asked for.
// SDL probes every video driver there is and leaves what the unloaded ones allocated behind, so
// the probe runs in a child process that ends without the leak check.
TEST(DesktopWindowDisplayTest, NoDisplayIsRefusedUnlessOffscreenWasAsked) {
    // fork copies buffered output; once flushed, the child holds none of it to print a second
    // time.
    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The fixture above sets SDL_VIDEODRIVER in this same process, so it has to go as well.
        // Done in the child, this leaves the parent's environment alone.
        for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
            unsetenv(name);
        }
        int result = 0;
        std::string error;
        {
            DesktopWindow window;
            if (window.open("test", error)) {
                _exit(2); // a display SDL can use: nothing to check here
            }
            bool refused = window.hadNoDisplay() &&
                           error == "no display to open a window on; use --headless (or run under xvfb-run)";
            // The checks set separate bits, 1 and 4, so 5 means that both failed; 2 stays free for
            // the skip.
            result |= refused ? 0 : 1;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        {
            DesktopWindow window;
            result |= window.open("test", error) && !window.hadNoDisplay() ? 0 : 4;
        }
        // _exit runs no exit handlers, and the leak check is one of them.
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read, so a crash fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "this machine has a display SDL can use";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: not refused without a display, 4: offscreen asked for was refused";
}

} // namespace
} // namespace pk
