/*
 * Builds the coin row from right to left, each part placed from the measured width of the one
 * before it. On a 640 by 960 screen with a "+" 60 wide, the menu sits at x = 600 and the balance
 * ends at 565; a balance 40 wide puts the coin's right edge at 520.
 */
#include "game/jump/CoinPurchaseRow.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include <string>

CoinPurchaseRow::Row CoinPurchaseRow::add(pk::Node* parent, const Tags& tags, int coins, pk::Ref* target,
                                          pk::SelMenuHandler handler) {
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    Row row;
    pk::MenuItemImage* plus =
        pk::MenuItemImage::create("main_plus_03.png", "main_plus_03_selected.png", target, handler);
    plus->setTag(tags.item);
    row.menu = pk::Menu::create(plus);
    const float itemWidth = plus->getContentSize().width;
    const pk::Point menuAt{visible.width - itemWidth / 2 - kInset, kHeightShare * visible.height};
    row.menu->setPosition(menuAt);
    parent->addChild(row.menu, 0, tags.menu);

    row.label = pk::Label::create(std::to_string(coins), kFontName, kFontSize);
    row.label->setColor(pk::Color3B::black());
    row.label->setAnchorPoint({1, 0.5f});
    row.label->setPosition(menuAt.x - itemWidth / 2 - kGap, menuAt.y - kLabelDrop);
    parent->addChild(row.label, 0, tags.label);

    pk::Sprite* coin = pk::Sprite::create("common_coin.png");
    coin->setAnchorPoint({1, 0.5f});
    // Measured once, from the balance given here. A longer text set later grows leftwards towards
    // the coin, which stays where it is.
    coin->setPosition(row.label->getPositionX() - row.label->getContentSize().width - kGap, menuAt.y);
    parent->addChild(coin, 0, tags.picture);
    return row;
}
