/*
 * Simulates a jump run without drawing it: Grumbo's position and speed, a fixed set of platforms,
 * and one current enemy, trap and item beside the coin. Each step() moves Grumbo, tests him
 * against those objects, and then takes one path: boost, follow a fall, land, or scroll. Above
 * mid-screen the world moves down instead of him, and platforms that leave the bottom are placed
 * again on top by resetPlatform(), which also brings in the other objects by counting platforms.
 * startGame() or retryGame() lays out the world, and timed motions advance at the end of a step.
 */
#include "game/jump/JumpWorld.h"

#include "engine/base/Random.h"
#include "game/jump/JumpTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kCrashFrameSeconds = 0.1f;
constexpr float kCrashRiseSeconds = 0.2f;
constexpr float kCrashRise = 20;
constexpr float kDeleteFadeAt = 0.5f;
constexpr float kDeleteEndAt = 1.0f;
constexpr float kBirdFlySeconds = 0.5f;
constexpr float kBirdEndAt = 1.0f;
constexpr float kBirdLeftX = -200;
constexpr float kBirdRightX = 1400;
constexpr int kDueBase = 30;
constexpr int kDueSpread = 20;

// Offset of a patrol `t` seconds in: out by `reach` in the first leg, back in the second.
float patrolOffset(float t, float reach) {
    float leg = JumpWorld::kPatrolLegSeconds;
    float phase = std::fmod(t, 2 * leg);
    return phase < leg ? reach * phase / leg : reach * (2 * leg - phase) / leg;
}

} // namespace

// The position is the centre of the object, so the corner lies half a size away.
pk::Rect JumpWorld::Object::box() const {
    return pk::Rect(position.x - size.width / 2, position.y - size.height / 2, size.width, size.height);
}

JumpWorld::JumpWorld(SizeOf sizeOf, pk::Size visibleSize)
    : m_sizeOf(std::move(sizeOf)), m_visible(visibleSize) {
    for (int i = 0; i < kPlatformCount; ++i) {
        Object& p = m_platforms[i];
        p.tag = asInt(JumpRunTag::PlatformBase) + i;
        p.visible = true;
        setPicture(p, kPlatformPicture);
    }
    m_coin.tag = asInt(JumpRunTag::Coin);
    setPicture(m_coin, kCoinPicture);
    for (int k = 0; k < kEnemyCount; ++k) {
        m_enemies[k].tag = asInt(JumpRunTag::EnemyBase) + k;
        setPicture(m_enemies[k], enemyPicture(k, 1));
    }
    for (int k = 0; k < kTrapCount; ++k) {
        m_traps[k].tag = asInt(JumpRunTag::TrapBase) + k;
        m_traps[k].order = asInt(JumpRunDepth::Trap);
        setPicture(m_traps[k], trapPicture(k));
    }
    for (int k = 0; k < kItemCount; ++k) {
        m_items[k].tag = asInt(JumpRunTag::ItemBase) + k;
        setPicture(m_items[k], itemPicture(k));
    }
    // Measured once from one picture, so Grumbo's collision box stays the same whatever picture he
    // is drawn with.
    m_grumboSize = m_sizeOf ? m_sizeOf(kGrumboPicture) : pk::Size{};
}

// An array, not a vector: the screen asks for it every frame.
std::array<JumpWorld::Object*, JumpWorld::kObjectCount> JumpWorld::objects() {
    std::array<Object*, kObjectCount> all;
    std::size_t at = 0;
    for (Object& o : m_platforms)
        all[at++] = &o;
    all[at++] = &m_coin;
    for (Object& o : m_enemies)
        all[at++] = &o;
    for (Object& o : m_traps)
        all[at++] = &o;
    for (Object& o : m_items)
        all[at++] = &o;
    return all;
}

// Changes picture and size together, since the boxes are computed from the size. The early return
// spares the size lookup when a motion sets the same picture frame after frame.
void JumpWorld::setPicture(Object& object, const std::string& picture) {
    if (object.picture == picture)
        return;
    object.picture = picture;
    object.size = m_sizeOf ? m_sizeOf(picture) : pk::Size{};
}

