#include "engine/scene/TransitionPageTurn.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::kBlue;
using test::kRed;

Scene* coloured(Color4B color) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(color));
    return scene;
}

class TransitionPageTurnTest : public test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        director().runWithScene(coloured(kRed));
        run(1);
    }
    Color4B drawnAt(float x, float y) {
        m_canvas.clear({0, 0, 0, 255});
        director().drawScene(m_canvas);
        return m_canvas.pixelAt({x, y});
    }
    Canvas m_canvas{640, 960};
};

TEST_F(TransitionPageTurnTest, PageTurnUncoversTheNewSceneFromTheRight) {
    auto* turn = TransitionPageTurn::create(1.0f, coloured(kBlue));
    director().replaceScene(turn);
    run(1, 0);
    run(1, 0.25f);
    // The fold stands at 480: the old page lies flat left of 320, its pale back 320..480,
    // the new scene shows right of the fold's shadow.
    EXPECT_FLOAT_EQ(turn->foldAt(0.25f), 480);
    EXPECT_TRUE(colorNear(drawnAt(100, 480), kRed));
    EXPECT_TRUE(colorNear(drawnAt(630, 480), kBlue));
    Color4B back = drawnAt(400, 480);
    EXPECT_GT(back.g, 100); // paper-pale, unlike either scene
    EXPECT_GT(back.r, back.b);
    run(1, 0.8f);
    EXPECT_TRUE(colorNear(drawnAt(100, 480), kBlue));
}

TEST_F(TransitionPageTurnTest, BackwardPageTurnLaysTheNewPageDown) {
    auto* turn = TransitionPageTurn::create(1.0f, coloured(kBlue), true);
    director().replaceScene(turn);
    run(1, 0);
    EXPECT_FLOAT_EQ(turn->foldAt(0), 0);
    EXPECT_FLOAT_EQ(turn->foldAt(0.75f), 480);
    run(1, 0.75f);
    EXPECT_TRUE(colorNear(drawnAt(100, 480), kBlue));
    EXPECT_TRUE(colorNear(drawnAt(630, 480), kRed));
}

} // namespace
} // namespace pk
