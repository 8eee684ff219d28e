/*
 * Builds the frame of a picture book and handles its buttons and taps, leaving the contents of the
 * slots to the derived book. initBook sets the page state, adds the frame and has the derived
 * changeShowFriend draw the first page; turning a page changes m_page and draws again the same
 * way. Nodes in a slot are tagged with a base plus the slot number, and clearing and tapping find
 * them again by that sum.
 */
#include "game/books/BaseCompLayer.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionPageTurn.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/Screens.h"
#include "game/books/BookRules.h"
#include "game/books/BookTags.h"
#include "game/bridge/BannerAdViewController_Jni.h"

#include <cmath>

namespace {

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

// Indexed by slot: 0 and 1 are the upper row, 2 and 3 the lower, left before right. Each table
// needs an entry for every slot of a page.
constexpr float kPictureWidthShares[] = {0.3f, 0.75f, 0.3f, 0.75f};
constexpr float kPictureHeightShares[] = {0.75f, 0.75f, 0.36f, 0.36f};
constexpr float kNameHeightShares[] = {0.55f, 0.55f, 0.2f, 0.2f};

} // namespace

// The slot must be 0 to 3, as nothing checks it before the tables are read.
pk::Point BaseCompLayer::picturePosition(int slot) {
    const pk::Size win = winSize();
    return {win.width * kPictureWidthShares[slot], win.height * kPictureHeightShares[slot]};
}

// Shares the picture's horizontal position, so the name stands centred beneath it.
pk::Point BaseCompLayer::namePosition(int slot) {
    const pk::Size win = winSize();
    return {win.width * kPictureWidthShares[slot], win.height * kNameHeightShares[slot]};
}