std::string JumpWorld::enemyPicture(int kind, int frame) {
    char name[32];
    // Two kinds share a picture: kinds 0 and 1 give enemy 1, kinds 6 and 7 give enemy 4.
    std::snprintf(name, sizeof name, "game_enemy%d_%d.png", kind / 2 + 1, frame);
    return name;
}

std::string JumpWorld::trapPicture(int kind) {
    switch (kind) {
    case 0:
        return kCrumblePicture;
    case 1:
        return "game_foothing6.png";
    case 2:
        return "game_foothing9.png";
    default:
        return kBreakablePicture;
    }
}

std::string JumpWorld::itemPicture(int kind) {
    return kind == 0 ? "game_item1.png" : "game_jump.png";
}

int JumpWorld::trapInterval(int distance) {
    if (distance > 9999)
        return 10;
    if (distance > 4999)
        return 15;
    if (distance > 2999)
        return 20;
    return 25;
}

int JumpWorld::drawBelow(int n) {
    // Guards the modulo against zero, as when the platform step equals the smallest gap.
    if (n <= 0)
        return 0;
    return static_cast<int>(pk::Random::lrand48() % n);
}

// Returns a centre that keeps the whole width on screen. For a screen of 640 and a width of 100
// the draw is 0 to 539, so the centre falls between 50 and 589.
float JumpWorld::drawX(float width) const {
    int span = static_cast<int>(m_visible.width - width);
    if (span <= 0)
        return 0;
    return static_cast<float>(drawBelow(span)) + width / 2;
}

void JumpWorld::tilt(float accelerationX) {
    if (m_stopped)
        return;
    // Averages the old speed with the new reading to smooth out jitter: from rest, a steady tilt
    // worth 800 gives 400, then 600, then 700.
    m_velocity.x = 0.5f * m_velocity.x + 0.5f * accelerationX * kTiltFactor;
}

void JumpWorld::startGame() {
    m_distance = 0;
    // The distance is cleared first because resetPlatform() reads it to choose the platform type.
    // The coin and enemy resets come afterwards because they add to due numbers that
    // resetPlatforms() sets to 0.
    resetPlatforms();
    resetBird();
    resetBonus();
    resetEnemy();
    resetItem();
    resetTrap();
    m_stopped = false;
}

// Resumes the run where it ended: the distance is kept, so platforms and enemies are drawn for
// that distance. The boost flag makes the next step() launch Grumbo once more, by the item kind
// just drawn, and he stays invulnerable until he starts to fall.
void JumpWorld::retryGame() {
    m_stopped = false;
    m_dead = false;
    m_invulnerable = true;
    m_itemBoost = true;
    resetTrap();
    resetPlatforms();
    resetBonus();
    resetEnemy();
    resetItem();
    jumpWithRetry(true);
}

void JumpWorld::resetPlatforms() {
    // The kinds go back to 0 below; the objects of the old kinds leave the screen with them, or
    // they would stay there, unmoved and out of the game.
    hide(m_enemies[m_enemyKind]);
    hide(m_traps[m_trapKind]);
    m_traps[m_trapKind].motion = Motion::None;
    // A negative height tells resetPlatform() that the next platform is the first one.
    m_platformY = -1;
    m_platformStep = kPlatformStepStart;
    // The platform count is at least 1 when it is compared, so a due number of 0 matches no
    // platform during this layout.
    m_coinDue = 0;
    m_coinKind = 0;
    m_enemyDue = 0;
    m_enemyKind = 0;
    m_trapKind = 0;
    m_platformCount = 0;
    for (int i = 0; i < kPlatformCount; ++i) {
        m_platformTag = asInt(JumpRunTag::PlatformBase) + i;
        resetPlatform();
    }
}

