/*
 * Fades from a red scene to a blue one in timed steps and reads the drawn colour after each. The
 * first half blends the old scene into the fade colour, the second half blends that into the new
 * scene.
 */
#include "engine/scene/TransitionFade.h"

#include "support/TransitionStage.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::coloured;
using test::kBlue;
using test::kRed;

class TransitionFadeTest : public test::TransitionStage {};

TEST_F(TransitionFadeTest, FadeGoesThroughItsColourAtTheMidpoint) {
    director().replaceScene(TransitionFade::create(1.0f, coloured(kBlue), {255, 255, 255}));
    run(1, 0);
    EXPECT_TRUE(colorNear(drawnAt(320, 480), kRed));
    run(1, 0.25f);
    // A quarter of the time is half of the first blend: green and blue rise from 0 to 128.
    EXPECT_TRUE(colorNear(drawnAt(320, 480), {255, 128, 128, 255}));
    run(1, 0.25f);
    EXPECT_TRUE(colorNear(drawnAt(320, 480), {255, 255, 255, 255}));
    run(1, 0.25f);
    EXPECT_TRUE(colorNear(drawnAt(320, 480), {128, 128, 255, 255}));
    // The steps add up to 1.05, past the end.
    run(1, 0.3f);
    EXPECT_TRUE(colorNear(drawnAt(320, 480), kBlue));
    EXPECT_EQ(dynamic_cast<TransitionScene*>(director().getRunningScene()), nullptr);
}

TEST_F(TransitionFadeTest, FadeDefaultsToBlack) {
    director().replaceScene(TransitionFade::create(1.0f, coloured(kBlue)));
    run(1, 0);
    run(1, 0.5f);
    EXPECT_TRUE(colorNear(drawnAt(320, 480), {0, 0, 0, 255}));
}

} // namespace
} // namespace pk
