/*
 * Builds the menu screen and carries out what its buttons ask for. init() stacks the backdrop,
 * home button, scrolling grid, badges and banner, and the later steps find the nodes of the
 * earlier ones by tag. A tap runs a handler that replaces the scene, opens an address or calls a
 * platform bridge, while a long press is turned into a fairy through the button's tag. Scroll
 * events go to m_scroll, which also holds the grid's menu.
 */
#include "game/books/OtherLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/books/BookTags.h"
#include "game/books/FriendCompLayer.h"
#include "game/books/OtherRules.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/LobiSDK.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/care/Fairies.h"
#include "game/care/ShowFairyAlert.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"
#include "game/store/UserStoryModel.h"
#include "game/util/MenuItemImageEX.h"

#include <memory>
#include <string>

namespace {

constexpr pk::Color3B kBlack{0, 0, 0};

} // namespace

// m_scroll gets the layer before init() has run, and has no menu until addScrollGrid() hands it
// one.
OtherLayer::OtherLayer() : m_scroll(this) {}

OtherLayer::~OtherLayer() = default;

pk::Scene* OtherLayer::scene() {
    return ScreenFactory::scene<OtherLayer>(kViewName);
}

// The settings screen's home button returns through this free function, so it needs no include of
// this class's header.
pk::Scene* openOtherMenu() {
    return OtherLayer::scene();
}

OtherLayer* OtherLayer::create() {
    return ScreenFactory::create<OtherLayer>();
}

bool OtherLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    // Must come before addScrollGrid(), which looks the header up by tag and uses its height
    // without a null check.
    addBackdrop();
    addHomeButton();
    addScrollGrid();
    // Must follow addScrollGrid(): it searches the scroll view for the button menu and puts the
    // marks on the buttons found there.
    addNewBadges();
    addBanner();
    return true;
}

// Waits for the transition to end, since init() runs while the previous screen may still be
// showing and the advert is not tied to one layer.
void OtherLayer::onEnterTransitionDidFinish() {
    pk::Layer::onEnterTransitionDidFinish();
    // The menu's own banner sits where the advert would.
    BannerAdViewController_Jni::hideBannerAdView();
}

void OtherLayer::addBackdrop() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* back = pk::Sprite::create("other_back.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back, asInt(OtherMenuDepth::Back));

    pk::Sprite* header = pk::Sprite::create("other_header.png");
    // Puts the header's top edge on the window's: with a window 1136 high and a header of 120 the
    // centre lies at 1076.
    header->setPosition(win.width / 2, win.height - header->getContentSize().height / 2);
    addChild(header, asInt(OtherMenuDepth::Header), asInt(OtherMenuTag::Header));

    pk::Label* title = pk::Label::create(kTitleText, kFont, kTitleFontSize);
    title->setColor(kBlack);
    title->setPosition(header->getPosition());
    addChild(title, asInt(OtherMenuDepth::Title), asInt(OtherMenuTag::Title));
}

// The tag given here does double duty: it is how other methods find the button, and
// longPressAction() reads it to choose the fairy. Changing a button's tag can therefore change
// what a long press does.
MenuItemImageEX* OtherLayer::makeButton(const char* normal, const char* selected, int tag,
                                        pk::SelMenuHandler handler) {
    MenuItemImageEX* item = MenuItemImageEX::create(normal, selected, this, handler);
    // Every button but the secret one holds; those without a fairy then simply do nothing.
    item->setLongPressSelector(this, menu_selector(OtherLayer::longPressAction),
                               MenuItemImageEX::kLongPressSeconds);
    item->setTag(tag);
    return item;
}

void OtherLayer::addHomeButton() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    MenuItemImageEX* home =
        makeButton("common_home.png", "common_home_selected.png", asInt(OtherMenuTag::HomeButton),
                   menu_selector(OtherLayer::backButtonAction));
    pk::Menu* menu = pk::Menu::create(home);
    menu->setTouchPriority(kHomeTouchPriority);
    // The item has no position of its own, so the menu's position places it: x 80, and y 1076 in a
    // window 1136 high.
    menu->setPosition(kHomeX, win.height - kHomeBelowTop);
    addChild(menu, asInt(OtherMenuDepth::Home), asInt(OtherMenuTag::HomeMenu));
}

