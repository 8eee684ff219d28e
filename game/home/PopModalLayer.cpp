/*
 * Shows a downloaded notice picture over the screen beneath, with a close button. init lays out
 * two menus, one for the picture and one for the close button. A tap on the picture goes to jump,
 * which reads the notice's switch and addresses from the stored defaults and launches only what
 * passes the address check. Closing takes the layer off its parent.
 */
#include "game/home/PopModalLayer.h"

#include "engine/base/Log.h"
#include "engine/io/UrlRedaction.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/IntentUtil.h"
#include "game/home/HomeInfoPopManager.h"
#include "game/home/HomeTags.h"

PopModalLayer* PopModalLayer::create() {
    return ScreenFactory::create<PopModalLayer>();
}

bool PopModalLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    // The layer stands at -129, behind the menus at -130 and -131, so both buttons get a touch
    // before the layer swallows it.
    takeEveryTouch(kTouchPriority);

    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    const std::string picture = HomeInfoPopManager::writablePath(HomeInfoPopManager::kBackgroundFile);
    pk::MenuItemImage* item =
        pk::MenuItemImage::create(picture, picture, this, menu_selector(PopModalLayer::jump));
    item->setPosition(win.width / 2, win.height / 2);
    item->setTag(asInt(NoticeTag::Picture));
    pk::Menu* pictureMenu = pk::Menu::create(item);
    pictureMenu->setPosition(0, 0);
    pictureMenu->setTouchPriority(kPictureMenuPriority);
    addChild(pictureMenu, asInt(NoticeDepth::PictureMenu), asInt(NoticeTag::PictureMenu));

    pk::MenuItemImage* close =
        pk::MenuItemImage::create(kClose, kCloseSelected, this, menu_selector(PopModalLayer::closeModal));
    // Half its own width puts the button against the left edge: 60 wide, its centre is at x = 30.
    // Its height on the screen follows the picture's height.
    close->setPosition(close->getContentSize().width / 2, item->getContentSize().height);
    close->setTag(asInt(NoticeTag::Close));
    pk::Menu* closeMenu = pk::Menu::create(close);
    closeMenu->setPosition(0, 0);
    closeMenu->setTouchPriority(kCloseMenuPriority);
    addChild(closeMenu, asInt(NoticeDepth::CloseMenu), asInt(NoticeTag::CloseMenu));
    return true;
}

void PopModalLayer::jump(pk::Ref*) {
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    if (!defaults->getBoolForKey(HomeInfoPopManager::kButtonEnableKey)) {
        return;
    }
    // Both come from the downloaded notice: only web and store addresses reach the host.
    std::string scheme = defaults->getStringForKey(HomeInfoPopManager::kSchemeKey);
    std::string url = defaults->getStringForKey(HomeInfoPopManager::kUrlKey);
    // Each address is judged on its own: a refused one is emptied and the other can still launch.
    for (std::string* address : {&scheme, &url}) {
        if (!address->empty() && !IntentUtil::isWebOrStoreAddress(*address)) {
            pk::Log::debugf("PopModalLayer: not opened, not a web or store address: %s",
                            pk::UrlRedaction::redact(*address).c_str());
            address->clear();
        }
    }
    if (scheme.empty() && url.empty()) {
        return;
    }
    IntentUtil::launchApplication(scheme.c_str(), url.c_str());
}

void PopModalLayer::closeModal(pk::Ref*) {
    removeFromParentAndCleanup(true);
}
