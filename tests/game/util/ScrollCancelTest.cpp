#include "game/util/ScrollCancel.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "support/HeadlessHarness.h"
#include "tests/game/util/ButtonFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace buttons;
using pk::Point;

// Two long-press buttons in a menu inside a vertical scroll view 640 x 400 over 640 x 1200 of
// content, the view's scrolls cancelling presses.
class ScrollCancelTest : public pk::test::HeadlessHarness {
protected:
    static constexpr Point kOnA{100, 100};
    static constexpr Point kOnB{300, 100};

    void SetUp() override {
        HeadlessHarness::SetUp();
        addPictures();
        listener = Listener::make();
        a = make(listener.get(), kOnA);
        b = make(listener.get(), kOnB);
        menu = pk::Menu::create(a, b);
        menu->setPosition(0, 0);
        scroll = pk::ScrollView::create({640, 400});
        scroll->setDirection(pk::ScrollViewDirection::Vertical);
        scroll->setContentSize({640, 1200});
        scroll->addChild(menu);
        scene = pk::Scene::create();
        scene->addChild(scroll);
        cancel = std::make_unique<ScrollCancel>(scene, menu);
        scroll->setDelegate(cancel.get());
        pk::Director::sharedDirector()->runWithScene(scene);
        step();
    }
    void TearDown() override {
        scroll->setDelegate(nullptr);
        cancel.reset();
        HeadlessHarness::TearDown();
    }

    // Finger down on `at`, held, then moved `dy` points over a few frames (the view scrolls).
    void pressAndScroll(Point at, float dy, double holdFirst = 0.2) {
        runner().touchBegan(at);
        runFor(holdFirst);
        for (int i = 1; i <= 5; ++i) {
            runner().touchMoved({at.x, at.y + dy * float(i) / 5});
            step();
        }
    }

    pk::RefPtr<Listener> listener;
    MenuItemImageEX* a = nullptr;
    MenuItemImageEX* b = nullptr;
    pk::Menu* menu = nullptr;
    pk::ScrollView* scroll = nullptr;
    pk::Scene* scene = nullptr;
    std::unique_ptr<ScrollCancel> cancel;
};

TEST_F(ScrollCancelTest, AScrolledPressDoesNothingAndTheNextPressWorks) {
    pressAndScroll(kOnA, -40);
    ASSERT_TRUE(scroll->isTouchMoved());
    EXPECT_TRUE(cancel->isScrolling());
    EXPECT_TRUE(showsNormal(a));
    EXPECT_FALSE(a->isLongPressTimerRunning());

    // Held past the long-press time, slid onto the other button, lifted there: nothing at all.
    runFor(2.5);
    Point onB = pk::HeadlessRunner::worldCenter(b);
    runner().touchMoved(onB);
    runFor(2.5);
    runner().touchEnded(onB);
    runFor(1.0);
    EXPECT_EQ(listener->taps, 0);
    EXPECT_EQ(listener->longPresses, 0);
    EXPECT_FALSE(cancel->isScrolling());

    runner().tapNode(a);
    EXPECT_EQ(listener->taps, 1);
    EXPECT_EQ(listener->lastSender, a);
    hold(pk::HeadlessRunner::worldCenter(b), 2.0);
    EXPECT_EQ(listener->longPresses, 1);
    EXPECT_EQ(listener->lastSender, b);
}

TEST_F(ScrollCancelTest, OnlyTheFirstReportOfABurstCancels) {
    // A burst of reports that ends after 0.15 s of quiet; reports inside it leave a new press alone.
    cancel->scrolled();
    runFor(0.1);
    runner().touchBegan(kOnA);
    step();
    cancel->scrolled();
    EXPECT_TRUE(a->isSelected());
    runFor(0.1);
    EXPECT_TRUE(cancel->isScrolling());
    runFor(0.1);
    EXPECT_FALSE(cancel->isScrolling());

    cancel->scrolled();
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->isTouchCancelled());
    runner().touchEnded(kOnA);
    step();
    EXPECT_EQ(listener->taps, 0);
}

TEST_F(ScrollCancelTest, ReportsWithoutAPressOrMenuAreHarmless) {
    cancel->scrolled();
    cancel->setMenu(nullptr);
    runFor(0.2);
    runner().touchBegan(kOnA);
    cancel->scrolled();
    runner().touchEnded(kOnA);
    step();
    EXPECT_EQ(listener->taps, 1);
}

} // namespace
