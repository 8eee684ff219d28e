/*
 * Puts the dimmed shade, the centred panel and the close button on a card, and returns the panel
 * so the caller can lay out its contents against it.
 */
#include "game/books/BookCard.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/books/BookTags.h"
#include "game/util/ModalLayer.h"

pk::Sprite* BookCard::frame(ModalLayer* card, const char* panel, pk::SelMenuHandler close) {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    card->takeEveryTouch(kTouchPriority);

    pk::LayerColor* shade = pk::LayerColor::create(pk::Color4B{22, 22, 22, 150});
    shade->setPosition(0, 0);
    card->addChild(shade, asInt(BookCardDepth::Shade), asInt(BookCardTag::Shade));
    pk::Sprite* back = pk::Sprite::create(panel);
    back->setPosition(win.width / 2, win.height / 2);
    card->addChild(back, asInt(BookCardDepth::Panel), asInt(BookCardTag::Panel));

    const pk::Size size = back->getContentSize();
    auto* button = pk::MenuItemImage::create("zukan_close.png", "zukan_close_selected.png", card, close);
    button->setTag(asInt(BookCardTag::CloseButton));
    pk::Menu* menu = pk::Menu::create(button);
    // At -131 the button comes before the card's own -129; otherwise the card would take the touch
    // first.
    menu->setTouchPriority(kCloseTouchPriority);
    // The menu belongs to the card, not the panel, so the corner is worked out from the screen's
    // centre: a 600 by 800 panel on 640 by 960 gives (35, 865).
    menu->setPosition(win.width / 2 - size.width / 2 + kCloseInset,
                      win.height / 2 + size.height / 2 - kCloseInset);
    card->addChild(menu, asInt(BookCardDepth::CloseMenu), asInt(BookCardTag::CloseMenu));
    return back;
}