void JumpWorld::resetPlatform() {
    // The platform to place is passed through m_platformTag, which the caller must set first.
    Object& p = m_platforms[m_platformTag - asInt(JumpRunTag::PlatformBase)];
    bool first = m_platformY < 0;
    if (first) {
        m_platformY = kFirstPlatformY;
    } else {
        // The gap is at least kPlatformGapMin and stays below the current step, which grows with
        // each platform up to its maximum. With a step of 100 and a minimum of 50, gaps run from
        // 50 to 99.
        m_platformY += static_cast<float>(drawBelow(static_cast<int>(m_platformStep - kPlatformGapMin))) +
                       kPlatformGapMin;
        if (m_platformStep < kPlatformStepMax)
            m_platformStep += kPlatformStepGrowth;
    }

    p.visible = true;
    p.motion = Motion::None;
    std::string tagText = std::to_string(p.tag);
    // The tag is removed before it may be added again, so a platform is listed at most once and
    // drops out when it turns solid.
    m_breakableSet.erase(std::remove(m_breakableSet.begin(), m_breakableSet.end(), tagText),
                         m_breakableSet.end());

    // The breakable stretch returns every 10,000: a distance of 12,500 gives 2,500 and so a
    // breakable platform, while 13,500 gives a solid one.
    int band = m_distance % 10000;
    if (band >= 1000 && band <= 2999) {
        setPicture(p, kBreakablePicture);
        m_breakableSet.push_back(tagText);
        p.order = asInt(JumpRunDepth::PlatformBreakable);
    } else if (m_distance > 3000) {
        setPicture(p, kPlatformPicture);
        p.order = asInt(JumpRunDepth::PlatformSolid);
    }

    if (drawBelow(2) == 0)
        p.scaleX = -1;

    float x = first ? m_visible.width / 2 : drawX(p.size.width);
    p.position = {x, m_platformY};

    ++m_platformCount;
    float above = m_platformY + kObjectLift;
    // A platform brings in at most one object, tested in the order coin, trap, enemy, item. At a
    // distance of 0, platform 50 is a multiple of the interval 25 and brings a trap unless the
    // coin is due there.
    if (m_platformCount == m_coinDue) {
        m_coin.visible = true;
        m_coin.position = {x, above};
    } else if (m_platformCount % trapInterval(m_distance) == 0) {
        Object& trap = m_traps[m_trapKind];
        trap.visible = true;
        trap.position = {drawX(trap.size.width), above};
    } else if (m_platformCount == m_enemyDue) {
        showEnemy(drawX(m_enemies[m_enemyKind].size.width), above);
    } else if (m_platformCount == m_itemDue) {
        Object& item = m_items[m_itemKind];
        item.visible = true;
        item.position = {x, above};
    }
}

void JumpWorld::showEnemy(float x, float y) {
    Object& enemy = m_enemies[m_enemyKind];
    enemy.visible = true;
    enemy.position = {x, y};
    // An enemy right of the pivot sets out to the left, any other to the right.
    enemy.patrolSign = x > kPatrolPivotX ? -1.0f : 1.0f;
    startMotion(enemy, Motion::Patrol);
    ++enemy.shownCount;
}

void JumpWorld::resetBird() {
    m_position = {m_visible.width / 2, kGrumboStartY};
    m_velocity = {0, 0};
    m_acceleration = {0, kGravity};
    // Facing right pairs with the mirrored picture, as the per-frame turn does.
    m_facingRight = true;
    m_grumboScaleX = -1;
    m_grumboSprite = m_position;
}

void JumpWorld::resetBonus() {
    hide(m_coin);
    // Due numbers count platforms, not distance. The draw adds 30 to 49 to the previous due
    // number, so the first coin of a run is due at platform 30 at the earliest.
    m_coinDue += drawBelow(kDueSpread) + kDueBase;
    m_coinKind = 0;
}

void JumpWorld::resetEnemy() {
    hide(m_enemies[m_enemyKind]);
    m_enemyDue += drawBelow(kDueSpread) + kDueBase;
    // Longer runs widen the choice two kinds at a time: at 4,500 the draw is from kinds 0 to 3.
    // The last case needs m_enemies to hold at least eight.
    int kinds = m_distance <= 2999 ? 2 : m_distance <= 5999 ? 4 : m_distance <= 8999 ? 6 : 8;
    m_enemyKind = drawBelow(kinds);
}

void JumpWorld::resetItem() {
    hide(m_items[m_itemKind]);
    m_itemDue += drawBelow(kDueSpread) + kDueBase;
    m_itemKind = drawBelow(kItemCount);
}

