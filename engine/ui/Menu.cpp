/*
 * Turns one touch at a time into selection and activation of menu items. touchBegan claims a touch
 * that lands on a usable item, touchMoved moves the selection with the finger, and touchEnded or
 * cancelTouch ends the tracking. m_tracking and m_selectedItem carry the state between these
 * calls, and select keeps the calls to selected and unselected paired. The align methods place the
 * items around the menu's origin.
 */
#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace pk {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->initWithItems(items);
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    Layer::init();
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    Size win = Director::sharedDirector()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items) {
        if (item) {
            addChild(item);
        }
    }
    m_enabled = true;
    m_tracking = false;
    return true;
}

std::vector<MenuItem*> Menu::getItems() const {
    std::vector<MenuItem*> items;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            items.push_back(item);
        }
    }
    return items;
}

// The sum starts at -padding because n items have n - 1 gaps. Heights 20, 30 and 10 with padding 5
// give 70, so y starts at 35 and the centres land at 25, -5 and -30. This relies on the centred
// anchor that MenuItem sets up.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    std::vector<MenuItem*> items = getItems();
    float height = -padding;
    for (MenuItem* item : items) {
        height += item->getContentSize().height * item->getScaleY() + padding;
    }
    float y = height / 2;
    for (MenuItem* item : items) {
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

// Widths 40 and 60 with padding 10 give 110, so x starts at -55 and the centres land at -35 and
// 25.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    std::vector<MenuItem*> items = getItems();
    float width = -padding;
    for (MenuItem* item : items) {
        width += item->getContentSize().width * item->getScaleX() + padding;
    }
    float x = -width / 2;
    for (MenuItem* item : items) {
        float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemAtWorldPoint(const Point& world) const {
    // Items scrolled out of a clipping view are not there to be pressed.
    if (!ScrollView::isWorldPointVisibleFor(this, world)) {
        return nullptr;
    }
    const std::vector<Node*>& children = getChildren();
    // Last drawn is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A hidden or disabled item is passed over, so it does not shield an item beneath it.
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) {
            return item;
        }
    }
    return nullptr;
}

// Staying on the same item does nothing, so a moving finger does not repeat selected(). Null just
// drops the selection.
void Menu::select(MenuItem* item) {
    if (item == m_selectedItem.get()) {
        return;
    }
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    m_selectedItem = item;
    if (item) {
        item->selected();
    }
}

bool Menu::touchBegan(Touch* touch) {
    // While one finger is tracked, a second one is refused.
    if (m_tracking || !m_enabled || !isShown()) {
        return false;
    }
    MenuItem* item = itemAtWorldPoint(touch->getLocation());
    if (!item) {
        return false;
    }
    m_tracking = true;
    m_selectedItem = nullptr;
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!m_tracking) {
        return;
    }
    select(itemAtWorldPoint(touch->getLocation()));
}

void Menu::touchEnded(Touch*) {
    if (!m_tracking) {
        return;
    }
    // The state is cleared before the callback runs, so if that removes the menu, cancelTouch in
    // onExit finds nothing left to do. The item is null when the finger is lifted off every item.
    m_tracking = false;
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    if (item) {
        // The activation may take the menu away with its screen.
        RefPtr<Menu> keep(this);
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch*) {
    cancelTouch();
}

void Menu::cancelTouch() {
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    if (RefPtr<MenuItem> item = std::move(m_selectedItem)) {
        item->unselected();
    }
}

// A menu leaving in the middle of a press would otherwise keep its item selected and go on
// tracking.
void Menu::onExit() {
    cancelTouch();
    Layer::onExit();
}

} // namespace pk
