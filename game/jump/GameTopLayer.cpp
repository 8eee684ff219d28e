/*
 * Runs the jump game's entry screen, where a player starts a run, manages hearts or goes back to
 * the room. The constructor loads the player's record, and init then builds the widgets and
 * decides from the tutorial value whether the how-to overlay covers them. One shared value,
 * m_pushState, lets a single action run at a time: play, back and the heart strip's dialog each
 * claim it, and the other buttons ignore taps meanwhile. The button handlers reload the record
 * before using it, because the copy held here can be older than the stored one.
 */
#include "game/jump/GameTopLayer.h"
#include "game/app/Screens.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/app/SoundManager.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/NativeAlertView.h"
#include "game/jump/HeartRules.h"
#include "game/jump/HeartStore.h"
#include "game/jump/JumpBackButton.h"
#include "game/jump/JumpTags.h"
#include "game/jump/LifeLayer.h"
#include "game/store/UserModel.h"

namespace {
constexpr pk::Color4B kShadeColor{51, 51, 51, 150};
} // namespace

pk::Scene* GameTopLayer::scene() {
    return ScreenFactory::scene<GameTopLayer>(kScreenName);
}

// HighScoreLayer gets back to this screen through this free function and so needs no include of
// this class.
pk::Scene* openJumpTop() {
    return GameTopLayer::scene();
}

GameTopLayer* GameTopLayer::create() {
    return ScreenFactory::create<GameTopLayer>();
}

// The record has to be loaded here, because init reads the tutorial value from m_user without a
// null check.
GameTopLayer::GameTopLayer() {
    m_delegates.keepRecord(m_user);
    reloadUser();
}

// Defined here, where UserModel is a complete type; the header only forward-declares it, and the
// unique_ptr member could not destroy it there.
GameTopLayer::~GameTopLayer() = default;

// Replaces the whole record object. Changes not yet stored are lost, and a reference taken earlier
// from user() is dangling afterwards.
void GameTopLayer::reloadUser() {
    m_user = UserModel::loadPlayerOrNew();
}

void GameTopLayer::storeUser() {
    // Refused, the player only has no row yet: the strip's and the buttons' writes store the
    // whole record later, and a row already there holds what m_user holds.
    (void)UserModel::storePlayer(*m_user);
}

