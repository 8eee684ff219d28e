/*
 * Lets the flies move for 30 seconds around a set point and checks that they have not strayed; no
 * draws are scripted, so it tests a range and not exact positions.
 */
#include "game/care/FliesSprite.h"

#include "engine/scene/Scene.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class FliesSpriteTest : public pk::test::ScreenHarness {};

TEST_F(FliesSpriteTest, ThreeFliesStayNearGrumbo) {
    FliesSprite* flies = FliesSprite::create();
    pk::Scene* scene = pk::Scene::create();
    scene->addChild(flies);
    show(scene);
    ASSERT_EQ(flies->flies().size(), 3u);
    flies->SetGrumboflame({220, 280});
    runFor(30);
    for (const auto& fly : flies->flies()) {
        EXPECT_GT(fly->getPositionX(), -150);
        EXPECT_LT(fly->getPositionX(), 450);
    }
}

} // namespace
