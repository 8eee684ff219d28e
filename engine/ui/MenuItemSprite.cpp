/*
 * Shows one of up to three pictures according to the state of a menu item. The pictures are
 * children of the item and are also held in slots, which replaceImage fills. Each change of
 * picture or state ends in updateImagesVisibility, which picks the picture to show and hides the
 * others.
 */
#include "engine/ui/MenuItemSprite.h"

namespace pk {

namespace {
// Drawing order of the pictures inside the item.
constexpr int kNormalZ = 0;
constexpr int kSelectedZ = 1;
constexpr int kDisabledZ = 2;
} // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SelMenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SelMenuHandler selector) {
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, target, selector);
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       std::function<void(Ref*)> callback) {
    MenuItemSprite* item = create(normal, selected, disabled, nullptr, nullptr);
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SelMenuHandler selector) {
    // Must come first: it sets up the node and resets the flags that the picture setters read when
    // they choose what to show.
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Setting the picture already in the slot changes nothing, which spares it being removed and
// cleaned up.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image, int zOrder) {
    if (image == slot.get()) {
        return;
    }
    if (slot) {
        removeChild(slot.get(), true);
    }
    // The slot takes its reference before the image leaves its old parent, whose reference may be
    // the last one. That removal skips the cleanup because the image is being moved, not
    // discarded.
    slot = image;
    if (image) {
        if (image->getParent()) {
            image->removeFromParentAndCleanup(false);
        }
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, zOrder);
    }
    updateImagesVisibility();
}

// The normal picture sets the item's size and so its touch area. With null the item keeps the size
// it had.
void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image, kNormalZ);
    if (m_normal) {
        setContentSize(m_normal->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, kSelectedZ);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image, kDisabledZ);
}

// The base call goes first, as the choice of picture reads the flag it sets.
void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Disabled outranks selected: a disabled item without a disabled picture shows the normal one even
// while selected. An enabled, selected item without a selected picture also stays on the normal
// one. If the choice falls on a missing normal picture, the others are hidden and nothing shows.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal.get();
    if (!isEnabled()) {
        if (m_disabled) {
            shown = m_disabled.get();
        }
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage.get();
    }
    for (Node* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace pk