// The content is two windows high, seen through a view of one. In a window 1136 high it runs from
// 0 to 2272, and the starting offset of -1136 brings 1136 to 2272 into view.
void OtherLayer::addScrollGrid() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Layer* content = pk::Layer::create();
    content->setAnchorPoint({0, 0});
    content->setPosition(0, 0);
    content->setContentSize({win.width, 2 * win.height});
    content->setTag(asInt(OtherMenuTag::Content));

    pk::ScrollView* scroll = pk::ScrollView::create(win, content);
    scroll->setDirection(pk::ScrollViewDirection::Vertical);
    scroll->setTouchPriority(kScrollTouchPriority);
    scroll->setContentSize({win.width, 2 * win.height});
    // The upper half first: the secret button waits at the bottom. Placed before the delegate is
    // set, so that it does not count as the player's scroll.
    scroll->setContentOffset({0, -win.height});
    scroll->setDelegate(this);
    addChild(scroll, asInt(OtherMenuDepth::Scroll), asInt(OtherMenuTag::ScrollView));

    struct Button {
        const char* normal;
        const char* selected;
        int tag;
        pk::SelMenuHandler handler;
        // Centre of the button as a share of the window's width: 0.25 is the left column, 0.75 the
        // right.
        float x;
        // Distance from the top of the grid down to the button's top edge, in steps of kRowStep.
        float below;
    };
    const Button grid[] = {
        {"other_story.png", "other_story_selected.png", asInt(OtherMenuTag::StoriesButton),
         menu_selector(OtherLayer::storyButtonAction), 0.25f, 0},
        {"other_zukan.png", "other_zukan_selected.png", asInt(OtherMenuTag::BooksButton),
         menu_selector(OtherLayer::zukanButtonAction), 0.75f, 0},
        {"other_chat.png", "other_chat_selected.png", asInt(OtherMenuTag::ChatButton),
         menu_selector(OtherLayer::chatButtonAction), 0.25f, kRowStep},
        {"other_help.png", "other_help_selected.png", asInt(OtherMenuTag::HelpButton),
         menu_selector(OtherLayer::helpButtonAction), 0.75f, kRowStep},
        {"other_info.png", "other_info_selected.png", asInt(OtherMenuTag::InformationButton),
         menu_selector(OtherLayer::infoButtonAction), 0.25f, 2 * kRowStep},
        {"other_setting.png", "other_setting_selected.png", asInt(OtherMenuTag::SettingsButton),
         menu_selector(OtherLayer::settingButtonAction), 0.75f, 2 * kRowStep},
        {"other_facebook.png", "other_facebook_selected.png", asInt(OtherMenuTag::FacebookButton),
         menu_selector(OtherLayer::facebookButtonAction), 0.25f, 3 * kRowStep},
        {"other_twitter.png", "other_twitter_selected.png", asInt(OtherMenuTag::TwitterButton),
         menu_selector(OtherLayer::twitterButtonAction), 0.75f, 3 * kRowStep},
    };
    // The grid starts below the header, which is drawn over the scrolled content.
    const float top = win.height - getChildByTag(asInt(OtherMenuTag::Header))->getContentSize().height;
    pk::Menu* menu = pk::Menu::create();
    // The grid's buttons are at -129, the scroll view at -130, and the home and banner menus at
    // -131; keep that order when changing one of them.
    menu->setTouchPriority(kButtonTouchPriority);
    // The menu's origin lies on the line between the two halves: items with a positive y are in
    // the upper half, those with a negative y in the lower. At the starting offset an item's y
    // equals its height on the screen, which is why the header's height can be taken off directly.
    menu->setPosition(0, win.height);
    for (const Button& button : grid) {
        MenuItemImageEX* item = makeButton(button.normal, button.selected, button.tag, button.handler);
        const float h = item->getContentSize().height;
        // Half the height is taken off because the position is the centre. With a window of 1136
        // and a header of 120 the grid starts at 1016, so a button 180 high in the third row lies
        // at 1016 - 400 - 90 = 526.
        item->setPosition(win.width * button.x, top - button.below - h / 2);
        menu->addChild(item);
    }
    // Created directly instead of through makeButton(), which would give it a long press as well.
    auto* secret = MenuItemImageEX::create("secret.png", "secret_selected.png", this,
                                           menu_selector(OtherLayer::secretButoonAction));
    secret->setTag(asInt(OtherMenuTag::SecretButton));
    // -win.height is the bottom of the content as seen from the menu's origin, so the button's
    // lower edge ends up 180 above that bottom, whatever the picture's height.
    secret->setPosition(win.width / 2,
                        -win.height + secret->getContentSize().height / 2 + kSecretAboveBottom);
    menu->addChild(secret);
    content->addChild(menu, asInt(OtherMenuDepth::Buttons), asInt(OtherMenuTag::ButtonMenu));
    // Only the grid's menu is handed over; the home and banner menus stand outside the scroll
    // view.
    m_scroll.setMenu(menu);
}

