#include "engine/scene/TransitionPageTurn.h"

#include "support/TransitionStage.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::coloured;
using test::kBlue;
using test::kRed;

class TransitionPageTurnTest : public test::TransitionStage {};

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
