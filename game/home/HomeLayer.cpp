/*
 * Shows the title screen and leads on from it to the login bonus or the room. init loads the
 * player record, on which the music, the background, the notice check and the way out all depend,
 * then starts two independent network jobs. One refreshes the character data file without touching
 * the screen. The other looks for the day's notice under an indicator, and its outcome comes back
 * through two notifications, handled by popOpen and stopIndicator. The start button picks the next
 * scene from m_from and the last login date.
 */
#include "game/home/HomeLayer.h"

#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/app/SoundManager.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/home/HomeInfoPopManager.h"
#include "game/home/HomeRules.h"
#include "game/home/HomeTags.h"
#include "game/home/PopModalLayer.h"
#include "game/store/UserModel.h"
#include "game/util/DateTime.h"

// `from` is handed through create to init and kept in m_from, where startButtonAction reads it.
pk::Scene* HomeLayer::scene(int from) {
    return ScreenFactory::scene<HomeLayer>(kViewName, from);
}

pk::Scene* openTitle(int from) {
    return HomeLayer::scene(from);
}

HomeLayer* HomeLayer::create(int from) {
    return ScreenFactory::create<HomeLayer>(from);
}

HomeLayer::HomeLayer() : m_indicator(this) {}

HomeLayer::~HomeLayer() {
    // The observers added by checkNotice capture this layer, so they have to go before it does; a
    // notice answered later would otherwise call into a destroyed title.
    pk::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

bool HomeLayer::init(int from) {
    if (!pk::Layer::init()) {
        return false;
    }
    m_from = from;
    // The record is read once and kept: later steps use the level, tutorial code and login date as
    // they were at this moment.
    m_user = UserModel::loadPlayer();
    if (!m_user) {
        // Launch writes the row; a title opened without one starts the player afresh.
        m_user = UserModel::loadPlayerOrNew();
        // Refused, the first checked write later stores the whole record.
        (void)UserModel::storePlayer(*m_user);
    }
    // Everything from here on reads m_user without a null check, so the record has to be in place
    // first.
    playMusic();
    refreshCharacterData();
    addBackground();
    addTitle();
    addStartButton();
    checkNotice();
    BannerAdViewController_Jni::hideBannerAdView();
    return true;
}

void HomeLayer::playMusic() {
    if (m_user->getSoundStatus()) {
        SoundManager::sharedManager()->playSound(kMusic);
    }
}

// Offline, the request is skipped and the file on disk stays as it is. Online, the two timeouts
// and the body limit bound what a slow or oversized answer can cost.
void HomeLayer::refreshCharacterData() {
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    pk::HttpRequest request;
    request.setUrl(
        GameApp::settings().apiUrl(BuildConfigUtil::isDebug() ? kCharacterDebugPath : kCharacterReleasePath));
    request.setTag("grumboData");
    request.setConnectTimeout(kCharacterConnectTimeout);
    request.setTimeout(kCharacterTimeout);
    request.setMaxBodyBytes(kMaxCharacterBytes);
    // The file is kept whether or not the title is still shown.
    request.setCallback(&HomeLayer::saveGrumboJson);
    pk::HttpClient::getInstance()->send(std::move(request));
}

void HomeLayer::saveGrumboJson(const pk::HttpResponse& response) {
    // The body is checked before the write, so a failed request or an answer that is not character
    // data leaves the earlier file in place.
    if (!response.succeed || !HomeRules::isCharacterData(response.body)) {
        pk::Log::debug("title: the character data was not refreshed");
        return;
    }
    const std::string path = pk::FileUtils::sharedFileUtils()->getWritablePath() + kCharacterFile;
    if (!pk::FileUtils::sharedFileUtils()->writeDataToFile(response.body, path)) {
        pk::Log::debug("title: the character data could not be written");
    }
}

void HomeLayer::addBackground() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    // The level and a random fraction choose the picture, so the same player can meet different
    // backgrounds.
    pk::Sprite* background =
        pk::Sprite::create(HomeRules::backgroundName(m_user->getLevel(), pk::Random::fraction()));
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, asInt(HomeDepth::Background), asInt(HomeTag::Background));
}

void HomeLayer::addTitle() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* title = pk::Sprite::create(kTitle);
    title->setPosition(win.width / kTitleWidthDivisor, win.height * kTitleHeightShare);
    addChild(title, asInt(HomeDepth::Title), asInt(HomeTag::Title));
    pk::Sprite* maker = pk::Sprite::create(kMaker);
    maker->setPosition(win.width / 2, win.height * kMakerHeightShare);
    addChild(maker, asInt(HomeDepth::Maker), asInt(HomeTag::Maker));
}

