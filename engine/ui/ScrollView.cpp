/*
 * Scrolls by moving a container node behind a fixed window; the container's position is the offset
 * itself. Drags, glides, animations and direct calls all end in applyOffset, which places the
 * container, runs the subclass hook and then tells the delegate. A drag lifted at speed schedules
 * decelerate, while a slower lift goes to relocate, which animates back within bounds if needed.
 * Glide and animation run under separate schedule keys, and stopScrolling removes both before a
 * new touch or offset takes over.
 */
#include "engine/ui/ScrollView.h"

#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ScrollViewDelegate.h"

#include <climits>
#include <cmath>

namespace pk {

namespace {
const char* const kDecelerateKey = "pk.ScrollView.decelerate";
const char* const kAnimateKey = "pk.ScrollView.animate";
// Glide: the speed kept per 1/60 s, and the speed (points per 1/60 s) below which it stops.
constexpr float kDeceleration = 0.95f;
constexpr float kStopSpeed = 0.5f;
} // namespace

// Opens (z lowest) and closes (z highest) the view's clip around everything drawn inside it.
class ScrollClip : public Node {
public:
    static ScrollClip* create(ScrollView* owner, bool opens) {
        auto* clip = new ScrollClip(owner, opens);
        clip->init();
        clip->autorelease();
        return clip;
    }
    void draw(Canvas& canvas, const RenderState& state) override {
        if (m_opens) {
            // Latched here so the closing node pops exactly when this one pushed, even if
            // m_clipping changes while the content is drawn.
            m_owner->m_clipPushed = m_owner->m_clipping;
            if (m_owner->m_clipPushed) {
                canvas.pushClip(state.transform, Rect({0, 0}, m_owner->m_viewSize));
            }
        } else if (m_owner->m_clipPushed) {
            canvas.popClip();
            m_owner->m_clipPushed = false;
        }
    }

private:
    ScrollClip(ScrollView* owner, bool opens) : m_owner(owner), m_opens(opens) {}
    ScrollView* m_owner;
    bool m_opens;
};

ScrollView* ScrollView::create() {
    return create({200, 200});
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    return initWithViewSize({200, 200});
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    Node::addChild(ScrollClip::create(this, true), INT_MIN, kNodeTagInvalid);
    Node::addChild(ScrollClip::create(this, false), INT_MAX, kNodeTagInvalid);
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Node's version, because the override in this class would resize the container instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container) {
        return;
    }
    if (m_container) {
        // Node's version, because the override ignores requests to remove the container.
        Node::removeChild(m_container, true);
    }
    m_container = container;
    // Anchor and position are reset so that the container's position reads directly as the offset,
    // starting at (0, 0).
    container->ignoreAnchorPointForPosition(true);
    container->setAnchorPoint({0, 0});
    container->setPosition(0, 0);
    Node::addChild(container, 0, container->getTag());
}

void ScrollView::setContentSize(const Size& size) {
    if (m_container) {
        m_container->setContentSize(size);
    } else {
        Node::setContentSize(size); // while the layer sets itself up
    }
}

Size ScrollView::getContainerSize() const {
    return m_container ? m_container->getContentSize() : Size{};
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (m_container && child != m_container) {
        m_container->addChild(child, zOrder, tag);
    } else {
        Node::addChild(child, zOrder, tag);
    }
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container and the clip nodes are the view's own structure, so requests to remove them
    // are ignored.
    if (!child || child == m_container || dynamic_cast<ScrollClip*>(child)) {
        return;
    }
    if (m_container && child->getParent() == m_container) {
        m_container->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    if (m_container) {
        m_container->removeAllChildrenWithCleanup(cleanup);
    }
}

Point ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Point{};
}

Point ScrollView::minContainerOffset() const {
    Size content = getContainerSize();
    float scaleX = m_container ? m_container->getScaleX() : 1;
    float scaleY = m_container ? m_container->getScaleY() : 1;
    return {m_viewSize.width - content.width * scaleX, m_viewSize.height - content.height * scaleY};
}

Point ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Point ScrollView::restricted(const Point& delta) const {
    switch (m_direction) {
    case ScrollViewDirection::Horizontal:
        return {delta.x, 0};
    case ScrollViewDirection::Vertical:
        return {0, delta.y};
    case ScrollViewDirection::Both:
        break;
    }
    return delta;
}

// Content larger than the view stays between the minimum and 0: a view 200 wide over content 500
// wide allows x from -300 to 0. For smaller content the minimum is positive and the axes differ: x
// is held at 0, y at the minimum, so content 100 high in a view 200 high rests at y 100.
Point ScrollView::clamped(const Point& offset) const {
    Point min = minContainerOffset();
    Point result = offset;
    // Only the scrolling axes: a fixed axis keeps whatever offset it was given.
    if (m_direction != ScrollViewDirection::Vertical) {
        result.x = std::clamp(offset.x, std::min(min.x, 0.0f), 0.0f);
    }
    if (m_direction != ScrollViewDirection::Horizontal) {
        result.y = std::clamp(offset.y, min.y, std::max(min.y, 0.0f));
    }
    return result;
}

