/*
 * Builds the translucent pause panel over a run and passes its two button taps to a delegate.
 * Creation goes through createWithDelegate, which runs initWithDelegate and hands back an
 * autoreleased layer, so the caller must add it to a parent to keep it. Nothing here resumes or
 * ends the run; that is left to the delegate, held as a raw pointer that must outlive the panel.
 */
#include "game/jump/GamePauseLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/jump/GamePauseLayerDelegate.h"
#include "game/jump/JumpTags.h"

GamePauseLayer* GamePauseLayer::createWithDelegate(GamePauseLayerDelegate* delegate) {
    auto* layer = new GamePauseLayer();
    // A failed init deletes the half-built layer by hand, since it is not yet in the autorelease
    // pool.
    if (!layer->initWithDelegate(delegate)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GamePauseLayer::initWithDelegate(GamePauseLayerDelegate* delegate) {
    if (!pk::Layer::init())
        return false;
    m_delegate = delegate;
    pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();

    addChild(pk::LayerColor::create({51, 51, 51, 150}), asInt(JumpPauseDepth::Shade),
             asInt(JumpPauseTag::Shade));
    addChild(pk::LayerColor::create({166, 166, 166, 150}), asInt(JumpPauseDepth::Veil));

    pk::MenuItemImage* resume =
        pk::MenuItemImage::create("game_continue.png", "game_continue_selected.png", this,
                                  menu_selector(GamePauseLayer::continueButtonAction));
    resume->setPosition(visible.width / 2, kContinueHeightShare * visible.height);
    resume->setTag(asInt(JumpPauseTag::Continue));
    pk::MenuItemImage* leave =
        pk::MenuItemImage::create("game_main_btn.png", "game_main_btn_selected.png", this,
                                  menu_selector(GamePauseLayer::mainButtonAction));
    leave->setPosition(visible.width / 2, kMainHeightShare * visible.height);
    leave->setTag(asInt(JumpPauseTag::Main));
    pk::Menu* menu = pk::Menu::create(resume, leave);
    // With the menu at the origin, the items' positions count from the panel's corner: 1000 high
    // puts them at 650 and 400.
    menu->setPosition(0, 0);
    addChild(menu, asInt(JumpPauseDepth::Menu), asInt(JumpPauseTag::Menu));
    return true;
}

void GamePauseLayer::continueButtonAction(pk::Ref* /*sender*/) {
    if (m_delegate)
        m_delegate->continueAction();
}

void GamePauseLayer::mainButtonAction(pk::Ref* /*sender*/) {
    if (m_delegate)
        m_delegate->mainAction();
}
