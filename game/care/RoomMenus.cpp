/*
 * Builds the room's buttons, hangs them on the MainLayer under fixed tags, and later finds them
 * again by those tags to enable, disable or lock them. A lock request goes from button flags to a
 * tag in roomButton and from the tag to a node in buttonNode. The friend button is the exception,
 * as it is found through pointers stored in the room. The add methods must have run before a
 * button can be found, and a button not yet added is skipped without error.
 */
#include "game/care/RoomMenus.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/care/AnimationUtils.h"
#include "game/care/FriendRules.h"
#include "game/care/MainLayer.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"
#include "game/store/UserStoryModel.h"
#include "game/util/MenuItemImageEX.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

// Creates, wires and tags one button but leaves it outside any menu; the caller wraps it in a
// pk::Menu and adds that to the room. The room is the target of both the press and the long press,
// so the handler has to be a MainLayer method.
MenuItemImageEX* RoomMenus::makeButton(const char* normal, const char* selected, int tag,
                                       pk::SelMenuHandler handler) {
    // The pressed picture also stands for the locked button.
    MenuItemImageEX* item = MenuItemImageEX::create(normal, selected, selected, &m_room, handler);
    item->setLongPressSelector(&m_room, menu_selector(MainLayer::menuLongPressAction),
                               MenuItemImageEX::kLongPressSeconds);
    // buttonNode searches by this tag, so it must agree with the tag listed for the button's flag
    // in roomButton.
    item->setTag(tag);
    return item;
}

// The buttons get a menu apiece because they stand in different places. The wall button keeps the
// same inset from the top and the right edge, while the share button sits at a fixed height
// whatever the window's size.
void RoomMenus::addCornerButtons() {
    const pk::Size win = winSize();
    MenuItemImageEX* wall = makeButton("main_ads.png", "main_ads_selected.png", asInt(RoomTag::WallButton),
                                       menu_selector(MainLayer::wallButtonAction));
    pk::Menu* wallMenu = pk::Menu::create(wall);
    wallMenu->setPosition(win.width - MainLayer::kCornerInset, win.height - MainLayer::kCornerInset);
    m_room.addChild(wallMenu, asInt(RoomZ::Menus), asInt(RoomTag::WallMenu));

    MenuItemImageEX* share =
        makeButton("main_share.png", "main_share_selected.png", asInt(RoomTag::ShareButton),
                   menu_selector(MainLayer::snsButtonAction));
    pk::Menu* shareMenu = pk::Menu::create(share);
    shareMenu->setPosition(win.width - MainLayer::kCornerInset, MainLayer::kShareY);
    m_room.addChild(shareMenu, asInt(RoomZ::Menus), asInt(RoomTag::ShareMenu));

    if (BuildConfigUtil::isDebug()) {
        // Built without makeButton, so it has no long press. Its menu is not among those
        // buttonNode searches and it has no RoomButton flag, so the locks do not reach it.
        auto* test = MenuItemImageEX::create("main_share.png", "main_share.png", &m_room,
                                             menu_selector(MainLayer::debugLevelUpAction));
        test->setTag(asInt(RoomTag::DebugButton));
        pk::Menu* testMenu = pk::Menu::create(test);
        testMenu->setPosition(win.width - MainLayer::kCornerInset, MainLayer::kDebugY);
        m_room.addChild(testMenu, asInt(RoomZ::Menus), asInt(RoomTag::DebugMenu));
    }
}