void ScrollView::applyOffset(const Point& offset) {
    if (!m_container) {
        return;
    }
    m_container->setPosition(offset);
    // The hook runs first, so a table has updated its cells when the delegate is told. An
    // unchanged offset is not filtered out: TableView::reloadData relies on the hook running even
    // then.
    offsetDidChange();
    if (m_delegate) {
        m_delegate->scrollViewDidScroll(this);
    }
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationSeconds);
        return;
    }
    stopScrolling();
    applyOffset(m_bounceable ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    stopScrolling();
    // Zero or less jumps at once, which also keeps animate from dividing by zero.
    if (seconds <= 0) {
        applyOffset(offset);
        return;
    }
    m_animationFrom = getContentOffset();
    m_animationTo = offset;
    m_animationSeconds = seconds;
    m_animationElapsed = 0;
    schedule([this](float dt) { animate(dt); }, kAnimateKey);
}

void ScrollView::animate(float dt) {
    m_animationElapsed += dt;
    float t = std::min(1.0f, m_animationElapsed / m_animationSeconds);
    // Fast at first, then slowing: halfway in time (t 0.5) gives 1 - 0.25 = 0.75 of the way.
    float eased = 1 - (1 - t) * (1 - t);
    if (t >= 1) {
        // Removed before applyOffset, so an animation started by the hook or the delegate during
        // that call is not cancelled.
        unschedule(kAnimateKey);
    }
    applyOffset(m_animationFrom + (m_animationTo - m_animationFrom) * eased);
}

void ScrollView::stopScrolling() {
    unschedule(kDecelerateKey);
    unschedule(kAnimateKey);
}

// Step and slowdown both scale with elapsed time, so a glide feels alike at different frame rates.
// With dt 1/30, frames is 2: a velocity of 10 moves the content 20 points and drops to 10 * 0.95 *
// 0.95 = 9.025.
void ScrollView::decelerate(float dt) {
    float frames = dt * 60;
    Point next = getContentOffset() + m_velocity * frames;
    Point inside = clamped(next);
    m_velocity = m_velocity * std::pow(kDeceleration, frames);
    if (!(inside == next)) {
        // Past an edge: stop gliding and spring back.
        unschedule(kDecelerateKey);
        // A bounceable view shows the overshoot for this step and relocate animates it back;
        // otherwise the offset is already within bounds and relocate finds nothing to do.
        applyOffset(m_bounceable ? next : inside);
        relocate();
        return;
    }
    applyOffset(next);
    if (m_velocity.length() < kStopSpeed) {
        unschedule(kDecelerateKey);
    }
}

void ScrollView::relocate() {
    Point current = getContentOffset();
    Point target = clamped(current);
    if (!(target == current)) {
        setContentOffsetInDuration(target, kAnimationSeconds);
    }
}

bool ScrollView::isWorldPointInView(const Point& world) const {
    Point local = convertToNodeSpace(world);
    return local.x >= 0 && local.y >= 0 && local.x <= m_viewSize.width && local.y <= m_viewSize.height;
}

bool ScrollView::isWorldPointVisibleFor(const Node* node, const Point& world) {
    for (const Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(p);
        if (view && view->m_clipping && !view->isWorldPointInView(world)) {
            return false;
        }
    }
    return true;
}

bool ScrollView::touchBegan(Touch* touch) {
    Point world = touch->getLocation();
    // One touch at a time: a second finger is refused while the first is down.
    if (m_touchDown || !isShown() || !isWorldPointInView(world) || !isWorldPointVisibleFor(this, world)) {
        return false;
    }
    stopScrolling();
    m_touchDown = true;
    m_dragging = false;
    m_touchMoved = false;
    m_touchStart = convertToNodeSpace(world);
    m_lastTouch = m_touchStart;
    m_offsetAtStart = getContentOffset();
    m_velocity = {};
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!m_touchDown) {
        return;
    }
    Point now = convertToNodeSpace(touch->getLocation());
    Point total = restricted(now - m_touchStart);
    if (!m_dragging) {
        // Only travel along the scrolling axes counts, so a sideways slide in a vertical view does
        // not start a drag. Until then just the last point is kept: moving up 5 points, then to 9,
        // starts the drag with velocity 4 and an offset change of 9.
        if (total.length() < kDragThreshold) {
            m_lastTouch = now;
            return;
        }
        m_dragging = true;
        m_touchMoved = true;
    }
    m_velocity = restricted(now - m_lastTouch);
    m_lastTouch = now;
    // Measured from the start of the touch, not added up move by move, so clamping loses nothing:
    // a finger 30 points past the edge must come back 30 before the content moves.
    Point target = m_offsetAtStart + total;
    if (!m_bounceable) {
        target = clamped(target);
    }
    if (!(target == getContentOffset())) {
        applyOffset(target);
    }
}

void ScrollView::touchEnded(Touch*) {
    if (!m_touchDown) {
        return;
    }
    bool wasDragging = m_dragging;
    m_touchDown = false;
    m_dragging = false;
    if (wasDragging && m_velocity.length() >= kStopSpeed) {
        schedule([this](float dt) { decelerate(dt); }, kDecelerateKey);
    } else {
        relocate();
    }
}

void ScrollView::touchCancelled(Touch*) {
    if (!m_touchDown) {
        return;
    }
    m_touchDown = false;
    m_dragging = false;
    relocate();
}

void ScrollView::onExit() {
    // A touch cut off by leaving the scene would otherwise leave m_touchDown set, and touchBegan
    // would refuse later touches.
    m_touchDown = false;
    m_dragging = false;
    stopScrolling();
    Layer::onExit();
}

} // namespace pk
