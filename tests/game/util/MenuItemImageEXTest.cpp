/*
 * Drives long-press buttons with simulated touches and simulated time, then checks which callback
 * ran and what state the button was left in. A press starts a timer; if it reaches 2.0 s the long
 * press fires and the lift that follows is no longer a tap, while an earlier lift is one. The
 * fixture puts two buttons that report to one listener in a running scene, so the counters add up
 * the calls of both. The last two tests leave touches aside and check which pictures fill the
 * normal, selected and disabled slots.
 */
#include "game/util/MenuItemImageEX.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Menu.h"
#include "support/HeadlessHarness.h"
#include "tests/game/util/ButtonFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pk::Point;

using namespace buttons;

// These points serve both as button positions and as touch points, which works because SetUp puts
// the menu at (0, 0). kOff has to stay clear of both buttons.
constexpr Point kOnA{100, 100};
constexpr Point kOnB{300, 100};
constexpr Point kOff{500, 500};

class MenuItemImageEXTest : public pk::test::HeadlessHarness {
protected:
    // The harness has to be up before any pictures or nodes are made, and both buttons must exist
    // before the menu that takes them. The final step runs a frame with the scene in place before
    // a test sends touches.
    void SetUp() override {
        HeadlessHarness::SetUp();
        addPictures();
        listener = Listener::make();
        a = makeButton(kOnA);
        b = makeButton(kOnB);
        menu = pk::Menu::create(a, b);
        menu->setPosition(0, 0);
        scene = pk::Scene::create();
        scene->addChild(menu);
        pk::Director::sharedDirector()->runWithScene(scene);
        step();
    }

    MenuItemImageEX* makeButton(Point at) { return buttons::make(listener.get(), at); }

    // The listener is the one object held here by a counted pointer; the nodes below are plain
    // pointers that the fixture does not release.
    pk::RefPtr<Listener> listener;
    MenuItemImageEX* a = nullptr;
    MenuItemImageEX* b = nullptr;
    pk::Menu* menu = nullptr;
    pk::Scene* scene = nullptr;
};

TEST_F(MenuItemImageEXTest, PressOutcomes) {
    enum Kind { Down, Hold, Move, Up };
    // Only Hold reads the seconds, and it ignores its point: time simply passes with the finger
    // where the last Down or Move left it.
    struct Step {
        Kind kind;
        Point at;
        double seconds = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int taps;
        int longPresses;
    };
    // The limit is 2.0 s of unbroken contact with one button. Leaving restarts the count: 1.5 s, a
    // trip off the button and 1.9 s more come to over 3 s on it, yet the lift is a tap. Sliding
    // from one button to the other restarts it too, so 1.0 s on the first and 1.9 s on the second
    // end as a tap.
    const Case cases[] = {
        {"quick tap", {{Down, kOnA}, {Hold, kOnA, 0.1}, {Up, kOnA}}, 1, 0},
        {"held 2.0 s", {{Down, kOnA}, {Hold, kOnA, 2.0}, {Up, kOnA}}, 0, 1},
        {"held 1.9 s", {{Down, kOnA}, {Hold, kOnA, 1.9}, {Up, kOnA}}, 1, 0},
        {"held well past the time", {{Down, kOnA}, {Hold, kOnA, 5.0}, {Up, kOnA}}, 0, 1},
        {"off and back restarts from zero",
         {{Down, kOnA},
          {Hold, kOnA, 1.5},
          {Move, kOff},
          {Hold, kOff, 0.2},
          {Move, kOnA},
          {Hold, kOnA, 1.9},
          {Up, kOnA}},
         1,
         0},
        {"off and back, then the full time",
         {{Down, kOnA}, {Hold, kOnA, 1.5}, {Move, kOff}, {Move, kOnA}, {Hold, kOnA, 2.0}, {Up, kOnA}},
         0,
         1},
        {"held off the item", {{Down, kOnA}, {Move, kOff}, {Hold, kOff, 3.0}, {Up, kOff}}, 0, 0},
        {"slid onto the other button and held",
         {{Down, kOnA}, {Hold, kOnA, 1.0}, {Move, kOnB}, {Hold, kOnB, 1.9}, {Up, kOnB}},
         1,
         0},
    };
    for (const Case& c : cases) {
        // The cases share the listener and both buttons, so the counters are cleared here and the
        // checks at the end of each round make sure no press state leaks into the next case.
        listener->taps = listener->longPresses = 0;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Down:
                runner().touchBegan(s.at);
                break;
            case Hold:
                runFor(s.seconds);
                break;
            case Move:
                runner().touchMoved(s.at);
                break;
            case Up:
                runner().touchEnded(s.at);
                break;
            }
        }
        step();
        EXPECT_EQ(listener->taps, c.taps) << c.what;
        EXPECT_EQ(listener->longPresses, c.longPresses) << c.what;
        for (MenuItemImageEX* item : {a, b}) {
            EXPECT_TRUE(showsNormal(item)) << c.what;
            EXPECT_FALSE(item->isLongPressTimerRunning()) << c.what;
            EXPECT_FALSE(item->isLongPressFired()) << c.what;
        }
    }
}

