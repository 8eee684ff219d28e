/*
 * Checks that timed actions reach their exact end state in the step that completes their duration,
 * and not before. A table pairs the maker of each action with one check for the end and one for
 * the way there, and a single parameterised test plays the whole table at several frame steps. The
 * remaining tests cover a fade's starting value, a zero duration and the time a step hands back.
 */
#include "engine/action/ActionInterval.h"

#include "engine/action/Actions.h"
#include "support/ActionStage.h"

#include <functional>
#include <string>

namespace pk {
namespace {

struct Kind {
    std::string name;
    // A factory rather than a stored action, so each run gets a fresh instance with the duration
    // the test picks.
    std::function<FiniteTimeAction*(float duration)> make;
    // Checks the node at the end; returns "" when it is right.
    std::function<std::string(const Node&)> atEnd;
    // And part way (progress in (0, 1)): strictly between start and end.
    std::function<bool(const Node&)> inBetween;
};

// The expected values assume a node placed at (10, 10) by the test and otherwise as created: scale
// 1, rotation 0, opacity 255.
std::vector<Kind> kinds() {
    return {
        {"MoveTo",
         [](float d) {
             return MoveTo::create(d, {100, -50});
         },
         [](const Node& n) {
             return n.getPosition() == Point{100, -50} ? "" : "position";
         },
         [](const Node& n) { return n.getPositionX() > 10 && n.getPositionX() < 100; }},
        {"MoveBy",
         [](float d) {
             return MoveBy::create(d, {90, 30});
         },
         [](const Node& n) {
             // The offset is added to the start: 10 + 90 = 100 and 10 + 30 = 40.
             return n.getPosition() == Point{100, 40} ? "" : "position";
         },
         [](const Node& n) { return n.getPositionX() > 10 && n.getPositionX() < 100; }},
        {"ScaleTo", [](float d) { return ScaleTo::create(d, 2.0f, 0.5f); },
         [](const Node& n) { return n.getScaleX() == 2.0f && n.getScaleY() == 0.5f ? "" : "scale"; },
         [](const Node& n) { return n.getScaleX() > 1 && n.getScaleX() < 2; }},
        {"ScaleBy", [](float d) { return ScaleBy::create(d, 3.0f); },
         [](const Node& n) { return n.getScaleX() == 3.0f && n.getScaleY() == 3.0f ? "" : "scale"; },
         [](const Node& n) { return n.getScaleX() > 1 && n.getScaleX() < 3; }},
        {"RotateBy", [](float d) { return RotateBy::create(d, 90); },
         [](const Node& n) { return n.getRotation() == 90.0f ? "" : "rotation"; },
         [](const Node& n) { return n.getRotation() > 0 && n.getRotation() < 90; }},
        // From 0 the short way to 270 is backwards, to -90.
        {"RotateTo", [](float d) { return RotateTo::create(d, 270); },
         [](const Node& n) { return std::fabs(n.getRotation() + 90) < 1e-4 ? "" : "rotation"; },
         [](const Node& n) { return n.getRotation() < 0 && n.getRotation() > -90; }},
        {"FadeOut", [](float d) { return FadeOut::create(d); },
         [](const Node& n) { return n.getOpacity() == 0 ? "" : "opacity"; },
         [](const Node& n) { return n.getOpacity() > 0 && n.getOpacity() < 255; }},
        {"FadeTo", [](float d) { return FadeTo::create(d, 100); },
         [](const Node& n) { return n.getOpacity() == 100 ? "" : "opacity"; },
         [](const Node& n) { return n.getOpacity() > 100 && n.getOpacity() < 255; }},
    };
}

// The TEST_F cases on this fixture run once without a parameter, so they must not call GetParam().
class ActionIntervalTest : public test::ActionStage, public ::testing::WithParamInterface<float> {};

// Every timed action ends exactly at its target state in the step that reaches its duration,
// whatever the frame step, and not a step earlier.
TEST_P(ActionIntervalTest, EndsExactlyAtItsDuration) {
    const float dt = GetParam();
    const float duration = 1.0f;
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Node* node = addNode();
        node->setPosition(10, 10);
        node->runAction(kind.make(duration));
        int frames = framesFor(duration, dt);
        // Stops one step short of the end, so the action must still be running here.
        for (int i = 0; i < frames - 1; ++i) {
            tick(dt);
        }
        // With a step of 1 or 3 seconds the first step already covers the duration, which leaves
        // no state in between to look at.
        if (frames > 1) {
            EXPECT_EQ(node->numberOfRunningActions(), 1u);
            EXPECT_TRUE(kind.inBetween(*node));
        }
        tick(dt);
        EXPECT_EQ(kind.atEnd(*node), "");
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, ActionIntervalTest,
                         ::testing::Values(1.0f / 60, 1.0f / 30, 0.1f, 0.25f, 1.0f, 3.0f));

TEST_F(ActionIntervalTest, FadeInStartsFromTransparent) {
    Node* node = addNode();
    node->runAction(FadeIn::create(1.0f));
    tick(0.5f);
    // Halfway from 0 to 255 is 127.5, and the tolerance allows rounding either way. A fade that
    // started from the node's own 255 would fail here.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    tick(0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionIntervalTest, ZeroDurationEndsInItsFirstStep) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0, {5, 5}));
    tick(0);
    // The extra parentheses keep the preprocessor from splitting the argument at the comma inside
    // the braces.
    EXPECT_EQ(node->getPosition(), (Point{5, 5}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, StepReturnsTheTimeLeftOver) {
    Node* node = addNode();
    RefPtr<DelayTime> delay = DelayTime::create(0.5f);
    // Stepped by hand instead of through a node, because the return value of step() is what is
    // checked.
    delay->startWithTarget(node);
    EXPECT_EQ(delay->step(0.2f), 0.0f);
    // 0.2 + 0.5 = 0.7 s have passed, 0.2 s more than the delay needs.
    EXPECT_NEAR(delay->step(0.5f), 0.2f, 1e-6);
    EXPECT_TRUE(delay->isDone());
}

} // namespace
} // namespace pk