void RoomMenus::addMainMenu() {
    MenuItemImageEX* food = makeButton("main_food.png", "main_food_of.png", asInt(RoomTag::FoodButton),
                                       menu_selector(MainLayer::foodMenuButtonAction));
    MenuItemImageEX* clean = makeButton("main_clean.png", "main_clean_of.png", asInt(RoomTag::CleanButton),
                                        menu_selector(MainLayer::cleanButtonAction));
    MenuItemImageEX* game = makeButton("main_game.png", "main_game_of.png", asInt(RoomTag::GameButton),
                                       menu_selector(MainLayer::gameButtonAction));
    MenuItemImageEX* other = makeButton("main_other.png", "main_other_of.png", asInt(RoomTag::OtherButton),
                                        menu_selector(MainLayer::otherButtonAction));
    pk::Menu* menu = pk::Menu::create(food, clean, game, other);
    // buttonRowTop measures this stored menu, and until it is set there is no row to measure.
    m_room.setMenuButton(menu);
    menu->alignItemsHorizontally();
    menu->setPosition(winSize().width / 2, MainLayer::kMenuY);
    m_room.addChild(menu, asInt(RoomZ::Menus), asInt(RoomTag::MainMenu));

    // The books are closed to a player still in the first tutorial, so their rows are not asked.
    if (m_room.user()->getTutorial() > RoomRules::kNewMarkAboveTutorial &&
        (UserFriendModel::notReadFriend() || UserFairyModel::notReadFairy() ||
         UserStoryModel::notReadStory())) {
        // Reached from tutorial code 250 on, as the comparison with 249 is strict. One unread
        // friend, fairy or story is enough.
        pk::Sprite* mark = pk::Sprite::create("other_new.png");
        const pk::Size size = other->getContentSize();
        // The mark is a child of the button and moves with it. Three quarters of each side puts it
        // towards the upper right: on a 100 by 80 button it sits at (75, 60).
        mark->setPosition(size.width * 0.75f, size.height * 0.75f);
        other->addChild(mark, asInt(RoomMarkZ::OtherNewMark), asInt(RoomMarkTag::OtherNewMark));
    }
}

// The level picks the picture, but there is no check here that the player's level is high enough
// for the button; that is up to the caller.
void RoomMenus::addFriendButton() {
    const std::string picture = AnimationUtils::frameName(
        "friends_count%d_1.png", FriendRules::buttonPicture(m_room.user()->getLevel()));
    // The same picture serves as normal, pressed and disabled, so a lock does not change how this
    // button looks.
    MenuItemImageEX* item = makeButton(picture.c_str(), picture.c_str(), asInt(RoomTag::FriendButton),
                                       menu_selector(MainLayer::friendButtonAction));
    pk::Menu* menu = pk::Menu::create(item);
    menu->setPosition(winSize().width - MainLayer::kFriendButtonInset, MainLayer::kFriendButtonY);
    // The menu carries the same tag as its item, so asking the room for this tag gives the menu.
    // That is why buttonNode returns the stored item instead.
    m_room.addChild(menu, asInt(RoomZ::FriendButton), asInt(RoomTag::FriendButton));
    m_room.setFriendItemImage(item);
    m_room.setFriendMenu(menu);
}

// Lays out the row from right to left: the plus button is placed first, the balance is placed from
// the button and the coin from the balance, so the order of the steps matters.
void RoomMenus::addCoinPurchase() {
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    MenuItemImageEX* plus =
        MenuItemImageEX::create("main_plus_03.png", "main_plus_03_selected.png", "main_plus_03_selected.png",
                                &m_room, menu_selector(MainLayer::purchaseCoin));
    plus->setTag(asInt(RoomTag::CoinButton));
    const pk::Size item = plus->getContentSize();
    pk::Menu* menu = pk::Menu::create(plus);
    // With a 640 by 960 visible area and a button 60 wide, the menu lands at x = 640 - 145.8 =
    // 494.2 and y = 883.2. The label's right edge is then 494.2 - 30 - 5 = 459.2.
    menu->setPosition(visible.width - 2.43f * item.width, 0.92f * visible.height);
    m_room.addChild(menu, asInt(RoomZ::Coin), asInt(RoomTag::CoinMenu));

    pk::Label* label = pk::Label::create(std::to_string(m_room.user()->getCoin()), MainLayer::kFontName,
                                         MainLayer::kCoinFontSize);
    m_room.setCoinLabel(label);
    // Anchored at its right edge, so a longer balance grows to the left, away from the plus
    // button.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(menu->getPositionX() - 0.5f * item.width - 5, menu->getPositionY() - 2);
    m_room.addChild(label, asInt(RoomZ::Coin), asInt(RoomTag::CoinLabel));

    pk::Sprite* coin = pk::Sprite::create("common_coin.png");
    coin->setAnchorPoint({1, 0.5f});
    // Uses the label's present width, so the label must already hold its text. With the edge at
    // 459.2 and a text 80 wide, the coin's right edge is at 374.2.
    coin->setPosition(label->getPositionX() - label->getContentSize().width - 5, menu->getPositionY());
    m_room.addChild(coin, asInt(RoomZ::Coin), asInt(RoomTag::CoinPicture));
}

