/*
 * Checks how layers size themselves, when they receive touches and accelerometer samples, and what
 * opacity they hand to children. SetUp starts an empty scene, and the tests add layers to it,
 * since input reaches a layer only while it is running. Touch callbacks append to the shared
 * g_log, whose order shows which layer was asked first and which never saw the touch.
 * Accelerometer samples are kept in the layer that received them.
 */
#include "engine/scene/Layer.h"

#include "engine/input/Accelerometer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/CleanDirector.h"

#include <string>
#include <vector>

namespace pk {
namespace {

std::vector<std::string> g_log;

class TouchLayer : public Layer {
public:
    // init runs before the layer is handed out. The autorelease pool owns the result until a
    // parent takes its own reference.
    static TouchLayer* create(std::string name, bool claims = true) {
        auto* layer = new TouchLayer();
        layer->init();
        layer->m_name = std::move(name);
        layer->m_claims = claims;
        layer->autorelease();
        return layer;
    }
    bool touchBegan(Touch*) override {
        g_log.push_back(m_name + ".began");
        return m_claims;
    }
    void touchEnded(Touch*) override { g_log.push_back(m_name + ".ended"); }
    void didAccelerate(const Acceleration& a) override { samples.push_back(a); }

    std::vector<Acceleration> samples;

private:
    std::string m_name;
    bool m_claims = true;
};

class LayerTest : public test::CleanDirector {
protected:
    // The scene enters during the step made by run(1). Without that step a layer added by a test
    // would not enter, and so not register for input, straight away.
    void SetUp() override {
        CleanDirector::SetUp();
        g_log.clear();
        scene = Scene::create();
        director().runWithScene(scene);
        run(1);
    }
    // Both phases use touch id 0, so each tap ends its touch before the next one begins under the
    // same id.
    void tap() {
        TouchDispatcher* d = director().getTouchDispatcher();
        d->touchBegan(0, {10, 10});
        d->touchEnded(0, {10, 10});
    }
    Scene* scene = nullptr;
};

TEST_F(LayerTest, CoversTheDesignAreaFromTheOrigin) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (Size{640, 960}));
    EXPECT_EQ(layer->boundingBox(), (Rect{0, 0, 640, 960}));
    LayerColor* small = LayerColor::create({51, 51, 51, 150}, 100, 50);
    small->setPosition(10, 20);
    EXPECT_EQ(small->boundingBox(), (Rect{10, 20, 100, 50}));
    EXPECT_EQ(small->getColor4B(), (Color4B{51, 51, 51, 150}));
    // With no size given, a colour layer covers the design area just as a plain one does.
    EXPECT_EQ(LayerColor::create({0, 0, 0, 127})->getContentSize(), (Size{640, 960}));
}

TEST_F(LayerTest, TouchLayersRegisterWhileRunning) {
    TouchLayer* room = TouchLayer::create("room");
    room->setTouchEnabled(true);
    room->setTouchPriority(-127);
    TouchLayer* modal = TouchLayer::create("modal");
    modal->setTouchEnabled(true);
    modal->setTouchPriority(-129);
    // Enabling touches only sets the wish; registration waits until the layer enters the scene.
    EXPECT_EQ(director().getTouchDispatcher()->delegateCount(), 0u);
    scene->addChild(room);
    scene->addChild(modal);
    tap();
    // The lower number goes first: -129 is asked before -127. modal claims the touch and swallows
    // it, so room logs nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"modal.began", "modal.ended"}));

    g_log.clear();
    modal->removeFromParent();
    tap();
    EXPECT_EQ(g_log, (std::vector<std::string>{"room.began", "room.ended"}));

    g_log.clear();
    room->setTouchEnabled(false);
    tap();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LayerTest, NonSwallowingLayerLetsTouchesThrough) {
    TouchLayer* top = TouchLayer::create("top");
    top->setTouchEnabled(true);
    top->setTouchPriority(-10);
    top->setSwallowsTouches(false);
    TouchLayer* below = TouchLayer::create("below");
    // below keeps the default priority, which the two taps show to lie between -10 and 10, and it
    // swallows what it claims.
    below->setTouchEnabled(true);
    scene->addChild(top);
    scene->addChild(below);
    // Priority changes on a running layer take effect at once.
    top->setTouchPriority(10);
    tap();
    EXPECT_EQ(g_log, (std::vector<std::string>{"below.began", "below.ended"}));
    g_log.clear();
    top->setTouchPriority(-10);
    tap();
    // Both layers claim the touch, and each phase is delivered to both in priority order before
    // the next phase starts.
    EXPECT_EQ(g_log, (std::vector<std::string>{"top.began", "below.began", "top.ended", "below.ended"}));
}

TEST_F(LayerTest, AccelerometerSamplesReachRunningEnabledLayers) {
    TouchLayer* layer = TouchLayer::create("tilt");
    layer->setAccelerometerEnabled(true);
    layer->setAccelerometerInterval(1.0 / 30);
    Accelerometer* accelerometer = director().getAccelerometer();
    // The interval reaches the shared accelerometer at once, although the layer is not yet in a
    // scene.
    EXPECT_DOUBLE_EQ(accelerometer->getInterval(), 1.0 / 30);
    accelerometer->inject(0.1, 0, -1, 1);
    EXPECT_TRUE(layer->samples.empty());
    scene->addChild(layer);
    accelerometer->inject(0.2, -0.3, -0.9, 2);
    ASSERT_EQ(layer->samples.size(), 1u);
    EXPECT_DOUBLE_EQ(layer->samples[0].x, 0.2);
    EXPECT_DOUBLE_EQ(layer->samples[0].y, -0.3);
    EXPECT_DOUBLE_EQ(layer->samples[0].timestamp, 2);
    // The sample at time 3 is withheld by the disabled flag. Enabling again before the removal
    // means that the one at time 4 can be withheld only because the layer has left the scene.
    layer->setAccelerometerEnabled(false);
    accelerometer->inject(0.5, 0, -1, 3);
    layer->setAccelerometerEnabled(true);
    layer->removeFromParent();
    accelerometer->inject(0.5, 0, -1, 4);
    EXPECT_EQ(layer->samples.size(), 1u);
    EXPECT_FALSE(accelerometer->isEnabled());
}

// The fill's alpha is the colour layer's own: a pop-up on a dimming layer is not dimmed.
TEST_F(LayerTest, ColourLayerOpacityDoesNotCascade) {
    LayerColor* dim = LayerColor::create({51, 51, 51, 150});
    struct Probe : Node {
        // Starts at a value no draw can produce, so a popup that was never drawn fails the check.
        float opacity = -1;
        void draw(Canvas&, const RenderState& state) override { opacity = state.opacity; }
    };
    auto* popup = new Probe();
    popup->autorelease();
    dim->addChild(popup);
    scene->addChild(dim);
    Canvas canvas(4, 4);
    director().drawScene(canvas);
    // Had the fill's alpha been passed on, this would be 150 / 255, about 0.59.
    EXPECT_FLOAT_EQ(popup->opacity, 1.0f);
}

} // namespace
} // namespace pk