// The badges are worked out once, from init(), and nothing in this class takes them off again
// while the screen is open.
void OtherLayer::addNewBadges() {
    // The menu is a child of the content and not of this layer, so it takes a search through the
    // scroll view's descendants.
    pk::Node* menu =
        getChildByTag(asInt(OtherMenuTag::ScrollView))->findDescendantByTag(asInt(OtherMenuTag::ButtonMenu));
    auto badge = [menu](int tag) {
        pk::Node* button = menu->getChildByTag(tag);
        const pk::Size size = button->getContentSize();
        pk::Sprite* mark = pk::Sprite::create("other_new.png");
        // In the button's own coordinates, near its upper right corner: on a button of 200 by 100
        // the mark goes to (190, 85). As a child of the button it scrolls along with it.
        mark->setPosition(kBadgeX * size.width, kBadgeY * size.height);
        button->addChild(mark, asInt(OtherMenuButtonDepth::NewBadge), asInt(OtherMenuButtonTag::NewBadge));
    };
    if (UserStoryModel::notReadStory()) {
        badge(asInt(OtherMenuTag::StoriesButton));
    }
    // Friends and fairies share one button, so unread entries of either kind, or of both, give a
    // single badge.
    if (UserFriendModel::notReadFriend() || UserFairyModel::notReadFairy()) {
        badge(asInt(OtherMenuTag::BooksButton));
    }
}

// The banner is a child of the layer, not of the scrolled content, so it keeps its place at the
// window's bottom edge while the grid moves. Both looks use the same picture, so a press does not
// change it.
void OtherLayer::addBanner() {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    auto* banner = MenuItemImageEX::create("other_banner.png", "other_banner.png", this,
                                           menu_selector(OtherLayer::showAppliPromotion));
    banner->setTag(asInt(OtherMenuTag::Banner));
    banner->setPosition(win.width / 2, banner->getContentSize().height / 2);
    pk::Menu* menu = pk::Menu::create(banner);
    menu->setTouchPriority(kBannerTouchPriority);
    menu->setPosition(0, 0);
    addChild(menu, asInt(OtherMenuDepth::Banner), asInt(OtherMenuTag::BannerMenu));
}

// A null scene is ignored and the player stays on this menu.
void OtherLayer::replaceScene(pk::Scene* scene) {
    if (scene) {
        pk::Director::sharedDirector()->replaceScene(scene);
    }
}

void OtherLayer::backButtonAction(pk::Ref* sender) {
    if (auto* item = dynamic_cast<pk::MenuItem*>(sender)) {
        // Disabled before the room is built, so that a second tap cannot ask for it again.
        item->setEnabled(false);
    }
    replaceScene(openRoom(kRoomEntryNormal));
}

void OtherLayer::storyButtonAction(pk::Ref*) {
    openMangaBook();
}

void OtherLayer::zukanButtonAction(pk::Ref*) {
    openFriendBook();
}

void OtherLayer::chatButtonAction(pk::Ref*) {
    showNakamapView();
}