// Looks two levels deep, first for a menu on the room and then for the button inside it. Menus
// that are absent are passed over, and null means the button was not found.
pk::Node* RoomMenus::buttonNode(int tag) const {
    for (int menu : {asInt(RoomTag::MainMenu), asInt(RoomTag::ShareMenu), asInt(RoomTag::WallMenu),
                     asInt(RoomTag::CoinMenu)}) {
        if (pk::Node* holder = m_room.getChildByTag(menu)) {
            if (pk::Node* button = holder->getChildByTag(tag)) {
                return button;
            }
        }
    }
    if (m_room.getFriendMenu() && m_room.getFriendItemImage() && tag == asInt(RoomTag::FriendButton)) {
        return m_room.getFriendItemImage();
    }
    return nullptr;
}

// Expects a single flag: zero or a combination matches no row and gives null. A new RoomButton
// needs a row in this table before the locks can reach it.
MenuItemImageEX* RoomMenus::roomButton(RoomButton button) const {
    static constexpr std::pair<RoomButton, int> kTags[] = {
        {kFoodButton, asInt(RoomTag::FoodButton)},   {kCleanButton, asInt(RoomTag::CleanButton)},
        {kGameButton, asInt(RoomTag::GameButton)},   {kOtherButton, asInt(RoomTag::OtherButton)},
        {kShareButton, asInt(RoomTag::ShareButton)}, {kOfferWallButton, asInt(RoomTag::WallButton)},
        {kCoinButton, asInt(RoomTag::CoinButton)},   {kFriendButton, asInt(RoomTag::FriendButton)},
    };
    for (const auto& [flag, tag] : kTags) {
        if (flag == button) {
            // The cast turns both a missing node and a node of another class into null, so callers
            // need one check.
            return dynamic_cast<MenuItemImageEX*>(buttonNode(tag));
        }
    }
    return nullptr;
}

// Changes the enabled state alone; a long press taken off by lockButtons is not put back here.
void RoomMenus::setButtonsEnabled(RoomButtons buttons, bool enabled) {
    // Walks the bits 1, 2, 4 up to 128, so 0x05 touches food and game. kFriendButton is the bound
    // because it is the highest flag; a flag added above it would need a new bound.
    for (unsigned flag = 1; flag <= kFriendButton; flag <<= 1) {
        if (buttons & flag) {
            if (MenuItemImageEX* item = roomButton(static_cast<RoomButton>(flag))) {
                item->setEnabled(enabled);
            }
        }
    }
}

void RoomMenus::lockButtons(RoomButtons buttons) {
    setButtonsEnabled(buttons, false);
    for (unsigned flag = 1; flag <= kFriendButton; flag <<= 1) {
        if (buttons & flag) {
            if (MenuItemImageEX* item = roomButton(static_cast<RoomButton>(flag))) {
                // The long press is a selector of its own beside the press handler, so it is taken
                // off separately from the disabling.
                item->setUnLongPressSelector();
            }
        }
    }
}

std::optional<float> RoomMenus::buttonRowTop() const {
    pk::Menu* row = m_room.getMenuButton();
    if (!row) {
        return std::nullopt;
    }
    float rowHeight = 0;
    for (pk::MenuItem* item : row->getItems()) {
        rowHeight = std::max(rowHeight, item->getContentSize().height);
    }
    // The menu's position is the middle of the row, so half of the tallest item is added: at y 80
    // with items 100 and 120 high the top is 140.
    return row->getPositionY() + rowHeight / 2;
}
