/*
 * Checks how running actions are looked up, paused, stopped, restarted and released. Nodes on a
 * stage run short actions, the tests advance time with explicit ticks, and positions, callback
 * logs and reference counts show what happened. Many cases first drop the other references or the
 * target itself, so they depend on who owns an action at that moment. The manager's total size
 * reveals entries left behind by nodes that are already gone.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "support/ActionStage.h"

#include <string>
#include <vector>

namespace pk {
namespace {

// Records what each selector callback receives, so the test can compare senders, data and objects
// after the step.
class Receiver : public Node {
public:
    static Receiver* create() {
        auto* r = new Receiver();
        // The pool owns the new node until a parent takes it, so callers add it to the stage
        // before the pool is drained.
        r->autorelease();
        return r;
    }
    void plain() { ++calls; }
    void withSender(Node* sender) { senders.push_back(sender); }
    void withData(Node* sender, void* data) {
        senders.push_back(sender);
        datas.push_back(data);
    }
    void withObject(Ref* object) {
        objects.push_back(object);
        // Read inside the callback, while the action still holds the object; once the sequence is
        // over the object may be gone.
        objectRefs = object->referenceCount();
    }

    int calls = 0;
    std::vector<Node*> senders;
    std::vector<void*> datas;
    std::vector<Ref*> objects;
    unsigned objectRefs = 0;
};

class ActionManagerTest : public test::ActionStage {};

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Action* move = node->runAction(MoveBy::create(1, {10, 0}));
    move->setTag(7);
    node->runAction(RotateBy::create(1, 90))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // A full second would have moved the node to x = 10 had the stopped action survived, while the
    // rotation must still finish.
    tick(1);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getRotation(), 90);
    node->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(FadeOut::create(1));
    // Both actions are stopped before their first step, so position and opacity keep their old
    // values.
    node->stopAllActions();
    tick(1);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(director().getActionManager()->size(), 0u);
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheTargetIsNotRunning) {
    // Held by a RefPtr because the node has no parent at first and again later, when nothing else
    // is sure to keep it alive.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1, {10, 0}));
    // This second must not count: after joining the stage, half a second gives x = 5, not the end
    // of the move.
    tick(1);
    EXPECT_EQ(node->getPositionX(), 0);
    root()->addChild(node.get());
    tick(0.5f);
    EXPECT_EQ(node->getPositionX(), 5);
    // Removed without cleanup: paused, kept, resumed when it comes back.
    node->removeFromParentAndCleanup(false);
    tick(1);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    root()->addChild(node.get());
    // The move goes on from 5 to 10, so the second spent off the stage was not counted either.
    tick(0.5f);
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionManagerTest, CleanupStopsActionsOfTheWholeSubtree) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    child->runAction(MoveBy::create(1, {10, 0}));
    parent->runAction(MoveBy::create(1, {10, 0}));
    parent->removeFromParentAndCleanup(true);
    // The child was never removed directly; its action has to go together with the parent's.
    EXPECT_EQ(director().getActionManager()->size(), 0u);
}

TEST_F(ActionManagerTest, CallbackThatRemovesItsTargetEndsTheSequence) {
    Node* node = addNode();
    int after = 0;
    // The first callback takes the target off the stage in the middle of the sequence. The node
    // may be freed by that, so the test does not use its pointer after the first tick.
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                                     CallFunc::create([&after] { ++after; }), nullptr));
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(root()->getChildrenCount(), 0u);
    EXPECT_EQ(director().getActionManager()->size(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfEndsASequence) {
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(), nullptr));
    tick(0.4f);
    EXPECT_EQ(root()->getChildrenCount(), 1u);
    // 0.4 + 0.1 reaches the 0.5 s delay, and the removal has to run in that same step.
    tick(0.1f);
    EXPECT_EQ(root()->getChildrenCount(), 0u);
}

TEST_F(ActionManagerTest, SelectorCallbacksGetSenderDataAndObject) {
    Receiver* receiver = Receiver::create();
    root()->addChild(receiver);
    Node* node = addNode();
    int data = 42;
    RefPtr<Node> object = Node::create();
    // All four callbacks are instant, so a single tick of 0 seconds runs the whole sequence.
    node->runAction(Sequence::create(
        CallFunc::create(receiver, callfunc_selector(Receiver::plain)),
        CallFuncN::create(receiver, callfuncN_selector(Receiver::withSender)),
        CallFuncND::create(receiver, callfuncND_selector(Receiver::withData), &data),
        CallFuncO::create(receiver, callfuncO_selector(Receiver::withObject), object.get()), nullptr));
    object.reset(); // the action keeps it
    // Draining drops the pool's reference to the object as well, which is what makes the count of
    // 1 below meaningful.
    AutoreleasePool::main().drain();
    tick(0);
    EXPECT_EQ(receiver->calls, 1);
    // The sender is the node running the action, not the receiver; it appears twice because two of
    // the callbacks record it.
    EXPECT_EQ(receiver->senders, (std::vector<Node*>{node, node}));
    EXPECT_EQ(receiver->datas, (std::vector<void*>{&data}));
    // Alive through the action's reference alone.
    ASSERT_EQ(receiver->objects.size(), 1u);
    EXPECT_EQ(receiver->objectRefs, 1u);
}

TEST_F(ActionManagerTest, ActionRunDuringAStepStartsInTheNextStep) {
    Node* node = addNode();
    node->runAction(CallFuncN::create([](Node* n) { n->runAction(MoveBy::create(1, {10, 0})); }));
    tick(0.5f);
    // The new move gets nothing of the 0.5 s step that created it; otherwise x would already be 5.
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    tick(0.5f);
    EXPECT_EQ(node->getPositionX(), 5);
}

TEST_F(ActionManagerTest, RunningTheSameActionAgainRestartsIt) {
    Node* node = addNode();
    RefPtr<MoveBy> move = MoveBy::create(1, {10, 0});
    node->runAction(move.get());
    tick(0.5f);
    node->runAction(move.get());
    tick(1);
    // The first run got to 5, and the restart plays the full 10 from there: 5 + 10 = 15.
    EXPECT_EQ(node->getPositionX(), 15);
    EXPECT_EQ(director().getActionManager()->size(), 0u);

    // Restarted through getActionByTag once the pool has let go: the manager holds the only
    // reference, on the same node and when moved to another.
    Node* other = addNode();
    Action* held = MoveBy::create(1, {10, 0});
    held->setTag(7);
    node->runAction(held);
    tick(0.5f);
    // With no other owner, the action must survive being taken out of its old entry before it is
    // put back. It goes from 15 to 20 before the restart and on to 25 after it.
    node->runAction(node->getActionByTag(7));
    tick(0.5f);
    EXPECT_EQ(node->getPositionX(), 25);
    other->runAction(node->getActionByTag(7));
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    tick(1);
    // On the other node the action starts from the beginning and covers its full 10, while the
    // first node stays at 25.
    EXPECT_EQ(other->getPositionX(), 10);
    EXPECT_EQ(node->getPositionX(), 25);
}

// Hundreds of nodes, most of them stopped (enough for dead entries to be swept in bulk): the
// rest keep stepping in the order their actions were added, and stopped actions are freed at
// once.
TEST_F(ActionManagerTest, MassStoppingKeepsTheOrderOfTheRest) {
    constexpr int kNodes = 300;
    std::vector<int> log;
    std::vector<Node*> nodes;
    // Keeps the actions alive after they are stopped, so that their reference counts can still be
    // read.
    std::vector<RefPtr<Action>> actions;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(addNode());
        actions.emplace_back(RepeatForever::create(Sequence::create(
            CallFunc::create([&log, i] { log.push_back(i); }), DelayTime::create(1), nullptr)));
        nodes.back()->runAction(actions.back().get());
    }
    // Without this the pool's references would add to the counts checked below.
    AutoreleasePool::main().drain();
    for (int i = 0; i < kNodes; ++i) {
        if (i % 3 != 0) {
            nodes[i]->stopAllActions();
            // Only the reference in the vector is left, so the manager has let go inside the stop
            // call and not in a later sweep.
            EXPECT_EQ(actions[i]->referenceCount(), 1u) << i;
        }
    }
    EXPECT_EQ(director().getActionManager()->size(), std::size_t(kNodes / 3));
    // Restarting a running action moves it to the end of the order.
    nodes[0]->runAction(actions[0].get());
    // Each surviving sequence logs its number at the start and then waits a second, so this short
    // tick logs it exactly once.
    tick(0.1f);
    std::vector<int> expected;
    // Starts at 3 because node 0 was restarted and now comes last: 3, 6, and so on to 297, then 0.
    for (int i = 3; i < kNodes; i += 3) {
        expected.push_back(i);
    }
    expected.push_back(0);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(nodes[3]->numberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[4]->numberOfRunningActions(), 0u);
}

} // namespace
} // namespace pk
