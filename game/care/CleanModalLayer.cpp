/*
 * Builds a panel with a bath button and a broom button and passes their taps on to the room, which
 * does the actual work. The locks are worked out once, while the menu is being built, so a later
 * change of the progress code shows only in a newly created menu. The tags given during building
 * are the path by which the buttons are found again afterwards.
 */
#include "game/care/CleanModalLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/app/ScreenFactory.h"
#include "game/care/CleanRules.h"
#include "game/care/MainLayer.h"
#include "game/util/MenuItemImageEX.h"

CleanModalLayer* CleanModalLayer::create(MainLayer* room, int tutorial) {
    return ScreenFactory::create<CleanModalLayer>(room, tutorial);
}

bool CleanModalLayer::init(MainLayer* room, int tutorial) {
    if (!pk::Layer::init()) {
        return false;
    }
    m_room = room;
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* panel = pk::Sprite::create("main_content2.png");
    panel->setPosition(kPanelWidthShare * win.width, kPanelHeightShare * win.height);
    addChild(panel, asInt(CleanMenuZ::Panel), asInt(CleanMenuTag::Panel));

    MenuItemImageEX* bath = MenuItemImageEX::create("main_bath.png", "main_bath_of.png", "main_bath_of.png",
                                                    this, menu_selector(CleanModalLayer::bathButtonAction));
    bath->setTag(asInt(CleanMenuTag::BathButton));
    MenuItemImageEX* broom =
        MenuItemImageEX::create("main_cleaning.png", "main_cleaning_of.png", "main_cleaning_of.png", this,
                                menu_selector(CleanModalLayer::broomButtonAction));
    broom->setTag(asInt(CleanMenuTag::BroomButton));
    const CleanMenuLocks locks = CleanRules::menuLocks(tutorial);
    // A locked button is disabled and gets no long press either. An open one reports its long
    // press straight to the room, not through this layer, so that step needs a room.
    for (MenuItemImageEX* item : {bath, broom}) {
        const bool locked = item == bath ? locks.bathLocked : locks.broomLocked;
        if (locked) {
            item->setEnabled(false);
        } else if (m_room) {
            item->setLongPressSelector(m_room, menu_selector(MainLayer::menuLongPressAction),
                                       MenuItemImageEX::kLongPressSeconds);
        }
    }
    pk::Menu* menu = pk::Menu::create(bath, broom);
    menu->alignItemsHorizontally();
    // The menu is a child of the panel, so its shares are taken of the panel's size: on a panel
    // 200 wide, 0.66 puts it at x = 132. The panel's own shares are of the window.
    const pk::Size size = panel->getContentSize();
    menu->setPosition(kMenuWidthShare * size.width, kMenuHeightShare * size.height);
    panel->addChild(menu, asInt(CleanMenuZ::Menu), asInt(CleanMenuTag::Menu));
    return true;
}

void CleanModalLayer::closeModal(pk::Ref*) {
    removeFromParent();
}

void CleanModalLayer::broomButtonAction(pk::Ref* sender) {
    if (m_room) {
        m_room->broomButtonAction(sender);
    }
}

void CleanModalLayer::bathButtonAction(pk::Ref* sender) {
    if (m_room) {
        m_room->bathButtonAction(sender);
    }
}

// Walks from panel to menu to item, and gives null when a step is missing or the tagged node is of
// another type.
MenuItemImageEX* CleanModalLayer::button(int tag) const {
    pk::Node* panel = getChildByTag(asInt(CleanMenuTag::Panel));
    pk::Node* menu = panel ? panel->getChildByTag(asInt(CleanMenuTag::Menu)) : nullptr;
    return menu ? dynamic_cast<MenuItemImageEX*>(menu->getChildByTag(tag)) : nullptr;
}
