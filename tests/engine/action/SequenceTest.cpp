/*
 * Drives composed actions on a node one frame step at a time and checks when their call-backs fire
 * and where the node ends up. note() makes an action that adds a string to the shared log, so the
 * log shows the order in which the parts ran. The TEST_P cases repeat for each frame step in the
 * list they are instantiated with, while the TEST_F cases pick steps that land inside a part or
 * exactly on its end.
 */
#include "engine/action/Sequence.h"

#include "engine/action/Actions.h"
#include "support/ActionStage.h"

#include <string>
#include <vector>

namespace pk {
namespace {

class SequenceTest : public test::ActionStage, public ::testing::WithParamInterface<float> {
protected:
    CallFunc* note(const std::string& what) {
        // The text is captured by value because the call-back runs in a later tick, when the
        // argument no longer exists.
        return CallFunc::create([this, what] { log.push_back(what); });
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, CarriesLeftOverTimeIntoTheNextAction) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(DelayTime::create(0.5f), note("half"), MoveBy::create(0.5f, {100, 0}), nullptr));
    tick(0.3f);
    EXPECT_TRUE(log.empty());
    tick(0.3f);
    // 0.1 s of the step went to the move.
    EXPECT_EQ(log, (std::vector<std::string>{"half"}));
    // 0.1 s of a 0.5 s move is a fifth of 100, so 20; the next 0.3 s makes it 0.4 s, so 80.
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    tick(0.3f);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    tick(0.3f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A sequence lasts the sum of its parts whatever the frame step; a call-back at its end fires
// in the step that reaches it.
TEST_P(SequenceTest, EndsWithItsLastCallbackAtTheTotalDuration) {
    const float dt = GetParam();
    Node* node = addNode();
    node->runAction(Sequence::create(MoveTo::create(0.5f, {50, 0}), note("moved"), DelayTime::create(1.0f),
                                     FadeOut::create(0.5f), note("end"), nullptr));
    // The parts last 0.5 + 1.0 + 0.5 = 2.0 s. Stopping one frame short proves that "end" has not
    // fired early.
    int frames = framesFor(2.0f, dt);
    for (int i = 0; i < frames - 1; ++i) {
        tick(dt);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
    tick(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "end"}));
    EXPECT_EQ(node->getPosition(), (Point{50, 0}));
    EXPECT_EQ(node->getOpacity(), 0);
}

// Repeat N restarts its action N times exactly; a MoveBy adds up.
TEST_P(SequenceTest, RepeatRunsExactlyNTimes) {
    const float dt = GetParam();
    Node* node = addNode();
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), note("lap"), nullptr), 3));
    int frames = framesFor(0.75f, dt);
    // The extra frames run past the end, where a repeat that did not stop would still count as a
    // running action. With a step of 1.0 s all three laps fall into a single tick.
    for (int i = 0; i < frames + 5; ++i) {
        tick(dt);
    }
    EXPECT_EQ(log.size(), 3u);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_P(SequenceTest, RepeatForeverKeepsTime) {
    const float dt = GetParam();
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1.0f), note("beat"), nullptr)));
    int frames = framesFor(10.0f, dt);
    for (int i = 0; i < frames; ++i) {
        tick(dt);
    }
    EXPECT_EQ(log.size(), 10u);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, SequenceTest,
                         ::testing::Values(1.0f / 60, 1.0f / 30, 0.1f, 0.25f, 1.0f));

TEST_F(SequenceTest, SpawnLastsAsLongAsItsLongestPart) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(Spawn::create(MoveTo::create(1.0f, {100, 0}), FadeOut::create(0.5f), nullptr),
                         note("spawned"), nullptr));
    // Halfway the fade is complete but the move is at 50 of 100, so the spawn is still running and
    // the note after it must wait.
    tick(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_TRUE(log.empty());
    tick(0.5f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"spawned"}));
}

TEST_F(SequenceTest, NestedCompositionRunsInOrder) {
    Node* node = addNode();
    auto* inner = Repeat::create(Sequence::create(DelayTime::create(0.1f), note("a"), nullptr), 2);
    node->runAction(Sequence::create(inner, note("b"), Repeat::create(note("c"), 3), nullptr));
    tick(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "c", "c", "c"}));
}

TEST_F(SequenceTest, InstantActionsApplyInTheirStep) {
    Node* node = addNode();
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Place::create({7, 8}),
                                     FlipX::create(true), Show::create(), nullptr));
    tick(0.1f);
    EXPECT_FALSE(node->isVisible());
    tick(0.4f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(node->isFlipX());
    EXPECT_EQ(node->getPosition(), (Point{7, 8}));
}

TEST_F(SequenceTest, NullPartsAreSkipped) {
    Node* node = addNode();
    // The null stands in the middle of the list instead of closing it, so the note after it must
    // still run.
    node->runAction(Sequence::create(note("x"), static_cast<FiniteTimeAction*>(nullptr), note("y")));
    tick(0);
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y"}));
}

} // namespace
} // namespace pk
