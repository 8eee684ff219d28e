/*
 * Builds the pictures of a menu item from file names or sprite frames and leaves the rest to
 * MenuItemSprite. The create overloads narrow down to the one taking three names and a target,
 * which makes the item and hands it to the autorelease pool.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace pk {

namespace {
// Null stands for "no picture", which the sprite item accepts for each of its three slots.
Node* pictureFor(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
} // namespace

MenuItemImage* MenuItemImage::create() {
    return create({}, {}, {}, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SelMenuHandler selector) {
    return create(normal, selected, {}, target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SelMenuHandler selector) {
    auto* item = new MenuItemImage();
    item->initWithNormalImage(normal, selected, disabled, target, selector);
    item->autorelease();
    return item;
}

// Built without a target first; setCallback then installs the function as the item's only action.
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     std::function<void(Ref*)> callback) {
    MenuItemImage* item = create(normal, selected, {}, nullptr, nullptr);
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItemImage::init() {
    return initWithNormalImage({}, {}, {}, nullptr, nullptr);
}

// A name left empty gives a null picture, so with only a normal name the item looks the same when
// pressed or disabled.
bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Ref* target, SelMenuHandler selector) {
    return initWithNormalSprite(pictureFor(normal), pictureFor(selected), pictureFor(disabled), target,
                                selector);
}

// The frame gets a new sprite, which replaces the current picture. The item then takes the new
// sprite's size, and with it a new touch area.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

// Unlike the normal picture, this one and the disabled one leave the item's size alone.
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace pk