// The old trap's motion is stopped before another kind is drawn, so only the current trap can have
// a motion running. The Bird motion relies on this when it ends through removeTrap(), which acts
// on the current trap.
void JumpWorld::resetTrap() {
    Object& trap = m_traps[m_trapKind];
    hide(trap);
    trap.motion = Motion::None;
    m_trapKind = drawBelow(kTrapCount);
}

void JumpWorld::removeTrap() {
    hide(m_traps[m_trapKind]);
    resetTrap();
}

void JumpWorld::jumpWithRetry(bool retry) {
    // Running speed adds to the height of a jump, in either direction. The vertical speed is set,
    // not increased, so calling this twice in a frame does no more than calling it once.
    float speed = std::fabs(m_velocity.x) + kJumpSpeed;
    if (retry)
        m_velocity.y = speed * 2;
    else if (m_itemBoost)
        m_velocity.y = speed * (m_itemKind == 0 ? 3 : 2);
    else
        m_velocity.y = speed;
}

void JumpWorld::hide(Object& object) {
    object.visible = false;
}

pk::Rect JumpWorld::grumboBox() const {
    return pk::Rect(m_position.x - m_grumboSize.width / 2, m_position.y - m_grumboSize.height / 2,
                    m_grumboSize.width, m_grumboSize.height);
}

bool JumpWorld::belowGrumbo(const Object& object) const {
    // Compares with the place stored by an earlier step, since m_grumboSprite is updated only near
    // the end of step().
    return object.position.y < m_grumboSprite.y;
}

JumpWorld::StepResult JumpWorld::step(float dt) {
    StepResult result;
    float half = m_grumboSize.width / 2;

    m_position.x += m_velocity.x * dt;
    if (m_velocity.x < kTurnLeftSpeed && m_facingRight) {
        m_facingRight = false;
        m_grumboScaleX = 1;
    } else if (m_velocity.x > kTurnRightSpeed && !m_facingRight) {
        m_facingRight = true;
        m_grumboScaleX = -1;
    }

    // Leaving one side brings Grumbo in at the other. The first wrap puts him exactly at `half`,
    // which the strict comparison below does not catch, so he is not sent straight back.
    if (m_position.x > m_visible.width - half)
        m_position.x = half;
    if (m_position.x < half)
        m_position.x = m_visible.width - half;

    m_velocity.y += m_acceleration.y * dt * kTimeScale;
    m_position.y += m_velocity.y * dt * kTimeScale;

    if (m_coin.visible && grumboBox().intersectsRect(m_coin.box())) {
        m_runCoins += kCoinValue;
        result.coinsPicked += kCoinValue;
        resetBonus();
    }

    Object& trap = m_traps[m_trapKind];
    if (trap.visible) {
        if (m_trapKind == 3) {
            if (trap.position.y != 0 && trap.position.y < m_visible.height && belowGrumbo(trap) &&
                !trap.running())
                deleteAction(trap);
        } else if (m_trapKind == 1) {
            // The swing counts frames, not seconds: the trap moves one step per call and turns
            // when the counter reaches either limit.
            if (m_trapSwing == kTrapSwingLimit)
                m_trapSwingDirection = -1;
            else if (m_trapSwing == -kTrapSwingLimit)
                m_trapSwingDirection = 1;
            trap.position.x += kTrapSwingStep * static_cast<float>(m_trapSwingDirection);
            m_trapSwing += m_trapSwingDirection;
        }
    }

    const Object& enemy = m_enemies[m_enemyKind];
    // Only Grumbo's centre counts as a hit, so brushing an enemy with the edge of his box does no
    // harm.
    if (enemy.visible && !m_invulnerable && enemy.box().containsPoint(m_position)) {
        result.hit = true;
        result.grumboPlaced = false;
        m_dead = true;
        // The early return skips the end of step(), so motions are advanced here too;
        // m_grumboSprite keeps its former place.
        advanceMotions(dt);
        return result;
    }

    const Object& item = m_items[m_itemKind];
    // The pick-up area is a square around the item's centre, whatever the size of its picture.
    pk::Rect reach(item.position.x - kItemReach, item.position.y - kItemReach, 2 * kItemReach,
                   2 * kItemReach);
    if (item.visible && grumboBox().intersectsRect(reach))
        m_itemBoost = true;

    // Platform 0 switches the sweep on: breakable platforms start to fade by themselves only while
    // it is breakable too.
    if (std::find(m_breakableSet.begin(), m_breakableSet.end(),
                  std::to_string(asInt(JumpRunTag::PlatformBase))) != m_breakableSet.end())
        sweepBreakables();

    float middle = m_visible.height / 2;
    // The boost comes first and is used up here, so this frame neither lands nor scrolls. The
    // protection it gives lasts until the speed turns negative.
    if (m_itemBoost) {
        result.boostKind = m_itemKind;
        jumpWithRetry(false);
        m_itemBoost = false;
        m_invulnerable = true;
    } else if (m_dead) {
        result.deathHandling = true;
        followFall(m_position.y - middle);
    } else if (m_velocity.y < 0) {
        m_invulnerable = false;
        if (m_position.y < kFloorY) {
            result.hit = true;
            resetEnemy();
            m_dead = true;
            result.deathHandling = true;
        } else {
            landOrCrash(result);
        }
    } else if (m_position.y > middle) {
        scrollDown(m_position.y - middle, result);
    }

    m_grumboSprite = m_position;
    advanceMotions(dt);
    return result;
}

