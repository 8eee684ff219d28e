#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/RenderState.h"

#include <functional>
#include <string>
#include <vector>

namespace pk {

class Canvas;
class Action;
class Touch;

// A member of a Ref subclass taking the frame time: the scheduler's callback form.
using SelSchedule = void (Ref::*)(float);

} // namespace pk

#ifndef schedule_selector
#define schedule_selector(SELECTOR) static_cast<pk::SelSchedule>(&SELECTOR)
#endif

namespace pk {

// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = 0xfffffffeu;
inline constexpr int kNodeTagInvalid = -1;

// A member of the scene graph. Parents retain their children; create() returns an autoreleased
// node.
//
// Geometry: the position is in the parent's space and names where the anchor point sits (or,
// with ignoreAnchorPointForPosition, where the bottom-left corner sits). Rotation is in degrees,
// clockwise positive. nodeToParent = T(position) * R(-rotation) * S(scaleX, scaleY) * T(-anchor).
//
// Opacity cascades: a node is drawn with its own opacity times the opacity its parent passes on,
// so fading a layer or a menu fades everything in it. A node passes its own drawn opacity to its
// children unless setCascadeOpacityEnabled(false), in which case it passes on what it received
// (colour layers do that: their opacity is their fill's alpha).
// Colour does not cascade unless setCascadeColorEnabled(true).
//
// Children are kept in drawing order: by z, and in insertion order among equal z (reorderChild
// moves a child behind the others of its new z).
//
// Lifecycle: onEnter when the node becomes part of the running scene (a child added to a running
// node enters at once), onEnterTransitionDidFinish once the scene's transition (if any) is over,
// onExit when it leaves the running scene, cleanup when it is removed for good: cleanup stops its
// actions and scheduled callbacks, and those of its children. Scheduled callbacks and actions of
// a node that is not running are paused until it enters.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    // Depth-first search of the whole subtree (this node excluded).
    Node* findDescendantByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);

    int getZOrder() const { return m_zOrder; }
    // Moves the node within its parent's drawing order (same as parent->reorderChild).
    void setZOrder(int zOrder);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    // Retained while set.
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* object);

    // --- geometry
    virtual void setPosition(const Point& position) { m_position = position; }
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Point{m_position.x, y}); }
    // Normalised: (0, 0) bottom left, (1, 1) top right of the content.
    virtual void setAnchorPoint(const Point& anchor) { m_anchorPoint = anchor; }
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size) { m_contentSize = size; }
    const Size& getContentSize() const { return m_contentSize; }
    void ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    // getScale() is scaleX; meaningful when both are equal.
    void setScale(float scale) { setScaleX(scale), setScaleY(scale); }
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scale) { m_scaleX = scale; }
    virtual void setScaleY(float scale) { m_scaleY = scale; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // The node and every ancestor are visible.
    bool isShown() const;
    // Sprites mirror their picture; plain nodes only keep the flag.
    virtual void setFlipX(bool flip) { m_flipX = flip; }
    bool isFlipX() const { return m_flipX; }

    virtual void setOpacity(unsigned char opacity) { m_opacity = opacity; }
    unsigned char getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point rather than the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and scheduled callbacks here and in every descendant.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- actions (run by the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // --- scheduling (on the director's scheduler)
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every frame (interval 0) or every `interval` seconds.
    void schedule(SelSchedule selector, float interval = 0);
    // First call after `delay` (after `interval` when delay is 0), then `repeat` more calls.
    void schedule(SelSchedule selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SelSchedule selector, float delay);
    void unschedule(SelSchedule selector);
    bool isScheduled(SelSchedule selector) const;
    // The same with a function under a key of this node.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every callback of this node, per-frame update included.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing
    // Skips invisible nodes; draws children with z < 0, then this node, then the others.
    void visit(Canvas& canvas, const RenderState& parentState);
    virtual void draw(Canvas& canvas, const RenderState& state);
    // What this node is drawn with, given what its parent passes on.
    RenderState renderStateFor(const RenderState& parentState) const;

protected:
    Node();

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_zOrder = 0;
    int m_tag = kNodeTagInvalid;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    bool m_ignoreAnchorPointForPosition = false;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_flipX = false;
    unsigned char m_opacity = 255;
    Color3B m_color = Color3B::white();
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = false;

    bool m_running = false;
};

} // namespace pk
