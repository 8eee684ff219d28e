/*
 * Plays a four-panel story and replaces the scene when it is over. init() loads the story's record
 * and onEnter() builds the view from it; each accepted tap then advances m_panel and redraws,
 * until a tap on the fourth panel calls finish(). The mode is fixed at creation and StoryRules
 * reads it for the banner, the unlock, the tap guard and the destination.
 */
#include "game/books/StoryLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/books/BookTags.h"
#include "game/books/StoryProgress.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/store/StoryModel.h"
#include "game/store/UserModel.h"

namespace {

constexpr const char* kTapGuardKey = "tapGuard";

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

// The field of panel 1 to 4; "" for any other panel.
std::string ofPanel(int panel, const char* first, const char* second, const char* third, const char* fourth) {
    const char* fields[] = {first, second, third, fourth};
    const char* field = panel >= 1 && panel <= StoryRules::kPanels ? fields[panel - 1] : nullptr;
    // A null field becomes "" as well, because building a std::string from a null pointer is
    // undefined.
    return field ? field : "";
}

} // namespace

StoryLayer::StoryLayer() = default;
StoryLayer::~StoryLayer() = default;

pk::Scene* StoryLayer::scene(int story, int mode) {
    return ScreenFactory::scene<StoryLayer>(kViewName, story, mode);
}

pk::Scene* openStory(int story, int mode) {
    return StoryLayer::scene(story, mode);
}

StoryLayer* StoryLayer::create(int story, int mode) {
    return ScreenFactory::create<StoryLayer>(story, mode);
}

bool StoryLayer::init(int story, int mode) {
    if (!pk::Layer::init()) {
        return false;
    }
    m_story = story;
    m_mode = mode;
    m_panel = 1;
    m_record = StoryModel::findFirstByID(story);
    // createView() reads m_record without a check, so a layer without a record must fail here.
    if (!m_record) {
        pk::Log::error("StoryLayer: no story " + std::to_string(story));
        return false;
    }
    m_user = UserModel::loadPlayer();
    setTouchEnabled(true);
    return true;
}

void StoryLayer::onEnter() {
    pk::Layer::onEnter();
    createView();
    if (StoryRules::showsBanner(m_mode)) {
        BannerAdViewController_Jni::showBannerAdView();
    } else {
        BannerAdViewController_Jni::hideBannerAdView();
    }
}

