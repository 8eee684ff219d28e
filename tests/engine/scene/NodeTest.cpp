/*
 * Checks the node tree: child order, tags, parent links, transforms, lifecycle callbacks, timers,
 * actions, opacity and visibility. Probe is the main instrument: it writes its callbacks and draws
 * to the fixture's log, so one comparison covers both what happened and in what order. Tests that
 * need running nodes start a scene with runWithScene and then step the director, because the scene
 * enters only during a step. Others visit a tree directly on a small canvas. Nodes come from
 * create owned by the autorelease pool, so a test holds a RefPtr where a node must outlive its
 * parent or the pool.
 */
#include "engine/scene/Node.h"

#include "engine/action/ActionManager.h"
#include "engine/action/MoveBy.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/CleanDirector.h"

#include <cmath>
#include <string>
#include <vector>

namespace pk {
namespace {

// Records lifecycle callbacks and draws into a shared log.
class Probe : public Node {
public:
    // The log is kept by reference and must outlive every callback of the probe.
    static Probe* create(std::string name, std::vector<std::string>& log) {
        auto* p = new Probe(std::move(name), log);
        p->autorelease();
        return p;
    }
    // The base call comes first and enters the children, so a child's line lands in the log before
    // its parent's.
    void onEnter() override {
        Node::onEnter();
        log.push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log.push_back(name + ".entered");
    }
    // Logging before the base call puts the parent ahead of its children, the reverse of entering.
    void onExit() override {
        log.push_back(name + ".exit");
        Node::onExit();
    }
    // Logged ahead of the base call, which passes the cleanup on to the children, so the parent
    // comes first here too.
    void cleanup() override {
        log.push_back(name + ".cleanup");
        Node::cleanup();
    }
    // Keeps the opacity that the visit worked out for this node, one entry per draw.
    void draw(Canvas&, const RenderState& state) override {
        log.push_back(name);
        opacities.push_back(state.opacity);
    }
    void tick(float) { ++ticks; }

    std::string name;
    std::vector<std::string>& log;
    std::vector<float> opacities;
    int ticks = 0;

private:
    Probe(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
};

class NodeTest : public test::CleanDirector {
protected:
    std::vector<std::string> log;
    Probe* probe(const std::string& name) { return Probe::create(name, log); }
};

// Rotation and scaling leave small float errors, so points are compared within 0.001 on each axis.
bool near(Point a, Point b) {
    return std::fabs(a.x - b.x) < 1e-3 && std::fabs(a.y - b.y) < 1e-3;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    RefPtr<Node> parent = Node::create();
    Probe* a = probe("a");
    Probe* b = probe("b");
    Probe* c = probe("c");
    Probe* d = probe("d");
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // b has z -1 and d has 0; a and c share z 1 and stay in the order they were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    // Reordering puts the child behind the others of its new z.
    parent->reorderChild(a, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    // Setting z on the child itself must also move it in its parent's list: d goes from 0 to 5 and
    // so to the end.
    d->setZOrder(5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a, d}));
    EXPECT_EQ(d->getZOrder(), 5);

    Canvas canvas(4, 4);
    // The parent is a plain node and logs nothing, so the log holds just the children in drawing
    // order.
    parent->visit(canvas, RenderState::root());
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST_F(NodeTest, TagsFindChildrenAndDescendants) {
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child, 0, 10);
    child->addChild(grandchild, 0, 20);
    EXPECT_EQ(root->getChildByTag(10), child);
    // getChildByTag looks at direct children only; the grandchild is found by the descendant
    // search.
    EXPECT_EQ(root->getChildByTag(20), nullptr);
    EXPECT_EQ(root->findDescendantByTag(20), grandchild);
    root->removeChildByTag(10);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The pool still holds child, so it can be read after its parent has let go of it.
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    // Adding a node to itself is refused as well, which leaves a with its single child.
    a->addChild(a.get());
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);