// The two waits of 1.0 s add up to the limit, so the callback must come while the finger is still
// down.
TEST_F(MenuItemImageEXTest, LongPressFiresWhileHeldAndUnselects) {
    runner().touchBegan(kOnA);
    runFor(1.0);
    EXPECT_FALSE(showsNormal(a));
    EXPECT_TRUE(a->isLongPressTimerRunning());
    runFor(1.0);
    EXPECT_EQ(listener->longPresses, 1);
    EXPECT_EQ(listener->lastSender, a);
    EXPECT_TRUE(showsNormal(a));
    EXPECT_TRUE(a->isLongPressFired());

    // The lift after a long press is swallowed and clears the fired flag; if the flag stayed set,
    // the tap that follows would be lost as well.
    runner().touchEnded(kOnA);
    EXPECT_EQ(listener->taps, 0);
    EXPECT_FALSE(a->isLongPressFired());
    tap(kOnA);
    EXPECT_EQ(listener->taps, 1);
}

// Removing the selector leaves the stored time at kLongPressSeconds, so the time alone does not
// start the timer. Without a selector even a 3.0 s hold keeps the button selected and ends as a
// tap.
TEST_F(MenuItemImageEXTest, WithoutLongPressItIsAPlainImageItem) {
    a->setUnLongPressSelector();
    EXPECT_EQ(a->getTouchUpTime(), MenuItemImageEX::kLongPressSeconds);
    runner().touchBegan(kOnA);
    EXPECT_FALSE(a->isLongPressTimerRunning());
    runFor(3.0);
    EXPECT_FALSE(showsNormal(a));
    runner().touchEnded(kOnA);
    EXPECT_EQ(listener->taps, 1);
    EXPECT_EQ(listener->longPresses, 0);
}

// The timer started at touch down and is not stopped by removing the selector. At 2.0 s it still
// unselects the button and marks the press as fired, so the lift is no tap, but there is no
// callback left to run.
TEST_F(MenuItemImageEXTest, DroppingTheLongPressMidPressLeavesTheTimerToOnlyUnselect) {
    runner().touchBegan(kOnA);
    runFor(1.0);
    a->setUnLongPressSelector();
    runFor(1.0);
    EXPECT_EQ(listener->longPresses, 0);
    EXPECT_TRUE(showsNormal(a));
    EXPECT_TRUE(a->isLongPressFired());
    runner().touchEnded(kOnA);
    EXPECT_EQ(listener->taps, 0);

    // This press begins without a selector, so no timer starts and the long hold counts as a tap.
    hold(kOnA, 3.0);
    EXPECT_EQ(listener->taps, 1);
    EXPECT_EQ(listener->longPresses, 0);
}

TEST_F(MenuItemImageEXTest, DisabledItemCallsNeitherCallback) {
    a->setEnabled(false);
    EXPECT_TRUE(a->getDisabledImage()->isVisible());
    tap(kOnA);
    hold(kOnA, 2.5);

    // Disabled while held: neither the timer nor the lift may call anything.
    a->setEnabled(true);
    // Disabling comes 0.5 s into the press, when the timer is already running; the 2.0 s that
    // follow take it past the limit.
    runner().touchBegan(kOnA);
    runFor(0.5);
    a->setEnabled(false);
    runFor(2.0);
    runner().touchEnded(kOnA);
    step();
    EXPECT_EQ(listener->taps, 0);
    EXPECT_EQ(listener->longPresses, 0);

    // Calling activate directly (as a script might) is just as silent.
    a->activate();
    EXPECT_EQ(listener->taps, 0);
}