void JumpWorld::sweepBreakables() {
    for (Object& p : m_platforms) {
        // Without the running() test each frame would restart the motion's clock and the fade
        // would never finish.
        if (p.position.y != 0 && p.position.y < m_visible.height && belowGrumbo(p) &&
            p.order == asInt(JumpRunDepth::PlatformBreakable) && !p.running())
            deleteAction(p);
    }
}

void JumpWorld::landOrCrash(StepResult& result) {
    auto over = [this](const Object& o) {
        // Landing needs Grumbo's centre above the object's centre by less than half of both
        // heights together: for heights of 20 and 100, by less than 60. The caller has already
        // made sure he is falling.
        return std::fabs(m_position.x - o.position.x) <= o.size.width / 2 + kLandingMargin &&
               o.position.y < m_position.y &&
               m_position.y < o.position.y + (o.size.height + m_grumboSize.height) / 2;
    };
    for (const Object& p : m_platforms) {
        if (p.visible && over(p))
            bounce(result);
    }
    Object& trap = m_traps[m_trapKind];
    if (!trap.visible || !over(trap))
        return;
    // A crumble or a flight already under way is not begun again: the first to end would
    // stop the others anyway.
    if (m_trapKind == 0) {
        if (trap.motion != Motion::Crash)
            crashAction(trap);
        // Returning before the bounce lets Grumbo drop through a crumbling trap; the other kinds
        // carry him.
        return;
    }
    bounce(result);
    if (m_trapKind == 2 && trap.motion != Motion::Bird)
        birdTrap(trap);
}

void JumpWorld::bounce(StepResult& result) {
    result.bounced = true;
    jumpWithRetry(false);
}

void JumpWorld::scrollDown(float d, StepResult& result) {
    m_position.y = m_visible.height / 2;
    // The height of the topmost platform moves with the world, so the next gap is still measured
    // from it.
    m_platformY -= d;
    // Hidden objects are out of the world: moving and resetting them would redraw their due
    // numbers every frame, so only the shown ones scroll.
    auto slide = [d](Object& o) {
        if (!o.visible)
            return false;
        o.position.y -= d;
        return o.position.y < -o.size.height / 2;
    };
    if (slide(m_traps[m_trapKind]))
        resetTrap();
    // Platforms scroll even when hidden: one that has faded away must still pass the bottom edge
    // to be placed again.
    for (Object& p : m_platforms) {
        p.position.y -= d;
        if (p.position.y < -p.size.height / 2) {
            m_platformTag = p.tag;
            resetPlatform();
        }
    }
    if (slide(m_coin))
        resetBonus();
    if (slide(m_enemies[m_enemyKind]))
        resetEnemy();
    if (slide(m_items[m_itemKind]))
        resetItem();
    // Only whole units count: a scroll of 7.9 adds 7.
    m_distance += static_cast<int>(d);
    result.scrolled = d;
}