    // Nor may a node go under one of its own descendants.
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    // The chain is a, child, grandchild, so accepting this would close a loop.
    grandchild->addChild(a.get());
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
    // A world transform takes in every ancestor, so a loop in the parent links would give it no
    // end.
    EXPECT_EQ(a->nodeToWorldTransform().tx, 0);
}

TEST_F(NodeTest, UserObjectIsRetainedWhileSet) {
    RefPtr<Node> node = Node::create();
    RefPtr<Node> object = Node::create();
    // Drops the pool's references, leaving one on object from the RefPtr. The counts below then
    // show exactly what the node adds and gives back: 1, 2, 1.
    AutoreleasePool::main().drain();
    node->setUserObject(object.get());
    EXPECT_EQ(object->referenceCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(object->referenceCount(), 1u);
    int data = 3;
    node->setUserData(&data);
    EXPECT_EQ(node->getUserData(), &data);
}

// One row of the transform table. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct TransformCase {
    std::string name;
    Point position;
    Point anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    // Where the content's bottom-left and top-right corners land in the parent.
    Point bottomLeft, topRight;
    Rect box;
};

class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, MapsContentIntoTheParent) {
    const TransformCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    // In the scaled case the anchor lies at (20, 10) in the content, which scales to (40, 5).
    // Taking that from the position (100, 100) puts the bottom left at (60, 95).
    AffineTransform t = node->nodeToParentTransform();
    EXPECT_TRUE(near(t.apply({0, 0}), c.bottomLeft)) << t.apply({0, 0}).x << "," << t.apply({0, 0}).y;
    EXPECT_TRUE(near(t.apply({c.size.width, c.size.height}), c.topRight));
    // The box is upright even for a turned node, so its origin need not be where the content's
    // bottom-left corner lands.
    Rect box = node->boundingBox();
    EXPECT_TRUE(near(box.origin, c.box.origin) &&
                near({box.size.width, box.size.height}, {c.box.size.width, c.box.size.height}))
        << box.origin.x << "," << box.origin.y << " " << box.size.width << "x" << box.size.height;
}

// Turning 90 degrees sends (10, 10) to (10, -10), so that box starts at y -10 although the node
// sits at the origin. In the last case the centre (20, 10) stays put while the distances from it
// double: the left edge goes from 0 to 20 - 40 = -20 and the right edge from 40 to 20 + 40 = 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"centredAnchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      {40, 20},
                      1,
                      1,
                      0,
                      false,
                      {80, 90},
                      {120, 110},
                      {80, 90, 40, 20}},
        TransformCase{"scaled",
                      {100, 100},
                      {0.5f, 0.5f},
                      {40, 20},
                      2,
                      0.5f,
                      0,
                      false,
                      {60, 95},
                      {140, 105},
                      {60, 95, 80, 10}},
        // Clockwise: the top-right corner of a box anchored at its bottom left swings to the right
        // and down.
        TransformCase{"rotatedClockwise",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      1,
                      1,
                      90,
                      false,
                      {0, 0},
                      {10, -10},
                      {0, -10, 10, 10}},
        TransformCase{
            "ignoreAnchor", {5, 5}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, true, {5, 5}, {45, 25}, {5, 5, 40, 20}},
        // Layers scale about their centre though they are placed by their corner.
        TransformCase{"ignoreAnchorScaled",
                      {0, 0},
                      {0.5f, 0.5f},
                      {40, 20},
                      2,
                      2,
                      0,
                      true,
                      {-20, -10},
                      {60, 30},
                      {-20, -10, 80, 40}}),
    [](const auto& info) { return info.param.name; });

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpace) {
    RefPtr<Node> root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 200);
    parent->setScale(2);
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);
    Point world = child->convertToWorldSpace({10, 10});
    // Child's top-right corner: 5 right and 5 up of its centre, turned clockwise to 5 right and 5
    // down, then doubled by the parent.
    EXPECT_TRUE(near(world, {100 + 2 * (10 + 5), 200 + 2 * (0 - 5)})) << world.x << "," << world.y;
    EXPECT_TRUE(near(child->convertToNodeSpace(world), {10, 10}));
    // The AR variants measure from the anchor, here the centre (5, 5), so the corner (10, 10)
    // reads as (5, 5).
    EXPECT_TRUE(near(child->convertToNodeSpaceAR(world), {5, 5}));
    // The anchor itself sits at the child's position (10, 0), which the parent doubles and shifts
    // to (120, 200). The child's rotation has no effect on it.
    EXPECT_TRUE(near(child->convertToWorldSpaceAR({0, 0}), {120, 200}));
}

