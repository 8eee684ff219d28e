/*
 * Shows a logo and a play button on an opaque colour, and replaces itself with a new run when the
 * button is pressed. It loads no player record and checks no hearts, so starting from here does
 * not depend on either.
 */
#include "game/jump/GameTopStandInLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/jump/GameLayer.h"

pk::Scene* GameTopStandInLayer::scene() {
    return ScreenFactory::scene<GameTopStandInLayer>(nullptr);
}

GameTopStandInLayer* GameTopStandInLayer::create() {
    return ScreenFactory::create<GameTopStandInLayer>();
}

bool GameTopStandInLayer::init() {
    if (!pk::Layer::init())
        return false;
    pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    addChild(pk::LayerColor::create({255, 244, 214, 255}));

    pk::Sprite* logo = pk::Sprite::create("game_logo.png");
    logo->setPosition(visible.width / 2, kLogoHeightShare * visible.height);
    addChild(logo, 1, kTagLogo);

    pk::MenuItemImage* play = pk::MenuItemImage::create("game_play.png", "game_play_selected.png", this,
                                                        menu_selector(GameTopStandInLayer::playButtonAction));
    play->setPosition(visible.width / 2, kPlayHeightShare * visible.height);
    play->setTag(kTagPlay);
    pk::Menu* menu = pk::Menu::create(play);
    menu->setPosition(0, 0);
    addChild(menu, 2, kTagMenu);
    return true;
}

// The item is turned off before the run's scene is built, so a second tap cannot start a second
// run. The checked cast lets a null sender, or one that is no menu item, go on to the start as
// well.
void GameTopStandInLayer::playButtonAction(pk::Ref* sender) {
    if (auto* item = dynamic_cast<pk::MenuItem*>(sender))
        item->setEnabled(false);
    if (pk::Scene* run = GameLayer::scene())
        pk::Director::sharedDirector()->replaceScene(run);
}
