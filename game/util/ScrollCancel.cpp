/*
 * Groups scroll reports into bursts. Each scrolled() call restarts a one-shot timer on the owner,
 * but only the first of a burst goes on to cancelPress(). When the timer runs out, scrollEnd()
 * clears the flag so that the next report cancels again.
 */
#include "game/util/ScrollCancel.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/util/MenuItemImageEX.h"

#include <cstdint>

ScrollCancel::ScrollCancel(pk::Node* owner, pk::Menu* menu)
    : m_owner(owner), m_menu(menu),
      // One owner may run several lists.
      m_timerKey("ScrollCancel.scrollEnd." + std::to_string(reinterpret_cast<std::uintptr_t>(this))) {}

ScrollCancel::~ScrollCancel() {
    // The pending timer callback holds a raw pointer to this object, so it must be gone before the
    // object is.
    if (m_owner) {
        m_owner->unschedule(m_timerKey);
    }
}

void ScrollCancel::setMenu(pk::Menu* menu) {
    m_menu = menu;
}

void ScrollCancel::scrolled() {
    if (m_owner) {
        // Restarting pushes the end back: reports 0.1 seconds apart stay in one burst, since each
        // allows another 0.15.
        m_owner->unschedule(m_timerKey);
        m_owner->scheduleOnce([this](float) { scrollEnd(); }, m_timerKey, kQuietSeconds);
    }
    if (m_scrolling) {
        return;
    }
    m_scrolling = true;
    cancelPress();
}

void ScrollCancel::scrollEnd() {
    m_scrolling = false;
}

void ScrollCancel::cancelPress() {
    if (!m_menu) {
        return;
    }
    for (pk::MenuItem* item : m_menu->getItems()) {
        if (!item->isSelected()) {
            continue;
        }
        if (auto* button = dynamic_cast<MenuItemImageEX*>(item)) {
            button->setTouchCancel();
        } else {
            item->unselected();
        }
        // The finger goes on moving with the content; it must not press whatever it comes to next.
        m_menu->cancelTouch();
        return;
    }
}
