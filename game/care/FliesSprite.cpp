/*
 * Creates the flies at random places and keeps them moving in short random hops. Nothing moves
 * until SetGrumboflame makes the first call to MoveManager, which then arms its own next call
 * after each round. All flies pass through one heading in list order, so what one fly sets can
 * steer those after it.
 */
#include "game/care/FliesSprite.h"

#include "engine/action/MoveBy.h"
#include "engine/base/Random.h"
#include "game/app/ScreenFactory.h"

namespace {
constexpr const char* kMoveKey = "fliesMove";
}

FliesSprite* FliesSprite::create() {
    return ScreenFactory::create<FliesSprite>();
}

bool FliesSprite::init() {
    if (!pk::Sprite::init()) {
        return false;
    }
    for (int i = 0; i < CleanRules::kFlies; ++i) {
        pk::Sprite* fly = pk::Sprite::create(kPicture);
        const float rx = pk::Random::fraction();
        const float ry = pk::Random::fraction();
        fly->setPosition(CleanRules::flyStart(rx, ry));
        addChild(fly);
        m_flies.emplace_back(fly);
    }
    return true;
}

pk::Point FliesSprite::AnimationManager(pk::Point fly) {
    // If one fly at x 250 sets left, the next at (150, 350) adds down and keeps left, so it moves
    // left and down.
    m_heading = CleanRules::flyHeading(m_heading, fly);
    const float rx = pk::Random::fraction();
    const float ry = pk::Random::fraction();
    m_lastMove = CleanRules::flyMove(m_heading, rx, ry);
    return m_lastMove;
}

void FliesSprite::MoveManager(float) {
    // Drops a round still waiting, so another SetGrumboflame call restarts the chain and does not
    // add a second one.
    unschedule(kMoveKey);
    for (const pk::RefPtr<pk::Sprite>& fly : m_flies) {
        const pk::Point move = AnimationManager(fly->getPosition());
        fly->runAction(pk::MoveBy::create(CleanRules::flySeconds(pk::Random::fraction()), move));
    }
    scheduleOnce([this](float dt) { MoveManager(dt); }, kMoveKey,
                 CleanRules::flySeconds(pk::Random::fraction()));
}

void FliesSprite::SetGrumboflame(pk::Size grumbo) {
    m_grumbo = grumbo;
    MoveManager();
}