void StoryLayer::createView() {
    // The background's tag marks a view that is already built. onEnter() can run again on the same
    // layer, and a second pass would stack another set of sprites and labels on the first.
    if (getChildByTag(asInt(StoryTag::Background))) {
        return;
    }
    if (StoryRules::unlocksOnShow(m_mode)) {
        // The prologue may show a story the seeding already unlocked: never a second row.
        StoryProgress::unlock(m_story);
    }
    // Counted after the unlock above, so a story unlocked by this very view is included.
    m_unlocked = StoryProgress::unlockedCount();
    const pk::Size win = winSize();
    addChild(pk::LayerColor::create(pk::Color4B{105, 105, 100, 255}, win.width / 2, win.height / 2),
             asInt(StoryDepth::Backdrop), asInt(StoryTag::Backdrop));
    pk::Sprite* background = pk::Sprite::create("home_background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, asInt(StoryDepth::Background), asInt(StoryTag::Background));

    pk::Label* title = pk::Label::create(m_record->getTitle(), kFontName, kFontSize);
    title->setColor(pk::Color3B::black());
    title->setPosition(win.width / 2, win.height - kTitleBelowTop);
    addChild(title, asInt(StoryDepth::Panel), asInt(StoryTag::Title));

    m_picture = pk::Sprite::create(getMangaImageName(m_story, m_panel));
    m_picture->setPosition(win.width / 2, win.height / 2 + kPictureAboveCentre);
    addChild(m_picture.get(), asInt(StoryDepth::Panel), asInt(StoryTag::Picture));

    m_text = pk::Label::create(getMangaText(m_story, m_panel), kFontName, kFontSize);
    m_text->setColor(pk::Color3B::black());
    // The text keeps its place relative to a centred 960-high area: at a window height of 960 it
    // sits at 205, at 1136 it sits at 88 + 205 = 293.
    m_text->setPosition(win.width / 2, (win.height - 960) / 2 + kTextAboveBottom);
    addChild(m_text.get(), asInt(StoryDepth::Panel), asInt(StoryTag::Text));

    // Starts true in the guarded modes so that the first tap counts at once. In the other modes it
    // stays false, which does no harm because touchBegan() reads it only when the mode guards
    // taps.
    m_tapReady = StoryRules::guardsTaps(m_mode);
}

// The story argument is ignored here and in getMangaText(): both answer from m_record, the story
// loaded by init().
std::string StoryLayer::getMangaImageName(int, int panel) const {
    if (!m_record) {
        return "";
    }
    return ofPanel(panel, m_record->getImageName1(), m_record->getImageName2(), m_record->getImageName3(),
                   m_record->getImageName4());
}

std::string StoryLayer::getMangaText(int, int panel) const {
    if (!m_record) {
        return "";
    }
    return ofPanel(panel, m_record->getContent1(), m_record->getContent2(), m_record->getContent3(),
                   m_record->getContent4());
}

// Expects m_panel to be advanced already, so m_panel - 1 is the panel just left. Its texture
// leaves the cache last, once the sprite has been given the new one. If the new picture cannot be
// loaded, the sprite keeps its old texture while the text still moves on.
void StoryLayer::redrawStory() {
    pk::TextureCache* cache = pk::TextureCache::sharedTextureCache();
    if (pk::Texture2D* texture = cache->addImage(getMangaImageName(m_story, m_panel))) {
        m_picture->setTexture(texture);
        // The rect is taken from the new texture, so a panel of another size is not cut to the
        // previous panel's measure.
        m_picture->setTextureRect(
            pk::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    }
    m_text->setString(getMangaText(m_story, m_panel));
    cache->removeTextureForKey(getMangaImageName(m_story, m_panel - 1));
}

void StoryLayer::touchRelease(float) {
    m_tapReady = true;
}

bool StoryLayer::touchBegan(pk::Touch*) {
    if (m_finished) {
        return true;
    }
    if (StoryRules::guardsTaps(m_mode)) {
        if (!m_tapReady) {
            return true;
        }
        // An accepted tap closes the guard for 0.75 seconds. After a tap at 0 s, one at 0.5 s is
        // swallowed without restarting the timer, and one at 1 s turns the page.
        m_tapReady = false;
        scheduleOnce([this](float dt) { touchRelease(dt); }, kTapGuardKey, StoryRules::kTapGuardSeconds);
    }
    if (m_panel < StoryRules::kPanels) {
        ++m_panel;
        redrawStory();
    } else {
        finish();
    }
    return true;
}

void StoryLayer::finish() {
    const StoryNext next = StoryRules::nextForMode(m_mode, m_story);
    // Leaves before anything is changed: the viewer stays on the fourth panel with touches on, and
    // a later tap comes back here.
    if (next.kind == StoryNext::Kind::None) {
        return;
    }
    // redrawStory() only drops the panel before the current one, so the last panel's picture has
    // to be dropped here.
    pk::TextureCache::sharedTextureCache()->removeTextureForKey(getMangaImageName(m_story, m_panel));
    // Set before the scene is replaced, so a further tap that still reaches this layer cannot
    // start a second change.
    m_finished = true;
    setTouchEnabled(false);
    if (pk::Scene* scene = sceneFor(next)) {
        pk::Director::sharedDirector()->replaceScene(scene);
    }
}

pk::Scene* StoryLayer::sceneFor(const StoryNext& next) {
    switch (next.kind) {
    case StoryNext::Kind::Book:
        return openMangaBook(next.value);
    case StoryNext::Kind::Story:
        if (pk::Scene* scene = openStory(next.value, next.mode)) {
            return scene;
        }
        // The story could not be opened, so the rules are asked where it would have led in its own
        // mode, and that destination is resolved the same way. Several missing stories in a row
        // are passed over one by one.
        return sceneFor(StoryRules::nextForMode(next.mode, next.value));
    case StoryNext::Kind::Room:
        return openRoom(next.value);
    case StoryNext::Kind::Title:
        return openTitleScreen(next.value);
    case StoryNext::Kind::None:
        break;
    }
    return nullptr;
}

pk::Scene* StoryLayer::openTitleScreen(int from) {
    return openTitle(from);
}