void HomeLayer::addStartButton() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::MenuItemImage* start = pk::MenuItemImage::create(kStartButton, kStartButton, this,
                                                         menu_selector(HomeLayer::startButtonAction));
    start->setTag(asInt(HomeTag::StartButton));
    pk::Menu* menu = pk::Menu::create(start);
    menu->setPosition(win.width / 2, win.height * kStartHeightShare);
    // The start button is the whole screen; the picture only says so.
    pk::MenuItem* area = pk::MenuItem::create(this, menu_selector(HomeLayer::startButtonAction));
    area->setContentSize(win);
    // The area's position counts from the menu, not the screen. On a screen 1000 high with the
    // menu at 200, y is 500 - 200 = 300, which puts the area's centre back at 500.
    area->setPosition(0, win.height / 2 - menu->getPosition().y);
    menu->addChild(area, asInt(HomeDepth::StartArea), asInt(HomeTag::StartArea));
    addChild(menu, asInt(HomeDepth::StartMenu), asInt(HomeTag::StartMenu));
    // The blink runs on the menu, not on the picture, and repeats for as long as the menu lives.
    menu->runAction(pk::RepeatForever::create(pk::Sequence::create(
        pk::DelayTime::create(kBlinkWait), pk::FadeOut::create(kBlinkFade), pk::FadeIn::create(kBlinkFade))));
}

std::string HomeLayer::today() {
    return DateTime::Now().format(HomeRules::kDateFormat);
}

// Goes ahead only when online and when the rules find a notice due from the tutorial code, today's
// date and the date last shown.
void HomeLayer::checkNotice() {
    if (!NetWorkUtil::isConnect() ||
        !HomeRules::noticeDue(m_user->getTutorial(), today(), getLastPopDate())) {
        return;
    }
    m_indicator.showIndicator(asInt(HomeDepth::Indicator));
    // The manager is not added to the scene; m_popManager refers to it until stopIndicator clears
    // it.
    m_popManager = HomeInfoPopManager::create();
    pk::NotificationCenter* center = pk::NotificationCenter::sharedNotificationCenter();
    center->addObserver(
        this, [this](pk::Ref*) { popOpen(); }, HomeInfoPopManager::kInfoNotification);
    center->addObserver(
        this, [this](pk::Ref*) { stopIndicator(); }, HomeInfoPopManager::kHiddenNotification);
    // Started after both observers are in place, so an outcome posted straight away is still heard
    // and the indicator is taken down.
    m_popManager->checkTopInfoPopJson();
}

// On the first run nothing is stored yet, so the never-shown value is written and returned;
// callers don't get an empty date.
std::string HomeLayer::getLastPopDate() {
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    std::string last = defaults->getStringForKey(kPopDateKey);
    if (last.empty()) {
        last = HomeRules::kNeverShown;
        defaults->setStringForKey(kPopDateKey, last);
        defaults->flush();
    }
    return last;
}

// Uses the same format as today() in checkNotice, so the two dates can be compared as text.
void HomeLayer::setShowPopDate() {
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    defaults->setStringForKey(kPopDateKey, today());
    defaults->flush();
}

void HomeLayer::popOpen() {
    if (pk::UserDefault::sharedUserDefault()->getBoolForKey(HomeInfoPopManager::kEnableKey)) {
        // The day is recorded before the pop-up is built, so it counts as shown even when create
        // returns null. With the flag off, no date is written.
        setShowPopDate();
        // The picture on disk is new; a texture of an older one must not be shown.
        pk::TextureCache::sharedTextureCache()->removeTextureForKey(
            HomeInfoPopManager::writablePath(HomeInfoPopManager::kBackgroundFile));
        if (PopModalLayer* popUp = PopModalLayer::create()) {
            addChild(popUp, asInt(HomeDepth::PopUp), asInt(HomeTag::PopUp));
        }
    }
    // Posted whether or not a pop-up opened: this layer's own observer then runs stopIndicator, so
    // both outcomes end in the same place.
    pk::NotificationCenter::sharedNotificationCenter()->postNotification(
        HomeInfoPopManager::kHiddenNotification);
}

void HomeLayer::stopIndicator() {
    m_indicator.stopIndicator();
    m_popManager = nullptr;
}

void HomeLayer::startButtonAction(pk::Ref*) {
    // The picture and the screen around it are one button.
    if (pk::Node* menu = getChildByTag(asInt(HomeTag::StartMenu))) {
        for (pk::Node* child : menu->getChildren()) {
            if (auto* button = dynamic_cast<pk::MenuItem*>(child)) {
                // Both the picture and the full-screen area are switched off, so a second tap
                // during the change can't replace the scene again. The cast passes over children
                // that are not buttons.
                button->setEnabled(false);
            }
        }
    }
    pk::Scene* next = nullptr;
    // A nonzero m_from goes to the login bonus whatever the date, and is passed along. With 0, the
    // last login date and the clock decide between the login bonus and the normal room entry.
    if (m_from != 0) {
        next = loginBonusScene(m_from);
    } else if (HomeRules::opensLoginBonus(m_user->getLastLoginDate(), pk::Clock::now())) {
        next = loginBonusScene(0);
    } else {
        next = openRoom(kRoomEntryNormal);
    }
    if (next) {
        pk::Director::sharedDirector()->replaceScene(next);
    }
}

pk::Scene* HomeLayer::loginBonusScene(int from) {
    return openLoginBonus(from);
}
