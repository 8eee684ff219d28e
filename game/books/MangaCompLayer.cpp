#include "game/books/MangaCompLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/books/BookTags.h"
#include "game/books/StoryProgress.h"
#include "game/books/StoryRules.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/store/StoryModel.h"

#include <memory>

namespace {

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

pk::Scene* MangaCompLayer::scene(int page) {
    return ScreenFactory::scene<MangaCompLayer>(kViewName, page);
}

pk::Scene* openMangaBook(int page) {
    return MangaCompLayer::scene(page);
}

MangaCompLayer* MangaCompLayer::create(int page) {
    return ScreenFactory::create<MangaCompLayer>(page);
}

bool MangaCompLayer::init(int page) {
    if (!pk::Layer::init()) {
        return false;
    }
    const pk::Size win = winSize();
    pk::Sprite* background = pk::Sprite::create("home_background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, asInt(MangaBookDepth::Background), asInt(MangaBookTag::Background));
    pk::Sprite* book = pk::Sprite::create("zukan_back_book.png");
    book->setPosition(win.width / 2, win.height * 0.45f);
    addChild(book, asInt(MangaBookDepth::Book), asInt(MangaBookTag::Book));
    pk::Sprite* heading = pk::Sprite::create("4coma_title.png");
    heading->setPosition(win.width / 2, win.height * 0.95f);
    addChild(heading, asInt(MangaBookDepth::Heading), asInt(MangaBookTag::Heading));

    auto* back = pk::MenuItemImage::create("common_back.png", "common_back_selected.png", this,
                                           menu_selector(MangaCompLayer::backButtonAction));
    back->setTag(asInt(MangaBookTag::BackButton));
    pk::Menu* backMenu = pk::Menu::create(back);
    backMenu->setPosition(kBackInset, win.height - kBackInset);
    addChild(backMenu, asInt(MangaBookDepth::BackMenu), asInt(MangaBookTag::BackMenu));

    auto* previous = pk::MenuItemImage::create("zukan_back_btn.png", "zukan_back_btn_selected.png", this,
                                               menu_selector(MangaCompLayer::pageTurningAction));
    previous->setTag(asInt(MangaBookTag::BackPage));
    auto* next = pk::MenuItemImage::create("zukan_next_btn.png", "zukan_next_btn_selected.png", this,
                                           menu_selector(MangaCompLayer::pageTurningAction));
    next->setTag(asInt(MangaBookTag::NextPage));
    pk::Menu* pages = pk::Menu::create(previous, next);
    pages->alignItemsHorizontallyWithPadding(kPageButtonsPadding);
    const pk::Point labelAt{win.width * kPageButtonsWidthShare, win.height * kPageButtonsHeightShare};
    pages->setPosition(labelAt);
    addChild(pages, asInt(MangaBookDepth::PageButtons), asInt(MangaBookTag::PageButtons));

    m_unlocked = StoryProgress::unlockedCount();
    m_pageCount = StoryRules::pageCount(m_unlocked);
    m_page = StoryRules::wrapPage(page, m_pageCount);
    m_pageLabel = pk::LabelAtlas::create(StoryRules::pageLabel(m_page, m_pageCount), kGlyphMap, kGlyphWidth,
                                         kGlyphHeight, kFirstGlyph);
    if (m_pageLabel) {
        m_pageLabel->setColor(pk::Color3B::black());
        m_pageLabel->setAnchorPoint({0.5f, 0.5f});
        m_pageLabel->setPosition(labelAt);
        addChild(m_pageLabel.get(), asInt(MangaBookDepth::PageLabel), asInt(MangaBookTag::PageLabel));
    }
    BannerAdViewController_Jni::hideBannerAdView();
    return true;
}

// The page is filled here rather than in init, so the read marks are looked up again whenever the
// layer enters.
void MangaCompLayer::onEnter() {
    pk::Layer::onEnter();
    changeShowManga();
}

void MangaCompLayer::changeShowManga() {
    if (m_pageLabel) {
        m_pageLabel->setString(StoryRules::pageLabel(m_page, m_pageCount));
    }
    removeChildByTag(asInt(MangaBookTag::PageMenu));
    const int row = StoryRules::frameRow(m_page);
    pk::Menu* menu = pk::Menu::create();
    for (int c = 0; c < StoryRules::kStoriesPerPage; ++c) {
        const int id = m_page * StoryRules::kStoriesPerPage + c + 1;
        const std::string frame = StoryRules::framePicture(row, c);
        auto* item =
            pk::MenuItemImage::create(frame, frame, this, menu_selector(MangaCompLayer::showStoryLayer));
        item->setTag(asInt(MangaBookTag::StoryBase) + id);
        const pk::Size size = item->getContentSize();
        std::unique_ptr<StoryModel> story = StoryModel::findFirstByID(id);
        pk::Label* title = pk::Label::create(story ? story->getTitle() : "", kFontName, kFontSize);
        title->setColor(pk::Color3B::black());
        title->setPosition(size.width / 2, size.height / 2);
        item->addChild(title, asInt(MangaItemDepth::Title), asInt(MangaItemTag::Title));
        if (id > m_unlocked) {
            item->setVisible(false);
        } else if (!StoryProgress::isRead(id)) {
            pk::Sprite* badge = pk::Sprite::create("other_new.png");
            badge->setPosition(size.width, size.height);
            item->addChild(badge, asInt(MangaItemDepth::New), asInt(MangaItemTag::New));
        }
        menu->addChild(item);
    }
    menu->alignItemsVerticallyWithPadding(kItemsPadding);
    menu->setPosition(winSize().width * kPageButtonsWidthShare, winSize().height / 2);
    addChild(menu, asInt(MangaBookDepth::PageMenu), asInt(MangaBookTag::PageMenu));
}

void MangaCompLayer::pageTurningAction(pk::Ref* sender) {
    auto* item = dynamic_cast<pk::Node*>(sender);
    if (!item) {
        return;
    }
    if (item->getTag() == asInt(MangaBookTag::BackPage)) {
        m_page = StoryRules::turnPage(m_page, m_pageCount, false);
    } else if (item->getTag() == asInt(MangaBookTag::NextPage)) {
        m_page = StoryRules::turnPage(m_page, m_pageCount, true);
    }
    changeShowManga();
}

void MangaCompLayer::showStoryLayer(pk::Ref* sender) {
    auto* item = dynamic_cast<pk::Node*>(sender);
    if (!item) {
        return;
    }
    const int id = item->getTag() - asInt(MangaBookTag::StoryBase);
    if (!StoryProgress::markRead(id)) {
        return;
    }
    if (pk::Scene* story = openStory(id, StoryRules::kModeBook)) {
        pk::Director::sharedDirector()->replaceScene(story);
    }
}

void MangaCompLayer::backButtonAction(pk::Ref*) {
    if (pk::Scene* other = openOtherMenu()) {
        pk::Director::sharedDirector()->replaceScene(other);
    }
}