// Keeps Grumbo at mid-screen during the fall by moving the world. Once he is below the middle `d`
// is negative and objects rise; a platform that would pass the top edge stays where it is.
void JumpWorld::followFall(float d) {
    m_position.y = m_visible.height / 2;
    m_platformY -= d;
    for (Object& p : m_platforms) {
        float y = p.position.y - d;
        if (y <= m_visible.height)
            p.position.y = y;
    }
    auto lift = [d](Object& o) {
        if (!o.visible)
            return false;
        float y = o.position.y - d;
        if (y < -o.size.height / 2)
            return true;
        o.position.y = y;
        return false;
    };
    if (lift(m_traps[m_trapKind]))
        resetTrap();
    if (lift(m_coin))
        resetBonus();
    if (lift(m_enemies[m_enemyKind]))
        resetEnemy();
    if (lift(m_items[m_itemKind]))
        resetItem();
}

void JumpWorld::startMotion(Object& object, Motion motion) {
    object.motion = motion;
    object.motionTime = 0;
    // A fresh motion skips its first advance, so the frame that starts it does not already use up
    // its time.
    object.motionFresh = true;
    object.motionStart = object.position;
}

void JumpWorld::advanceMotions(float dt) {
    for (Object& o : m_platforms)
        advanceMotion(o, dt);
    for (Object& o : m_enemies)
        advanceMotion(o, dt);
    for (Object& o : m_traps)
        advanceMotion(o, dt);
}

void JumpWorld::advanceMotion(Object& o, float dt) {
    if (o.motion == Motion::None)
        return;
    if (o.motionFresh) {
        o.motionFresh = false;
        return;
    }
    float before = o.motionTime;
    float now = before + dt;
    o.motionTime = now;
    switch (o.motion) {
    case Motion::Crash: {
        setPicture(o, now < kCrashFrameSeconds ? kCrumblePicture : kCrumbledPicture);
        auto rise = [](float t) {
            return std::clamp((t - 2 * kCrashFrameSeconds) / kCrashRiseSeconds, 0.0f, 1.0f) * kCrashRise;
        };
        // Adds only the rise since the last frame, because scrolling changes the same coordinate.
        // The rise runs from 0.2 s to 0.4 s: at 0.3 s it has reached 10 of its 20.
        o.position.y += rise(now) - rise(before);
        if (now >= 2 * kCrashFrameSeconds + kCrashRiseSeconds)
            trapVisibleDummy(o);
        break;
    }
    case Motion::Delete:
        if (now >= kDeleteFadeAt)
            trapChangeColor(o);
        if (now >= kDeleteEndAt)
            trapVisible(o);
        break;
    case Motion::Bird: {
        float target = o.scaleX < 0 ? kBirdRightX : kBirdLeftX;
        float t = std::min(now / kBirdFlySeconds, 1.0f);
        // The flight is computed from its starting x, and only x is set, so the trap still scrolls
        // vertically. It arrives after 0.5 s and is removed at 1 s.
        o.position.x = o.motionStart.x + (target - o.motionStart.x) * t;
        if (now >= kBirdEndAt) {
            o.motion = Motion::None;
            removeTrap();
        }
        break;
    }
    case Motion::Patrol: {
        float reach = kPatrolReach * o.patrolSign;
        o.position.x += patrolOffset(now, reach) - patrolOffset(before, reach);
        break;
    }
    case Motion::None:
        break;
    }
}

void JumpWorld::crashAction(Object& trap) {
    startMotion(trap, Motion::Crash);
}

void JumpWorld::deleteAction(Object& object) {
    startMotion(object, Motion::Delete);
}

void JumpWorld::birdTrap(Object& trap) {
    startMotion(trap, Motion::Bird);
}

void JumpWorld::trapVisibleDummy(Object& trap) {
    // The picture is put back before hiding, because resetPlatform() shows a trap again without
    // choosing its picture.
    setPicture(trap, kCrumblePicture);
    hide(trap);
    trap.motion = Motion::None;
    resetTrap();
}

void JumpWorld::trapChangeColor(Object& object) {
    setPicture(object, kFadingPicture);
}

// Ends a fade by hiding the object, with its unfaded picture restored for the next time it is
// shown. A hidden platform no longer carries Grumbo until resetPlatform() makes it visible.
void JumpWorld::trapVisible(Object& object) {
    setPicture(object, kBreakablePicture);
    hide(object);
    object.motion = Motion::None;
    resetTrap();
}
