/*
 * Keeps a tree of retained children sorted by z and walks it for lifecycle, cleanup and drawing.
 * Adding a child to a running node makes it enter at once; removal runs exit, then optional
 * cleanup, then the unlinking. Scheduling and actions are forwarded to the director's scheduler
 * and action manager with this node as the target, and start paused unless the node is running.
 * Lifecycle walks use a retained snapshot and check m_parent again, because a callback may have
 * moved a child meanwhile.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pk {

namespace {

Scheduler& scheduler() {
    return *Director::sharedDirector()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::sharedDirector()->getActionManager();
}

// The children as they stand, kept alive, so callbacks may change the tree while we walk it.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

Node::~Node() {
    for (Node* child : m_children) {
        // A child retained elsewhere outlives this node, so its back pointer is cleared before the
        // reference is dropped. No exit or cleanup callback runs here.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject) {
        m_userObject->release();
    }
    // A node can die without cleanup, so its registrations are dropped here too. The director's
    // scheduler and action manager must therefore still exist when a node is destroyed.
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
}

void Node::addChild(Node* child) {
    // The shorter overloads keep the child's present z and tag and go through virtual calls to the
    // three-argument form, so overriding that one catches them all. Null is passed along and
    // ignored there.
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : kNodeTagInvalid);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is ignored without a message; remove it from the old
    // parent first.
    if (!child || child->m_parent) {
        return;
    }
    // A node under itself would make a loop that every walk of the tree follows for ever.
    for (const Node* up = this; up; up = up->m_parent) {
        if (up == child) {
            Log::warning("Node: refusing to add a node under itself");
            return;
        }
    }
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, zOrder);
    // Runs only after the child is linked and sorted, so its callbacks can already use getParent
    // and its siblings.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    // upper_bound finds the first child with a greater z: adding z 0 to children with z 0, 0, 1
    // inserts at index 2, after its equals. visit relies on this order.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                               [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child with the same tag.
Node* Node::findDescendantByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
        if (Node* found = child->findDescendantByTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit callbacks even if they drop other references.
    RefPtr<Node> keep(child);
    if (child->m_running) {
        child->onExit();
    }
    // Without cleanup the child keeps its actions and callbacks, paused by onExit, and takes them
    // up again when it next enters.
    if (cleanup) {
        child->cleanup();
    }
    // The exit callbacks may have moved it already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end() && child->m_parent == this) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // removeChild skips a child that an earlier callback already took away. Children added by
    // callbacks during the walk are not in the snapshot and stay.
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        removeChild(child.get(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) {
        // The parent may hold the last reference, so this node may be gone when the call returns;
        // touch no member after it.
        m_parent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) {
        return;
    }
    // The reference taken in addChild moves with the child, so there is no retain or release. Even
    // with an unchanged z the child goes behind its equals: A, B at z 0 become B, A when A is
    // reordered to 0.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    m_children.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (m_parent) {
        m_parent->reorderChild(this, zOrder);
    } else {
        // Without a parent the value is only stored; addChild(child) uses it later.
        m_zOrder = zOrder;
    }
}

void Node::setUserObject(Ref* object) {
    // Retaining the new object before releasing the old one keeps it alive when both are the same.
    if (object) {
        object->retain();
    }
    if (m_userObject) {
        m_userObject->release();
    }
    m_userObject = object;
}

Point Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

AffineTransform Node::nodeToParentTransform() const {
    Point anchor = getAnchorPointInPoints();
    float x = m_position.x;
    float y = m_position.y;
    // Moving the origin by the unscaled anchor cancels the shift below at scale 1 and rotation 0,
    // which leaves the bottom-left corner at the position.
    if (m_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    float radians = m_rotation * std::numbers::pi_v<float> / 180.0f;
    float c = 1, s = 0;
    if (m_rotation != 0) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // Clockwise rotation in a y-up space: (x, y) -> (x c + y s, -x s + y c).
    AffineTransform t{c * m_scaleX, -s * m_scaleX, s * m_scaleY, c * m_scaleY, x, y};
    // Shifts the origin so that the anchor lands on the position. Size 100x50, anchor (0.5, 0.5),
    // position (10, 20) and scale 2 give tx = 10 - 2*50 = -90 and ty = 20 - 2*25 = -30; the centre
    // (50, 25) then maps back to (10, 20).
    if (anchor.x != 0 || anchor.y != 0) {
        t.tx -= t.a * anchor.x + t.c * anchor.y;
        t.ty -= t.b * anchor.x + t.d * anchor.y;
    }
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Each ancestor goes on the left, so the node's own transform applies first and the root's
        // last.
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // The anchor is subtracted after the conversion because it is measured in node space: with the
    // anchor at (50, 25), node point (60, 30) becomes (10, 5). convertToWorldSpaceAR adds it back
    // before converting.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point{};
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point{};
}

void Node::onEnter() {
    // Set before the walk, so a child added by another child's onEnter enters through addChild;
    // the snapshot would miss it. The m_running test below keeps a child that was removed and
    // added again from entering twice.
    m_running = true;
    resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their callbacks does not enter
    // a node that is leaving.
    m_running = false;
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this) {
            child->cleanup();
        }
    }
}

Action* Node::runAction(Action* action) {
    if (action) {
        // On a node that is not running the action is added paused, and onEnter resumes it. A null
        // action is just returned.
        actionManager().addAction(action, this, !m_running);
    }
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(this, priority, !m_running);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SelSchedule selector, float interval) {
    scheduler().schedule(selector, this, interval, kRepeatForever, 0, !m_running);
}

void Node::schedule(SelSchedule selector, float interval, unsigned repeat, float delay) {
    scheduler().schedule(selector, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SelSchedule selector, float delay) {
    // With repeat 0, the first call, after the delay, is the only one.
    scheduler().schedule(selector, this, 0, 0, delay, !m_running);
}

void Node::unschedule(SelSchedule selector) {
    scheduler().unschedule(selector, this);
}

bool Node::isShown() const {
    // Only the visible flags count: a node outside the running scene can still be shown by this
    // test.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Node::isScheduled(SelSchedule selector) const {
    return scheduler().isScheduled(selector, this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    scheduler().schedule(std::move(callback), this, key, 0, 0, delay, !m_running);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    // A pause made by hand lasts only until the next onEnter, which resumes both managers.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

RenderState Node::renderStateFor(const RenderState& parentState) const {
    RenderState state;
    state.transform = parentState.transform.concat(nodeToParentTransform());
    // Opacity 128 under a parent passing 0.5 gives about 0.25. Colour channels multiply as
    // integers and round down: 200 under 128 gives 25600/255 = 100, while 255 leaves the other
    // value unchanged.
    state.opacity = parentState.opacity * (m_opacity / 255.0f);
    state.color = {static_cast<unsigned char>(m_color.r * parentState.color.r / 255),
                   static_cast<unsigned char>(m_color.g * parentState.color.g / 255),
                   static_cast<unsigned char>(m_color.b * parentState.color.b / 255)};
    return state;
}

void Node::visit(Canvas& canvas, const RenderState& parentState) {
    if (!m_visible) {
        return;
    }
    RenderState state = renderStateFor(parentState);
    // The node draws with state and its children receive passed. With cascading off they get what
    // came in from above, so a fade on a cascading ancestor still reaches them.
    RenderState passed = state;
    if (!m_cascadeOpacity) {
        passed.opacity = parentState.opacity;
    }
    if (!m_cascadeColor) {
        passed.color = parentState.color;
    }
    // Children are in drawing order already; index loop in case a draw changes the tree.
    std::size_t i = 0;
    // Stops at the first child with z 0 or more, which works only because the list is sorted. The
    // second loop carries on from the same index.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit(canvas, passed);
    }
    draw(canvas, state);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(canvas, passed);
    }
}

void Node::draw(Canvas&, const RenderState&) {}

} // namespace pk