bool GameTopLayer::init() {
    if (!pk::Layer::init())
        return false;
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    SoundManager::sharedManager()->playSound(SoundManager::kJumpBgm);

    pk::Sprite* background = pk::Sprite::create("game_ranking_back.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background, asInt(JumpTopDepth::Background), asInt(JumpTopTag::Background));

    m_backItem = JumpBackButton::add(this, {asInt(JumpTopTag::BackMenu), asInt(JumpTopTag::BackItem)}, 1,
                                     this, menu_selector(GameTopLayer::backButtonAction));

    pk::MenuItemImage* play = pk::MenuItemImage::create("game_play.png", "game_play_selected.png", this,
                                                        menu_selector(GameTopLayer::playButtonAction));
    play->setTag(asInt(JumpTopTag::PlayItem));
    play->setPosition(visible.width / 2, kPlayHeightShare * visible.height);
    // Kept in a member so that the how-to overlay can switch the play button off and
    // okButtonAction can switch it on again.
    m_playMenu = pk::Menu::create(play);
    m_playMenu->setPosition(0, 0);
    addChild(m_playMenu.get(), asInt(JumpTopDepth::PlayMenu), asInt(JumpTopTag::PlayMenu));

    m_logo = pk::Sprite::create("game_logo.png");
    m_logo->setPosition(visible.width / 2, kLogoHeightShare * visible.height);
    addChild(m_logo, asInt(JumpTopDepth::Logo), asInt(JumpTopTag::Logo));

    m_lifeLayer = LifeLayer::create();
    m_lifeLayer->setBaseLayer(kScreenName);
    m_lifeLayer->setLifeLayerDelegate(this);
    addChild(m_lifeLayer, asInt(JumpTopDepth::LifeLayer), asInt(JumpTopTag::LifeLayer));

    // This has to follow the creation of the back item, play menu and heart strip, since the
    // overlay disables all three. The limit is 601: a new player at 0 sees the overlay, and so
    // does one at 600, the value the OK button stores. Taking a heart for a run raises it to 650
    // and leaving by the back button to 1000, and either ends the overlay for good.
    if (m_user->getTutorial() < HeartRules::kTutorialShowHowTo) {
        addHowToOverlay();
        BannerAdViewController_Jni::hideBannerAdView();
        m_lifeLayer->btnoff(true);
    } else {
        BannerAdViewController_Jni::showBannerAdView();
        m_lifeLayer->btnoff(false);
    }
    // A player without a row yet gets one here.
    storeUser();
    return true;
}

// Covers the screen with a shade, the animated how-to pages and an OK button, and disables the
// controls beneath, because the shade is only a coloured layer and is not relied on to stop taps.
void GameTopLayer::addHowToOverlay() {
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    const pk::Point centre{visible.width / 2, kPlayHeightShare * visible.height};
    addChild(pk::LayerColor::create(kShadeColor), asInt(JumpTopDepth::Overlay), asInt(JumpTopTag::Shade));
    m_backItem->setEnabled(false);
    m_backItem->selected();
    m_playMenu->setEnabled(false);
    m_lifeLayer->setMenusEnabled(false);

    pk::MenuItemImage* ok = pk::MenuItemImage::create("game_ok.png", "game_ok_selected.png", this,
                                                      menu_selector(GameTopLayer::okButtonAction));
    ok->setTag(asInt(JumpTopTag::Ok));
    ok->setPosition(centre);
    pk::Menu* okMenu = pk::Menu::create(ok);
    okMenu->setPosition(0, 0);
    // The menu carries the same tag as the item inside it. The menu is the layer's direct child,
    // so removing by that tag in okButtonAction takes away the menu together with its button.
    addChild(okMenu, asInt(JumpTopDepth::Overlay), asInt(JumpTopTag::Ok));

    pk::Sprite* howTo = pk::Sprite::create("game_howtouse_1.png");
    howTo->setPosition(centre);
    pk::Animation* pages = pk::Animation::create();
    pages->addSpriteFrameWithFileName("game_howtouse_1.png");
    pages->addSpriteFrameWithFileName("game_howtouse_2.png");
    // Two pages at 0.5 s each make a loop of one second, repeated until the overlay is removed.
    pages->setDelayPerUnit(kHowToFrameSeconds);
    howTo->runAction(pk::RepeatForever::create(pk::Animate::create(pages)));
    addChild(howTo, asInt(JumpTopDepth::Overlay), asInt(JumpTopTag::HowTo));
}

// Works on a freshly loaded record, because finishing the how-to stores the record again and an
// old copy could overwrite newer hearts or coins.
void GameTopLayer::okButtonAction(pk::Ref* /*sender*/) {
    reloadUser();
    // Refused, the overlay comes again at the next visit, and a run marks the how-to done anyway.
    (void)HeartStore::finishHowTo(*m_user);
    for (int tag : {asInt(JumpTopTag::Shade), asInt(JumpTopTag::HowTo), asInt(JumpTopTag::Ok)})
        removeChildByTag(tag);
    m_playMenu->setEnabled(true);
}

// Only checks that a heart is there; none is taken on this screen. The state is claimed before
// anything else, so a quick second tap finds kPushPlay and returns.
void GameTopLayer::playButtonAction(pk::Ref* /*sender*/) {
    if (m_pushState != kPushFree)
        return;
    m_pushState = kPushPlay;
    m_lifeLayer->setPushOtherbuttonFlg(true);
    reloadUser();
    // Zero hearts keeps the player here with an alert, and the state stays kPushPlay until that
    // alert is answered.
    if (m_user->getHeartCount() > 0) {
        if (pk::Scene* ranking = openRanking())
            pk::Director::sharedDirector()->replaceScene(ranking);
        return;
    }
    showNoHeartAlert();
}

void GameTopLayer::showNoHeartAlert() {
    // The slot is set before the alert is shown, so that its answer can reach
    // dialogButtonClickedCallback.
    m_delegates.setAlertDelegate(this);
    NativeAlertView::show("No Life", "红心不足的话，是不能玩游戏的哦", kDialogNoHeart, this, "OK", nullptr);
}

// Whichever button closes the no-heart alert, the screen and the strip are released again. Other
// tags are ignored, so a different dialog's answer cannot free a state it did not claim.
void GameTopLayer::dialogButtonClickedCallback(int tag, int /*button*/) {
    if (tag != kDialogNoHeart)
        return;
    m_pushState = kPushFree;
    m_lifeLayer->setPushOtherbuttonFlg(false);
}

// Leaving settles the visit in the record before the room opens: the tutorial is ended, and the
// plays counted so far are turned into EXP and reset to 0.
void GameTopLayer::backButtonAction(pk::Ref* /*sender*/) {
    if (m_pushState != kPushFree)
        return;
    m_pushState = kPushBack;
    m_lifeLayer->setPushOtherbuttonFlg(true);
    m_backItem->setEnabled(false);
    // Stored now: the strip going with this screen stores nothing that could undo it.
    reloadUser();
    // Refused, the room shows the stored record (no EXP), and the plays stay counted, so the EXP
    // comes once with the next leave the store takes.
    (void)HeartStore::leaveTop(*m_user);
    SoundManager::sharedManager()->playSound(SoundManager::kMainBgm);
    if (pk::Scene* room = openRoom(kRoomEntryNormal))
        pk::Director::sharedDirector()->replaceScene(room);
}

// Despite its name this sets the state and returns nothing. While the strip has a dialog open,
// play and back do nothing; closing it frees them.
void GameTopLayer::getPushStates(bool open) {
    m_pushState = open ? kPushStripDialog : kPushFree;
}
