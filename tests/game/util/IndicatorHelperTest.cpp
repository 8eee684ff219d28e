/*
 * Checks the helper that lays a busy overlay over a screen and takes it away again. The fixture
 * runs a scene whose layer holds one button, then gives that layer to the helper. Taps on the
 * button show whether the overlay blocks input, and the overlay's tag and parent show whether it
 * is attached.
 */
#include "game/util/IndicatorHelper.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/HeadlessHarness.h"

#include <gtest/gtest.h>

namespace {

// A screen with one button, and its busy overlay.
class IndicatorHelperTest : public pk::test::HeadlessHarness {
protected:
    void SetUp() override {
        HeadlessHarness::SetUp();
        screen = pk::Layer::create();
        button = pk::MenuItem::create([this](pk::Ref*) { ++taps; });
        button->setContentSize({120, 60});
        screen->addChild(pk::Menu::create(button));
        pk::Scene* scene = pk::Scene::create();
        scene->addChild(screen);
        pk::Director::sharedDirector()->runWithScene(scene);
        step();
        helper = std::make_unique<IndicatorHelper>(screen);
    }
    // The helper goes first, while the harness is still up, mirroring the order in SetUp.
    void TearDown() override {
        helper.reset();
        HeadlessHarness::TearDown();
    }

    // Plain pointers that own nothing: the running scene's tree keeps both nodes alive, so they
    // must not be used once that scene has been replaced.
    pk::Layer* screen = nullptr;
    pk::MenuItem* button = nullptr;
    int taps = 0;
    std::unique_ptr<IndicatorHelper> helper;
};

TEST_F(IndicatorHelperTest, ShowsOneSpinnerOverlayAndStopsIt) {
    Indicator* first = helper->showIndicator();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), screen);
    EXPECT_EQ(first->getColor4B(), (pk::Color4B{0, 0, 0, 127}));
    EXPECT_EQ(first->getImage()->getContentSize(), (pk::Size{100, 100}));
    EXPECT_EQ(first->getMessageLabel(), nullptr);
    EXPECT_EQ(find(IndicatorHelper::kIndicatorTag), first);

    runner().tapNode(button);
    EXPECT_EQ(taps, 0);

    // Showing again replaces the overlay; a message can go on the new one.
    pk::RefPtr<Indicator> old(first);
    // The reference held in old keeps the first overlay alive after its replacement, so its parent
    // can still be read and its address cannot be reused by the second.
    Indicator* second = helper->showIndicator();
    second->setMessage("50%");
    EXPECT_NE(second, first);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(runner().findAllByTag(IndicatorHelper::kIndicatorTag).size(), 1u);

    helper->stopIndicator();
    EXPECT_FALSE(helper->isShowing());
    EXPECT_EQ(find(IndicatorHelper::kIndicatorTag), nullptr);
    // Stopping with nothing shown changes nothing.
    helper->stopIndicator();
    runner().tapNode(button);
    EXPECT_EQ(taps, 1);
}

TEST_F(IndicatorHelperTest, ScreenLeavingWithTheOverlayShownIsSafe) {
    helper->showIndicator();
    pk::Director::sharedDirector()->replaceScene(pk::Scene::create());
    // Lets the scene change take effect before the helper is asked to stop an overlay whose screen
    // has gone.
    step(2);
    helper->stopIndicator();
    EXPECT_FALSE(helper->isShowing());
}

} // namespace