TEST_F(NodeTest, LifecycleFollowsTheRunningScene) {
    Scene* scene = Scene::create();
    Probe* parent = probe("parent");
    Probe* child = probe("child");
    // Keeps the child readable after its parent has been removed and possibly destroyed.
    RefPtr<Probe> keepChild(child);
    parent->addChild(child);
    scene->addChild(parent);
    director().runWithScene(scene);
    run(1);
    // Every node in the tree has entered before the first one is told that the transition is over.
    EXPECT_EQ(log,
              (std::vector<std::string>{"child.enter", "parent.enter", "child.entered", "parent.entered"}));
    EXPECT_TRUE(child->isRunning());

    // Added to a running node: enters at once.
    log.clear();
    Probe* late = probe("late");
    parent->addChild(late);
    EXPECT_EQ(log, (std::vector<std::string>{"late.enter", "late.entered"}));

    log.clear();
    parent->removeFromParentAndCleanup(true);
    // Exit runs through the whole subtree before cleanup starts, so no node is cleaned up while
    // another is still running.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.exit", "child.exit", "late.exit", "parent.cleanup",
                                             "child.cleanup", "late.cleanup"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsTimersAndActions) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    run(1);
    Probe* kept = probe("kept");
    Probe* dropped = probe("dropped");
    Probe* droppedChild = probe("droppedChild");
    // Both nodes are examined after leaving the scene, which drops its references. droppedChild
    // needs no pointer of its own, since dropped still holds it.
    RefPtr<Probe> keepKept(kept);
    RefPtr<Probe> keepDropped(dropped);
    scene->addChild(kept);
    scene->addChild(dropped);
    dropped->addChild(droppedChild);
    for (Probe* p : {kept, dropped, droppedChild}) {
        p->schedule(schedule_selector(Probe::tick), 0.1f);
        p->runAction(MoveBy::create(1, {10, 0}));
    }
    run(6);
    dropped->removeFromParentAndCleanup(true);
    kept->removeFromParentAndCleanup(false);
    EXPECT_FALSE(dropped->isScheduled(schedule_selector(Probe::tick)));
    EXPECT_EQ(dropped->numberOfRunningActions(), 0u);
    // Cleanup goes down the tree: the child loses its action although only its parent was removed.
    EXPECT_EQ(droppedChild->numberOfRunningActions(), 0u);
    // Without cleanup the node keeps them, paused until it is back.
    EXPECT_TRUE(kept->isScheduled(schedule_selector(Probe::tick)));
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    // Counted after the removal, so an equal count later proves that no tick came while the node
    // was out of the scene.
    int ticks = kept->ticks;
    run(12);
    EXPECT_EQ(kept->ticks, ticks);
    // Coming back resumes the kept timer with no new call to schedule.
    scene->addChild(kept);
    run(12);
    EXPECT_GT(kept->ticks, ticks);
}

TEST_F(NodeTest, CallbacksScheduledBeforeEnteringWaitForIt) {
    RefPtr<Probe> node = probe("n");
    // Without an interval the callback is due on each step, so the tick count equals the number of
    // steps the node was running.
    node->schedule(schedule_selector(Probe::tick));
    run(3);
    EXPECT_EQ(node->ticks, 0);
    Scene* scene = Scene::create();
    scene->addChild(node.get());
    director().runWithScene(scene);
    run(1); // enters at the end of this step
    run(2);
    // The step in which the scene enters gives no tick, because entry comes after the timers have
    // run; only the two later steps count.
    EXPECT_EQ(node->ticks, 2);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoCallbacksBehind) {
    {
        RefPtr<Probe> node = probe("n");
        node->schedule(schedule_selector(Probe::tick), 1);
        node->scheduleUpdate();
        node->runAction(MoveBy::create(1, {1, 1}));
        // Takes away the pool's hold on the node, so the RefPtr is the last reference and the node
        // dies at the closing brace. Otherwise its entries would still be there for the checks
        // below.
        AutoreleasePool::main().drain();
    }
    EXPECT_EQ(director().getScheduler()->size(), 0u);
    EXPECT_EQ(director().getActionManager()->size(), 0u);
}

