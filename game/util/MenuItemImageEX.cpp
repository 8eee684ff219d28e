/*
 * Carries a button press from selected() through an optional hold timer to activate(). selected()
 * starts the timer and unselected() stops it; if it runs out first, autoTouchUP() calls the
 * long-press handler and sets a flag that makes the next activate() skip the normal handler.
 * setTouchCancel() blocks the lift in the same way through a flag of its own.
 */
#include "game/util/MenuItemImageEX.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

const char* const kLongPressTimerKey = "MenuItemImageEX.autoTouchUP";

pk::Node* spriteFor(const char* name) {
    return name && *name ? pk::Sprite::create(name) : nullptr;
}

} // namespace

MenuItemImageEX* MenuItemImageEX::create() {
    return create(nullptr, nullptr, nullptr, nullptr, nullptr);
}

MenuItemImageEX* MenuItemImageEX::create(const char* normal, const char* selected) {
    return create(normal, selected, nullptr, nullptr, nullptr);
}

MenuItemImageEX* MenuItemImageEX::create(const char* normal, const char* selected, const char* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemImageEX* MenuItemImageEX::create(const char* normal, const char* selected, pk::Ref* target,
                                         pk::SelMenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemImageEX* MenuItemImageEX::create(const char* normal, const char* selected, const char* disabled,
                                         pk::Ref* target, pk::SelMenuHandler selector) {
    auto* item = new MenuItemImageEX();
    if (!item->initWithNormalImage(normal, selected, disabled, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImageEX::init() {
    return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool MenuItemImageEX::initWithNormalImage(const char* normal, const char* selected, const char* disabled,
                                          pk::Ref* target, pk::SelMenuHandler selector) {
    return initWithNormalSprite(spriteFor(normal), spriteFor(selected), spriteFor(disabled), target,
                                selector);
}

MenuItemImageEX::~MenuItemImageEX() = default;

void MenuItemImageEX::setNormalSpriteFrame(pk::SpriteFrame* frame) {
    if (frame) {
        setNormalImage(pk::Sprite::createWithSpriteFrame(frame));
    }
}

void MenuItemImageEX::setSelectedSpriteFrame(pk::SpriteFrame* frame) {
    if (frame) {
        setSelectedImage(pk::Sprite::createWithSpriteFrame(frame));
    }
}

void MenuItemImageEX::setDisabledSpriteFrame(pk::SpriteFrame* frame) {
    if (frame) {
        setDisabledImage(pk::Sprite::createWithSpriteFrame(frame));
    }
}

// The handler is read when the timer ends but the time only when a press starts, so changing the
// seconds does not affect a hold already being timed.
void MenuItemImageEX::setLongPressSelector(pk::Ref* target, pk::SelMenuHandler selector, float seconds) {
    m_longPressTarget = target;
    m_longPressSelector = selector;
    m_touchUpTime = seconds;
}

void MenuItemImageEX::setTouchUpTime(float seconds) {
    m_touchUpTime = seconds;
}

void MenuItemImageEX::setUnLongPressSelector() {
    m_longPressTarget = nullptr;
    m_longPressSelector = nullptr;
}

bool MenuItemImageEX::isLongPressTimerRunning() const {
    return isScheduled(kLongPressTimerKey);
}

void MenuItemImageEX::selected() {
    MenuItemSprite::selected();
    // A cancel belongs to a single press, so the next press starts without it.
    m_touchCancelled = false;
    if (hasLongPress()) {
        // Unscheduled first so that a new press always counts from zero.
        unschedule(kLongPressTimerKey);
        scheduleOnce([this](float) { autoTouchUP(); }, kLongPressTimerKey, m_touchUpTime);
    }
}

void MenuItemImageEX::unselected() {
    MenuItemSprite::unselected();
    // Whatever ends the highlight also stops the timer, so a press that ended early cannot fire
    // later.
    unschedule(kLongPressTimerKey);
}

void MenuItemImageEX::autoTouchUP() {
    // The callback may take the item (or its screen) away.
    pk::RefPtr<MenuItemImageEX> keep(this);
    // The item is released and the press marked as used before the handler runs, so the handler
    // already sees the final state.
    unselected();
    m_longPressFired = true;
    // A button disabled while it was held stays silent, as it does on lift.
    if (hasLongPress() && isEnabled()) {
        (m_longPressTarget->*m_longPressSelector)(this);
    }
}

void MenuItemImageEX::activate() {
    // The normal handler may drop the last outside reference, and the flags are still written
    // after it returns.
    pk::RefPtr<MenuItemImageEX> keep(this);
    if (!m_longPressFired && !m_touchCancelled && isEnabled()) {
        MenuItemSprite::activate();
    }
    // Cleared whether or not the handler ran, so a flag blocks one lift only: after a long press
    // the first activate() is silent and the next one works normally.
    m_longPressFired = false;
    m_touchCancelled = false;
}

// Going through unselected() also stops the hold timer, so a cancelled press cannot turn into a
// long press. The flag then lasts until the next activate() or selected().
void MenuItemImageEX::setTouchCancel() {
    unselected();
    m_touchCancelled = true;
}