// The derived book must have whatever its changeShowFriend reads ready before calling this,
// because the first page is drawn from here. False means the layer itself failed and nothing was
// added.
bool BaseCompLayer::initBook(const Look& look) {
    if (!pk::Layer::init()) {
        return false;
    }
    const pk::Size win = winSize();
    pk::Sprite* background = pk::Sprite::create("home_background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, asInt(BookBaseDepth::Background), asInt(BookBaseTag::Background));
    pk::Sprite* book = pk::Sprite::create("zukan_back_book.png");
    book->setPosition(win.width / 2, win.height * 0.45f);
    addChild(book, asInt(BookBaseDepth::Book), asInt(BookBaseTag::Book));
    pk::Sprite* title = pk::Sprite::create(look.title);
    title->setPosition(win.width * look.titleWidthShare, win.height * kTopHeightShare);
    addChild(title, asInt(BookBaseDepth::Book), asInt(BookBaseTag::Title));

    auto* back = pk::MenuItemImage::create("common_back.png", "common_back_selected.png", this,
                                           menu_selector(BaseCompLayer::backButtonAction));
    back->setTag(asInt(BookBaseTag::BackButton));
    pk::Menu* backMenu = pk::Menu::create(back);
    backMenu->setPosition(kBackInset, win.height - kBackInset);
    addChild(backMenu, asInt(BookBaseDepth::Buttons), asInt(BookBaseTag::BackMenu));

    auto* previous = pk::MenuItemImage::create("zukan_back_btn.png", "zukan_back_btn_selected.png", this,
                                               menu_selector(BaseCompLayer::pageTurningAction));
    // Both arrows share one handler, which tells the direction from this tag alone.
    previous->setTag(asInt(BookBaseTag::BackPage));
    auto* next = pk::MenuItemImage::create("zukan_next_btn.png", "zukan_next_btn_selected.png", this,
                                           menu_selector(BaseCompLayer::pageTurningAction));
    next->setTag(asInt(BookBaseTag::NextPage));
    pk::Menu* pages = pk::Menu::create(previous, next);
    pages->alignItemsHorizontallyWithPadding(kPageButtonsPadding);
    // One point serves the arrows and the page label, which puts the label in the gap between
    // them.
    const pk::Point labelAt{win.width * kPageButtonsWidthShare, win.height * kPageButtonsHeightShare};
    pages->setPosition(labelAt);
    addChild(pages, asInt(BookBaseDepth::Buttons), asInt(BookBaseTag::PageButtons));

    m_page = 0;
    // An empty catalogue still counts as one page, so the label and the wrap-around never work
    // with a count of zero.
    m_pageCount = std::max(look.pageCount, 1);
    m_pageLabel = pk::LabelAtlas::create(BookRules::pageLabel(m_page, m_pageCount), kGlyphMap, kGlyphWidth,
                                         kGlyphHeight, kFirstGlyph);
    if (m_pageLabel) {
        m_pageLabel->setColor(pk::Color3B::black());
        m_pageLabel->setAnchorPoint({0.5f, 0.5f});
        m_pageLabel->setPosition(labelAt);
        addChild(m_pageLabel.get(), asInt(BookBaseDepth::Buttons), asInt(BookBaseTag::PageLabel));
    }

    // Has to follow the setting of m_page, which decides the entries drawn.
    changeShowFriend();

    auto* change = pk::MenuItemImage::create(look.switchNormal, look.switchSelected, this,
                                             menu_selector(BaseCompLayer::changeButtonAction));
    change->setTag(asInt(BookBaseTag::SwitchButton));
    pk::Menu* changeMenu = pk::Menu::create(change);
    const pk::Point switchAt{win.width * kSwitchWidthShare, win.height * kTopHeightShare};
    changeMenu->setPosition(switchAt);
    addChild(changeMenu, asInt(BookBaseDepth::Buttons), asInt(BookBaseTag::SwitchMenu));
    if (look.otherUnread) {
        pk::Sprite* badge = pk::Sprite::create(kNewBadge);
        // Centred on the right edge of the switch button, half its width from its middle, and one
        // depth above it so the button cannot cover it.
        badge->setPosition(switchAt.x + change->getContentSize().width / 2, switchAt.y);
        addChild(badge, asInt(BookBaseDepth::Buttons) + 1, asInt(BookBaseTag::SwitchBadge));
    }
    BannerAdViewController_Jni::hideBannerAdView();

    setTouchMode(pk::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

// Condition and FriendCover have the same base, 70, so friend covers go as well. Bases lie ten
// apart and slots end at 3, so the sums never meet: slot 2 has its picture at 62 and its name at
// 52.
void BaseCompLayer::clearPage() {
    for (int slot = 0; slot < BookRules::kSlotsPerPage; ++slot) {
        for (int base : {asInt(BookBaseTag::Name), asInt(BookBaseTag::Picture), asInt(BookBaseTag::Condition),
                         asInt(BookBaseTag::FairyCover), asInt(BookBaseTag::NewBadge)}) {
            removeChildByTag(base + slot);
        }
    }
}

// Does not remove an earlier name in the slot, so a page is cleared before it is filled again.
void BaseCompLayer::addName(int slot, const std::string& name) {
    pk::Label* label = pk::Label::create(name, kFontName, kNameFontSize);
    label->setColor(pk::Color3B::black());
    label->setPosition(namePosition(slot));
    addChild(label, asInt(BookBaseDepth::Slot), asInt(BookBaseTag::Name) + slot);
}

// The picture needs its final size, scale and position first, since the badge is placed from them.
// With a centred picture at (200, 700) whose box is 180 by 240, the badge lands at (200 + 90 + 60,
// 700 + 120 + 60), or (350, 880).
void BaseCompLayer::addNewBadge(int slot, pk::Node* picture) {
    const pk::Rect box = picture->boundingBox();
    const pk::Point at = picture->getPosition();
    pk::Sprite* badge = pk::Sprite::create(kNewBadge);
    badge->setPosition(at.x + box.size.width / 2 + kBadgeOffset, at.y + box.size.height / 2 + kBadgeOffset);
    addChild(badge, asInt(BookBaseDepth::Slot) + 1, asInt(BookBaseTag::NewBadge) + slot);
}

// A sender that is no node is ignored; one with another tag leaves the page number alone but still
// redraws.
void BaseCompLayer::pageTurningAction(pk::Ref* sender) {
    auto* item = dynamic_cast<pk::Node*>(sender);
    if (!item) {
        return;
    }
    if (item->getTag() == asInt(BookBaseTag::BackPage)) {
        m_page = BookRules::turnPage(m_page, m_pageCount, false);
    } else if (item->getTag() == asInt(BookBaseTag::NextPage)) {
        m_page = BookRules::turnPage(m_page, m_pageCount, true);
    }
    if (m_pageLabel) {
        m_pageLabel->setString(BookRules::pageLabel(m_page, m_pageCount));
    }
    changeShowFriend();
}

// Opens the entry as the finger goes down, and claims the touch only when a picture is hit. A slot
// without a picture is passed over, and the lowest slot wins if two areas overlap.
bool BaseCompLayer::touchBegan(pk::Touch* touch) {
    const pk::Point location = touch->getLocation();
    for (int slot = 0; slot < BookRules::kSlotsPerPage; ++slot) {
        pk::Node* picture = getChildByTag(asInt(BookBaseTag::Picture) + slot);
        if (!picture) {
            continue;
        }
        // The picture's own size, whatever its scale, as whole points.
        const pk::Size size = picture->getContentSize();
        // A width of 151.8 counts as 151, reaching 75.5 to either side of the picture's position.
        const float width = std::trunc(size.width);
        const float height = std::trunc(size.height);
        const pk::Point at = picture->getPosition();
        if (!pk::Rect(at.x - width / 2, at.y - height / 2, width, height).containsPoint(location)) {
            continue;
        }
        // Taken off here so the page need not be redrawn once the entry is read. On page 2, slot 1
        // opens entry 2 * 4 + 1 + 1 = 10.
        removeChildByTag(asInt(BookBaseTag::NewBadge) + slot);
        openEntry(BookRules::slotID(m_page, slot));
        return true;
    }
    return false;
}

// The back target is handed on, so back leads to the same place however often the books are
// switched. Without another book the screen stays as it is.
void BaseCompLayer::changeButtonAction(pk::Ref*) {
    BaseCompLayer* other = createOtherBook();
    if (!other) {
        return;
    }
    other->setBackScene(back_scene);
    pk::Scene* scene = pk::Scene::create();
    scene->addChild(other);
    pk::Director::sharedDirector()->replaceScene(pk::TransitionPageTurn::create(kPageTurnSeconds, scene));
}

void BaseCompLayer::backButtonAction(pk::Ref* item) {
    // Disabled at once, so a second tap during the change cannot ask for another scene.
    if (auto* button = dynamic_cast<pk::MenuItem*>(item)) {
        button->setEnabled(false);
    }
    // The room is both the normal target and the fallback when the other menu gives no scene.
    pk::Scene* next = back_scene == kBackSceneOther ? otherMenuScene() : nullptr;
    if (!next) {
        next = openRoom(kRoomEntryNormal);
    }
    if (next) {
        pk::Director::sharedDirector()->replaceScene(next);
    }
}

pk::Scene* BaseCompLayer::otherMenuScene() {
    return openOtherMenu();
}
