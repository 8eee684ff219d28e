/*
 * Scrolls an endless background out of two sprites stacked one above the other. moveBackground
 * lowers both, and wrapBackground lifts one that has left the bottom back on top and picks its
 * picture for the distance. Each change of picture starts reading the next candidates, so that
 * they are at hand when needed. The two picture names are shared state: they feed both the choice
 * and the reading ahead.
 */
#include "game/jump/GameMainLayer.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/jump/JumpBackdrop.h"
#include "game/jump/JumpTags.h"

GameMainLayer* GameMainLayer::create() {
    auto* layer = new GameMainLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameMainLayer::init() {
    if (!pk::Layer::init())
        return false;
    pk::Random::srand48(static_cast<long>(pk::Clock::now()));

    pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    m_backgroundAName = JumpBackdrop::kFirstPicture;
    m_backgroundBName = JumpBackdrop::kFirstPicture;
    m_backgroundA = pk::Sprite::create(m_backgroundAName);
    m_backgroundB = pk::Sprite::create(m_backgroundBName);
    for (pk::Sprite* sprite : {m_backgroundA.get(), m_backgroundB.get()}) {
        // Anchored at the bottom centre, a sprite's y is its lower edge, which the stacking and
        // the wrap rely on.
        sprite->setAnchorPoint({0.5f, 0});
        addChild(sprite, asInt(JumpRunDepth::Background));
    }
    m_backgroundA->setPosition(visible.width / 2, 0);
    m_backgroundB->setPosition(visible.width / 2, m_backgroundA->getContentSize().height);
    readAhead(0);

    schedule(schedule_selector(GameMainLayer::step));
    return true;
}

void GameMainLayer::step(float /*dt*/) {}

void GameMainLayer::moveBackground(float dy, int distance) {
    wrapBackground(m_backgroundA.get(), m_backgroundAName, dy, distance);
    wrapBackground(m_backgroundB.get(), m_backgroundBName, dy, distance);
}

void GameMainLayer::wrapBackground(pk::Sprite* sprite, std::string& name, float dy, int distance) {
    float height = sprite->getContentSize().height;
    float y = sprite->getPositionY() - dy;
    if (y < -height) {
        // Lifting by two heights keeps the overshoot, so no gap opens. With height 1000, sprites
        // at -995 and 5 and a dy of 10, the first reaches -1005 and wraps to 995, exactly on top
        // of the other, now at -5. This needs pictures of equal height.
        y += 2 * height;
        std::string picture = getDispImage(distance);
        if (picture != name) {
            // name refers to the member that readAhead looks at, so it must be updated before that
            // call.
            name = picture;
            showPicture(sprite, picture);
            readAhead(distance);
        }
    }
    sprite->setPositionY(y);
}

void GameMainLayer::readAhead(int distance) {
    pk::TextureCache* textures = pk::TextureCache::sharedTextureCache();
    const pk::Canvas* surface = pk::Director::sharedDirector()->getSurface();
    for (const std::string& picture :
         JumpBackdrop::picturesAhead(distance, m_backgroundAName, m_backgroundBName))
        textures->prefetch(picture, surface);
}

std::string GameMainLayer::getDispImage(int distance) const {
    return JumpBackdrop::pictureFor(distance, m_backgroundAName, m_backgroundBName);
}

void GameMainLayer::showPicture(pk::Sprite* sprite, const std::string& file) {
    pk::Texture2D* texture = pk::TextureCache::sharedTextureCache()->addImage(file);
    sprite->setTexture(texture);
    // The rectangle is set anew because the new picture may differ in size from the old one.
    sprite->setTextureRect(texture ? pk::Rect({}, texture->getContentSize()) : pk::Rect());
}
