#pragma once

#include "engine/scene/Layer.h"

namespace pk {

class ScrollViewDelegate;

enum class ScrollViewDirection { Horizontal, Vertical, Both };

// A window of viewSize onto a larger container node, moved by dragging. The container's position
// is the content offset: (0, 0) shows its bottom-left corner at the view's bottom-left corner;
// minContainerOffset() shows its top-right corner at the view's top-right corner.
//
// Touches: the view claims a touch that begins inside it without swallowing, so menus inside the
// content (served after it, at a higher priority number) still see the touch begin and select
// their item. Once the finger has moved kDragThreshold points the view scrolls with it and tells
// its delegate, which can cancel the pressed item. Lifted, the content glides to a stop and comes
// back within bounds (content smaller than the view rests at its top-left).
//
// Drawing is clipped to the view rectangle; menus inside do not take touches that fall outside
// it. Children added to the view go into the container.
class ScrollView : public Layer {
public:
    // The menus' default too: registered when it enters, before the menus inside it, it is served
    // first among equals.
    static constexpr int kDefaultTouchPriority = -128;
    static constexpr float kDragThreshold = 8;
    // Seconds of setContentOffset(offset, true) and of coming back within bounds.
    static constexpr float kAnimationSeconds = 0.15f;

    static ScrollView* create();
    // A new container (a plain node) is made when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // Replaces the container; it is placed at the origin with its anchor ignored.
    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }
    // The size of the scrolled content (the container's), not of the view.
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;

    void setDirection(ScrollViewDirection direction) { m_direction = direction; }
    ScrollViewDirection getDirection() const { return m_direction; }
    // Whether dragging may pull the content past its bounds (it springs back when released).
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // Sets the offset as given (clamped when not bounceable), or glides there when animated.
    void setContentOffset(const Point& offset, bool animated = false);
    void setContentOffsetInDuration(const Point& offset, float seconds);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    // Stops a glide or animation where it is.
    void stopScrolling();

    bool isDragging() const { return m_dragging; }
    // Whether the current (or last) touch scrolled the view.
    bool isTouchMoved() const { return m_touchMoved; }
    // The view rectangle in world space contains the point.
    bool isWorldPointInView(const Point& world) const;
    // False when a clipping scroll view above `node` hides the point.
    static bool isWorldPointVisibleFor(const Node* node, const Point& world);

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    // Removal mirrors addChild: it takes children out of the container, and the container itself
    // (replaced only through setContainer) stays.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    ScrollView() = default;
    // Called after every offset change, before the delegate.
    virtual void offsetDidChange() {}

private:
    friend class ScrollClip;

    Point restricted(const Point& delta) const;
    Point clamped(const Point& offset) const;
    void applyOffset(const Point& offset);
    void decelerate(float dt);
    void animate(float dt);
    void relocate();

    Size m_viewSize;
    Node* m_container = nullptr;
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    bool m_bounceable = true;
    bool m_clipping = true;
    bool m_clipPushed = false;
    ScrollViewDelegate* m_delegate = nullptr;

    bool m_touchDown = false;
    bool m_dragging = false;
    bool m_touchMoved = false;
    Point m_touchStart;
    Point m_offsetAtStart;
    Point m_lastTouch;
    Point m_velocity; // points per 1/60 s

    Point m_animationFrom;
    Point m_animationTo;
    float m_animationSeconds = 0;
    float m_animationElapsed = 0;
};

} // namespace pk