// Cancelling unselects the button at once, and 2.0 s more under the finger bring no long press.
// The flag lasts until the lift, which clears it, so only this press is lost.
TEST_F(MenuItemImageEXTest, TouchCancelSilencesTheLiftOnly) {
    runner().touchBegan(kOnA);
    runFor(0.5);
    a->setTouchCancel();
    EXPECT_TRUE(showsNormal(a));
    EXPECT_TRUE(a->isTouchCancelled());
    runFor(2.0);
    runner().touchEnded(kOnA);
    EXPECT_EQ(listener->taps, 0);
    EXPECT_EQ(listener->longPresses, 0);
    EXPECT_FALSE(a->isTouchCancelled());

    tap(kOnA);
    EXPECT_EQ(listener->taps, 1);
}

TEST_F(MenuItemImageEXTest, PicturesGoToTheirSlots) {
    struct Case {
        const char* what;
        MenuItemImageEX* item;
        bool normal, selected, disabled;
    };
    const Case cases[] = {
        {"empty", MenuItemImageEX::create(), false, false, false},
        {"normal and selected", MenuItemImageEX::create(kNormal, kSelected), true, true, false},
        {"all three", MenuItemImageEX::create(kNormal, kSelected, kDisabled), true, true, true},
        {"null selected", MenuItemImageEX::create(kNormal, nullptr, kDisabled), true, false, true},
        {"with target",
         MenuItemImageEX::create(kNormal, kSelected, listener.get(), menu_selector(Listener::onTap)), true,
         true, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.item, nullptr) << c.what;
        EXPECT_EQ(c.item->getNormalImage() != nullptr, c.normal) << c.what;
        EXPECT_EQ(c.item->getSelectedImage() != nullptr, c.selected) << c.what;
        EXPECT_EQ(c.item->getDisabledImage() != nullptr, c.disabled) << c.what;
        if (c.selected) {
            EXPECT_EQ(c.item->getSelectedImage()->getContentSize(), kSelectedSize) << c.what;
        }
        if (c.disabled) {
            EXPECT_EQ(c.item->getDisabledImage()->getContentSize(), kDisabledSize) << c.what;
        }
        // The item takes its size from the normal picture, and without one its size stays zero.
        EXPECT_EQ(c.item->getContentSize(), c.normal ? kNormalSize : pk::Size{}) << c.what;
        // An item that was never given a long press has a time of 0, unlike one whose selector was
        // removed, which keeps its time.
        EXPECT_EQ(c.item->getTouchUpTime(), 0) << c.what;
        EXPECT_FALSE(c.item->hasLongPress()) << c.what;
    }
}

TEST_F(MenuItemImageEXTest, SpriteFramesReplacePictures) {
    pk::Texture2D* sheet = pk::TextureCache::sharedTextureCache()->textureForKey(kDisabled);
    // The 30 x 20 frame is cut from a picture already in the cache. Once it is the normal image,
    // the item's own size must follow it.
    pk::SpriteFrame* frame = pk::SpriteFrame::create(sheet, {{0, 0}, {30, 20}});
    a->setNormalSpriteFrame(frame);
    a->setSelectedSpriteFrame(frame);
    a->setDisabledSpriteFrame(frame);
    for (pk::Node* image : {a->getNormalImage(), a->getSelectedImage(), a->getDisabledImage()}) {
        ASSERT_NE(dynamic_cast<pk::Sprite*>(image), nullptr);
        EXPECT_TRUE(static_cast<pk::Sprite*>(image)->isFrameDisplayed(frame));
    }
    EXPECT_EQ(a->getContentSize(), (pk::Size{30, 20}));

    // A null frame is ignored and the old image stays, so the slot is not emptied.
    pk::Node* before = a->getNormalImage();
    a->setNormalSpriteFrame(nullptr);
    EXPECT_EQ(a->getNormalImage(), before);
}

} // namespace
