/*
 * Keeps an animated inner sprite waiting beyond the room's right edge and, on a repeating timer,
 * throws it across the room in short dashes. Each tick draws random numbers, lets CleanRules turn
 * them into a dash or none, and applies the result to the inner sprite; this outer node itself
 * stays put.
 */
#include "game/care/CookroachSprite.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/base/Random.h"
#include "engine/scene/TextureCache.h"
#include "game/app/ScreenFactory.h"
#include "game/care/CleanRules.h"

#include <cmath>

CookroachSprite* CookroachSprite::create(bool mosaic) {
    return ScreenFactory::create<CookroachSprite>(mosaic);
}

bool CookroachSprite::init(bool mosaic) {
    if (!pk::Sprite::init()) {
        return false;
    }
    // The room's picture is read only for its size: the dashes are measured in room widths.
    if (pk::Texture2D* room = pk::TextureCache::sharedTextureCache()->addImage(kRoomPicture)) {
        m_room = room->getContentSize();
    }
    m_runner = pk::Sprite::create(mosaic ? "gokiburi_1.png" : "gokiburi_1_1.png");
    m_runner->setPosition(CleanRules::kOffRightShare * m_room.width,
                          CleanRules::kStartHeightShare * m_room.height);
    // Two frames make the legs move: gokiburi_1.png and gokiburi_2.png with mosaic,
    // gokiburi_1_1.png and gokiburi_2_2.png without.
    pk::Animation* legs = pk::Animation::create();
    for (int i = 1; i <= 2; ++i) {
        legs->addSpriteFrameWithFileName(mosaic ? "gokiburi_" + std::to_string(i) + ".png"
                                                : "gokiburi_" + std::to_string(i) + "_" + std::to_string(i) +
                                                      ".png");
    }
    legs->setDelayPerUnit(CleanRules::kGokiFrameSeconds);
    m_runner->runAction(pk::RepeatForever::create(pk::Animate::create(legs)));
    addChild(m_runner.get(), asInt(CockroachZ::Runner), asInt(CockroachTag::Runner));
    // The period is drawn here once, so this cockroach keeps the same interval for all its dashes.
    schedule([this](float dt) { moveGoki(dt); }, "moveGoki",
             CleanRules::cockroachPeriod(pk::Random::fraction()));
    return true;
}

void CookroachSprite::moveGoki(float) {
    m_runner->setFlipX(false);
    // A fraction of 0.07 gives 1.4, cut to 1, which means no dash; 0.5 gives 10 and a dash.
    const int a = static_cast<int>(std::trunc(pk::Random::fraction() * 20));
    const float y = CleanRules::cockroachHeight(pk::Random::fraction(), m_room.height);
    const std::optional<CockroachRun> run = CleanRules::cockroachRun(a, y, m_room.width);
    if (!run) {
        return;
    }
    m_runner->setPosition(run->start);
    m_runner->setFlipX(run->mirrored);
    // The move is relative, so the start position must be set first. It lasts 0.2 s, well within
    // the period, so dashes don't overlap.
    m_runner->runAction(pk::MoveBy::create(CleanRules::kRunSeconds, {run->dx, 0}));
}
