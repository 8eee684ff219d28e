#include "engine/scene/TransitionPageTurn.h"

#include "support/TransitionStage.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::coloured;
using test::kBlue;
using test::kGreen;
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

// Counts how often it is drawn.
class DrawCounter : public Node {
public:
    static DrawCounter* create() {
        auto* node = new DrawCounter();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Canvas&, const RenderState&) override { ++draws; }
    int draws = 0;
};

// Each scene is drawn once a frame, though the page shows twice (flat and mirrored), and the
// mirrored half still shows the page's own picture: its right edge lands on the fold's left.
TEST_F(TransitionPageTurnTest, EachSceneIsDrawnOnceAFrame) {
    Scene* incoming = coloured(kBlue);
    auto* inCounter = DrawCounter::create();
    incoming->addChild(inCounter);
    Scene* outgoing = director().getRunningScene();
    auto* outCounter = DrawCounter::create();
    outgoing->addChild(outCounter);
    // A green strip along the page's right edge, which the turn lifts first.
    auto* strip = LayerColor::create(kGreen, 40, 960);
    strip->setPosition(600, 0);
    outgoing->addChild(strip);
    director().replaceScene(TransitionPageTurn::create(1.0f, incoming));
    run(1, 0);
    run(1, 0.25f);
    drawnAt(0, 0);
    EXPECT_EQ(outCounter->draws, 1);
    EXPECT_EQ(inCounter->draws, 1);
    // Fold at 480: the page's x 600..640 is mirrored to 320..360, under the pale back.
    Color4B back = drawnAt(340, 480);
    EXPECT_GT(back.g, back.r);
    EXPECT_GT(back.g, back.b);
    EXPECT_TRUE(colorNear(drawnAt(100, 480), kRed));
    EXPECT_EQ(outCounter->draws, 3);
}

} // namespace
} // namespace pk
