/*
 * Builds a two-button panel once the layer has a parent, and points both buttons at that parent,
 * the room. The stored player's tutorial and level then decide which button is locked. Choices go
 * straight to the room's own methods, so this layer keeps only the built flag and the farm badge.
 */
#include "game/care/FoodMenuModalLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/app/ScreenFactory.h"
#include "game/care/FoodRules.h"
#include "game/care/MainLayer.h"
#include "game/store/UserModel.h"
#include "game/util/MenuItemImageEX.h"

#include <memory>

FoodMenuModalLayer* FoodMenuModalLayer::create() {
    return ScreenFactory::create<FoodMenuModalLayer>();
}

bool FoodMenuModalLayer::init() {
    return pk::Layer::init();
}

void FoodMenuModalLayer::onEnter() {
    pk::Layer::onEnter();
    // A node can enter a scene more than once; the flag keeps a second entry from adding a second
    // panel. Building waits until here because getParent() has nothing to return while create()
    // and init() run.
    if (!m_built) {
        m_built = true;
        build();
    }
}

void FoodMenuModalLayer::build() {
    // The buttons call the room; a menu without one has nothing to call.
    auto* room = dynamic_cast<MainLayer*>(getParent());
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* panel = pk::Sprite::create("main_content1.png");
    panel->setPosition(kPanelX * win.width, kPanelY * win.height);
    addChild(panel, asInt(FoodMenuZ::Panel), asInt(FoodMenuTag::Panel));
    const pk::Size panelSize = panel->getContentSize();

    // The pressed and disabled pictures are the same file, which is what makes a locked button
    // look pressed. Without a room, both target and selector are null.
    auto* eat = MenuItemImageEX::create("main_eat.png", "main_eat_of.png", "main_eat_of.png", room,
                                        room ? menu_selector(MainLayer::foodButtonAction) : nullptr);
    eat->setTag(asInt(FoodMenuTag::EatButton));
    auto* farm = MenuItemImageEX::create("main_farm.png", "main_farm_of.png", "main_farm_of.png", room,
                                         room ? menu_selector(MainLayer::farmButtonAction) : nullptr);
    farm->setTag(asInt(FoodMenuTag::FarmButton));
    for (MenuItemImageEX* item : {eat, farm}) {
        if (room) {
            item->setLongPressSelector(room, menu_selector(MainLayer::menuLongPressAction),
                                       MenuItemImageEX::kLongPressSeconds);
        }
    }
    pk::Menu* menu = pk::Menu::create(eat, farm);
    menu->alignItemsHorizontally();
    menu->setPosition(kMenuX * panelSize.width, kMenuY * panelSize.height);
    panel->addChild(menu, asInt(FoodMenuZ::Menu), asInt(FoodMenuTag::Menu));

    // The badge is a child of the farm button, so it follows the button wherever the menu's
    // alignment puts it. It stays hidden until showBadgeSprite().
    m_badgeSprite = pk::Sprite::create("farm_new.png");
    m_badgeSprite->setPosition(kBadgeAt * farm->getContentSize().width,
                               kBadgeAt * farm->getContentSize().height);
    m_badgeSprite->setVisible(false);
    farm->addChild(m_badgeSprite.get(), asInt(FoodMenuZ::FarmBadge), asInt(FoodMenuTag::FarmBadge));

    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    // Without a stored player no lock is applied, and both buttons stay enabled.
    if (!user) {
        return;
    }
    const FoodMenuLocks locks = FoodRules::menuLocks(user->getTutorial(), user->getLevel());
    // A locked button shows its pressed picture and gives no long press.
    if (locks.eat) {
        eat->setEnabled(false);
        eat->setUnLongPressSelector();
    }
    if (locks.farm) {
        farm->setEnabled(false);
        farm->setUnLongPressSelector();
    }
}

void FoodMenuModalLayer::closeModal(pk::Ref*) {
    // The parent may hold the last reference, so this one keeps the layer alive until the call
    // returns.
    pk::RefPtr<FoodMenuModalLayer> self(this);
    removeFromParent();
}

void FoodMenuModalLayer::showBadgeSprite() {
    // The badge exists only after build(); a call before the layer has entered is ignored and not
    // remembered.
    if (m_badgeSprite) {
        m_badgeSprite->setVisible(true);
    }
}

// Walks from panel to menu to item by tag. The result is null before build(), or when no button
// has the tag.
MenuItemImageEX* FoodMenuModalLayer::button(int tag) const {
    pk::Node* panel = getChildByTag(asInt(FoodMenuTag::Panel));
    pk::Node* menu = panel ? panel->getChildByTag(asInt(FoodMenuTag::Menu)) : nullptr;
    return menu ? dynamic_cast<MenuItemImageEX*>(menu->getChildByTag(tag)) : nullptr;
}
