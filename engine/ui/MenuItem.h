#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace pk {

// A member of a Ref subclass taking the sender: the menu items' callback form.
using SelMenuHandler = void (Ref::*)(Ref*);

} // namespace pk

#ifndef menu_selector
#define menu_selector(SELECTOR) static_cast<pk::SelMenuHandler>(&SELECTOR)
#endif

namespace pk {

// Something a Menu can press. The menu calls selected() when a touch begins on the item or comes
// back onto it, unselected() when the touch leaves it or ends, and activate() when the touch is
// lifted on it. The callback (a target and member, or a function) hears activate() with the item
// as sender. The target is not retained: it is normally the screen that owns the menu.
class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(Ref* target, SelMenuHandler selector);
    static MenuItem* create(std::function<void(Ref*)> callback);
    bool init() override;
    bool initWithTarget(Ref* target, SelMenuHandler selector);
    bool initWithCallback(std::function<void(Ref*)> callback);

    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return m_enabled; }
    // The item's box in its parent's (the menu's) space.
    virtual Rect rect() const { return boundingBox(); }
    // Whether a point in world space falls on the item, however it is placed, scaled or turned.
    bool containsWorldPoint(const Point& world) const;

    void setTarget(Ref* target, SelMenuHandler selector);
    void setCallback(std::function<void(Ref*)> callback);

protected:
    MenuItem() = default;

private:
    bool m_selected = false;
    bool m_enabled = true;
    Ref* m_target = nullptr;
    SelMenuHandler m_selector = nullptr;
    std::function<void(Ref*)> m_callback;
};

} // namespace pk