void OtherLayer::helpButtonAction(pk::Ref*) {
    replaceScene(openInquiry());
}

void OtherLayer::infoButtonAction(pk::Ref*) {
    replaceScene(openInformation());
}

void OtherLayer::settingButtonAction(pk::Ref*) {
    replaceScene(openSettings());
}

// Whether the app is installed only decides the form of the address; the choice is made in
// OtherRules and the opening in openAddress(), as for Twitter.
void OtherLayer::facebookButtonAction(pk::Ref*) {
    const std::string address = OtherRules::facebookAddress(
        GameApp::settings(), IntentUtil::appInstalledOrNot(OtherRules::kFacebookPackage));
    openAddress(address);
}

void OtherLayer::twitterButtonAction(pk::Ref*) {
    const std::string address = OtherRules::twitterAddress(
        GameApp::settings(), IntentUtil::appInstalledOrNot(OtherRules::kTwitterPackage));
    openAddress(address);
}

// An empty address means that the setting is missing: it is logged, and the browser is never
// started with an empty string.
void OtherLayer::openAddress(const std::string& address) {
    if (address.empty()) {
        pk::Log::info("OtherLayer: the maker's page is not configured");
        return;
    }
    IntentUtil::launchBrowser(address.c_str());
}

void OtherLayer::secretButoonAction(pk::Ref*) {
    showFairy(Fairies::kSecret);
}

void OtherLayer::showAppliPromotion(pk::Ref*) {
    // Checked first, so a tap without a connection neither records an opening time nor shows the
    // promotion.
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    GameApp::setAppliPromotionOpenTime();
    IntentUtil::showAppliPromotion();
}

// A sender that is not a node is ignored, as is a tag without a fairy, so a long press on the
// settings button has no effect here.
void OtherLayer::longPressAction(pk::Ref* sender) {
    auto* item = dynamic_cast<pk::Node*>(sender);
    if (!item) {
        return;
    }
    const int fairy = OtherRules::longPressFairy(item->getTag());
    if (fairy != OtherRules::kNoFairy) {
        showFairy(fairy);
    }
}

void OtherLayer::showNakamapView() {
    // The name may point into the loaded user, so the user has to stay in scope until the chat
    // call is over.
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    const char* name = user ? user->getUserName() : "";
    // A missing player and a player without a name both end up as an empty base name, never as a
    // null pointer.
    lobisdk::LobiSDK::showChatViewWithSetNewAccountBaseName(name ? name : "");
}

// Shared by the secret button and the long presses. An earlier alert is removed by its tag first,
// so two never lie on top of each other. The new one joins the layer before it is asked to show
// the fairy, and is taken off again if that returns false.
void OtherLayer::showFairy(int fairy) {
    removeChildByTag(asInt(OtherMenuTag::FairyAlert));
    ShowFairyAlert* alert = ShowFairyAlert::create();
    addChild(alert, asInt(OtherMenuDepth::FairyAlert), asInt(OtherMenuTag::FairyAlert));
    if (!alert->addFairyAndShowAlert(fairy, true)) {
        alert->removeFromParentAndCleanup(true);
    }
}

// Both scroll events only pass through to m_scroll, which is also where isScrolling() gets its
// answer.
void OtherLayer::scrollViewDidScroll(pk::ScrollView*) {
    m_scroll.scrolled();
}

void OtherLayer::scrollEnd() {
    m_scroll.scrollEnd();
}

// --- the books

void OtherLayer::openMangaBook() {
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no page.
    if (pk::Scene* book = ::openMangaBook(0)) {
        pk::Director::sharedDirector()->replaceScene(book);
    }
}

// Builds the scene by hand because the book must be told where its back button leads before it is
// shown. If the book cannot be created, the current scene stays.
void OtherLayer::openFriendBook() {
    FriendCompLayer* book = FriendCompLayer::create();
    if (!book) {
        return;
    }
    book->setBackScene(kBackSceneOther);
    pk::Scene* scene = pk::Scene::create();
    scene->addChild(book);
    pk::Director::sharedDirector()->replaceScene(scene);
}
