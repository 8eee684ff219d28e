#pragma once

#include "engine/Forward.h"
#include "engine/ui/MenuItemSprite.h"

// An image button that can also report a long press. Holding it for the touch-up time fires the
// long-press callback and the lift that follows does nothing; lifting it sooner calls the normal
// callback. A scroll container cancels a pressed item with setTouchCancel() so that lifting the
// finger after a scroll does nothing either.
class MenuItemImageEX : public pk::MenuItemSprite {
public:
    // The hold every long-press button of the game asks for.
    static constexpr float kLongPressSeconds = 2.0f;

    // Picture names are looked up like any sprite's; a null (or empty) name means no picture of
    // that kind.
    static MenuItemImageEX* create();
    static MenuItemImageEX* create(const char* normal, const char* selected);
    static MenuItemImageEX* create(const char* normal, const char* selected, const char* disabled);
    static MenuItemImageEX* create(const char* normal, const char* selected, pk::Ref* target,
                                   pk::SelMenuHandler selector);
    static MenuItemImageEX* create(const char* normal, const char* selected, const char* disabled,
                                   pk::Ref* target, pk::SelMenuHandler selector);
    bool init() override;
    bool initWithNormalImage(const char* normal, const char* selected, const char* disabled, pk::Ref* target,
                             pk::SelMenuHandler selector);
    ~MenuItemImageEX() override;

    // A null frame leaves the picture as it is.
    void setNormalSpriteFrame(pk::SpriteFrame* frame);
    void setSelectedSpriteFrame(pk::SpriteFrame* frame);
    void setDisabledSpriteFrame(pk::SpriteFrame* frame);

    // The target is not retained (it is normally the screen that owns the menu).
    void setLongPressSelector(pk::Ref* target, pk::SelMenuHandler selector, float seconds);
    void setTouchUpTime(float seconds);
    float getTouchUpTime() const { return m_touchUpTime; }
    // Back to a plain image item; the touch-up time is kept. A timer already running for the
    // current press still fires, and then only unselects the item and marks the press as used.
    void setUnLongPressSelector();
    bool hasLongPress() const { return m_longPressTarget && m_longPressSelector; }

    // Drops the current press: the item is unselected and the coming lift does nothing.
    void setTouchCancel();
    // The long-press timer's end: the item is still held.
    void autoTouchUP();

    bool isLongPressFired() const { return m_longPressFired; }
    bool isTouchCancelled() const { return m_touchCancelled; }
    bool isLongPressTimerRunning() const;

    void activate() override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemImageEX() = default;

private:
    pk::Ref* m_longPressTarget = nullptr;
    pk::SelMenuHandler m_longPressSelector = nullptr;
    bool m_longPressFired = false;
    bool m_touchCancelled = false;
    float m_touchUpTime = 0;
};
