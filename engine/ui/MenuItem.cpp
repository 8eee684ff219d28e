/*
 * Holds the pressed and enabled state of a menu item and the action it runs. The action is either
 * a target with a member or a function; activate tries the pair first, so the setters clear the
 * other form to keep the latest choice in force.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace pk {

MenuItem* MenuItem::create() {
    return create(std::function<void(Ref*)>());
}

MenuItem* MenuItem::create(Ref* target, SelMenuHandler selector) {
    auto* item = new MenuItem();
    item->initWithTarget(target, selector);
    item->autorelease();
    return item;
}

MenuItem* MenuItem::create(std::function<void(Ref*)> callback) {
    auto* item = new MenuItem();
    item->initWithCallback(std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItem::init() {
    return initWithCallback({});
}

bool MenuItem::initWithTarget(Ref* target, SelMenuHandler selector) {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    setTarget(target, selector);
    m_enabled = true;
    m_selected = false;
    return true;
}

// The base setup clears the target pair, which would otherwise win over the function in activate.
bool MenuItem::initWithCallback(std::function<void(Ref*)> callback) {
    initWithTarget(nullptr, nullptr);
    m_callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled) {
        return;
    }
    // The callback may remove the item (or the whole screen); keep it alive until we return.
    RefPtr<MenuItem> keep(this);
    if (m_target && m_selector) {
        (m_target->*m_selector)(this);
    } else if (m_callback) {
        // A copy: the callback may replace itself (a toggle button swapping its action).
        auto callback = m_callback;
        callback(this);
    }
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// The point is taken into the item's own space, so the test is a plain box check with the edges
// included.
bool MenuItem::containsWorldPoint(const Point& world) const {
    Point local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Only a complete pair replaces the function. Passing null for either part leaves a stored
// function in place, and activate falls back to it.
void MenuItem::setTarget(Ref* target, SelMenuHandler selector) {
    m_target = target;
    m_selector = selector;
    if (target && selector) {
        m_callback = nullptr;
    }
}

// An empty function leaves the item with no action, as the pair is dropped too.
void MenuItem::setCallback(std::function<void(Ref*)> callback) {
    m_callback = std::move(callback);
    m_target = nullptr;
    m_selector = nullptr;
}

} // namespace pk