// A child's exit callback takes a sibling out of the list that is being emptied.
TEST_F(NodeTest, ExitCallbackMayRemoveSiblings) {
    RefPtr<Scene> scene = Scene::create();
    director().runWithScene(scene.get());
    run(1);
    struct Remover : Node {
        Node* victim = nullptr;
        void onExit() override {
            Node::onExit();
            if (victim) {
                victim->removeFromParent();
            }
        }
    };
    auto* remover = new Remover();
    remover->autorelease();
    Node* victim = Node::create();
    remover->victim = victim;
    scene->addChild(remover);
    scene->addChild(victim);
    // remover exits first and removes victim while this call is still working through the
    // children, so the removal must cope with the list changing under it. The pool keeps victim
    // alive meanwhile.
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, OpacityCascadesUnlessANodeOptsOut) {
    RefPtr<Node> root = Node::create();
    Probe* fading = probe("fading");
    Probe* inside = probe("inside");
    Probe* optOut = probe("optOut");
    Probe* underOptOut = probe("underOptOut");
    root->addChild(fading);
    fading->addChild(inside);
    fading->addChild(optOut);
    optOut->addChild(underOptOut);
    fading->setOpacity(128);
    inside->setOpacity(128);
    optOut->setOpacity(51);
    // Opting out changes only what the children receive. The node itself is still drawn with the
    // inherited opacity times its own.
    optOut->setCascadeOpacityEnabled(false);
    Canvas canvas(4, 4);
    root->visit(canvas, RenderState::root());
    // Opacity is a byte, scaled to 0..1 for drawing: 128 / 255 is about 0.502.
    EXPECT_NEAR(fading->opacities.at(0), 128 / 255.0f, 1e-6);
    EXPECT_NEAR(inside->opacities.at(0), (128 / 255.0f) * (128 / 255.0f), 1e-6);
    // 51 / 255 is 0.2, so the product is about 0.1.
    EXPECT_NEAR(optOut->opacities.at(0), (128 / 255.0f) * 0.2f, 1e-6);
    // Passes on what it received, not its own.
    EXPECT_NEAR(underOptOut->opacities.at(0), 128 / 255.0f, 1e-6);
}

TEST_F(NodeTest, InvisibleNodesAreSkippedWithTheirChildren) {
    RefPtr<Node> root = Node::create();
    Probe* hidden = probe("hidden");
    Probe* below = probe("below");
    Probe* shown = probe("shown");
    root->addChild(hidden);
    hidden->addChild(below);
    root->addChild(shown);
    hidden->setVisible(false);
    Canvas canvas(4, 4);
    root->visit(canvas, RenderState::root());
    // Neither hidden nor below is drawn, though below's own flag is still set.
    EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
}

TEST_F(NodeTest, ShownOnlyWhenItAndEveryAncestorAreVisible) {
    RefPtr<Node> root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    EXPECT_TRUE(leaf->isShown());
    root->setVisible(false);
    EXPECT_FALSE(leaf->isShown());
    EXPECT_FALSE(middle->isShown());
    // The children's own flags were never changed, so showing the root again is enough to show
    // them; the next line then hides leaf alone.
    root->setVisible(true);
    leaf->setVisible(false);
    EXPECT_FALSE(leaf->isShown());
    // Hiding a node says nothing about its parent.
    EXPECT_TRUE(middle->isShown());
}

} // namespace
} // namespace pk
