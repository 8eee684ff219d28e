/*
 * Builds a two-picture button whose centre is set 60 points in from the left and top edges, y
 * counting upwards, and hangs it on the parent inside a menu put at the origin.
 */
#include "game/jump/JumpBackButton.h"

#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

pk::MenuItem* JumpBackButton::add(pk::Node* parent, const Tags& tags, int zOrder, pk::Ref* target,
                                  pk::SelMenuHandler handler) {
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    pk::MenuItemImage* back =
        pk::MenuItemImage::create("common_back.png", "common_back_selected.png", target, handler);
    back->setTag(tags.item);
    back->setPosition(kInset, visible.height - kInset);
    pk::Menu* menu = pk::Menu::create(back);
    menu->setPosition(0, 0);
    parent->addChild(menu, zOrder, tags.menu);
    return back;
}
