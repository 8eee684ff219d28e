/*
 * Turns a fairy or friend ID into sheet and frame names and builds the books' animations from
 * them. Names come from printf-style formats filled in two steps, first the ID and then the frame
 * number. The friend functions choose between the card's and the page's artwork by onCard, and the
 * frame-name functions use the same formats as the animations, so showFirstFrame can show the
 * picture an animation begins with.
 */
#include "game/books/BookAnimations.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/books/BookRules.h"
#include "game/care/AnimationUtils.h"
#include "game/care/FairyRules.h"

#include <string>

namespace {

std::string actionSheet(int id, bool onCard) {
    return AnimationUtils::frameName(onCard ? "friend1_%02d" : "friend2_%02d", id);
}

// The doubled percent sign survives the first formatting as the placeholder for the frame number:
// ID 7 on a card gives "friend07_ac1_%02d_1.png", which frame 1 turns into
// "friend07_ac1_01_1.png".
std::string actionFormat(int id, bool onCard) {
    return AnimationUtils::frameName(onCard ? "friend%02d_ac1_%%02d_1.png" : "friend%02d_ac2_%%02d_1.png",
                                     id);
}

// Changes the given animation and returns the same pointer, which must not be null.
pk::Animation* withDelay(pk::Animation* animation, float delay) {
    animation->setDelayPerUnit(delay);
    return animation;
}

} // namespace

std::vector<pk::FiniteTimeAction*> BookAnimations::fairyFlutter(int id) {
    const std::string sheet = AnimationUtils::frameName(FairyRules::sheetFormat(), id);
    const std::string format = AnimationUtils::frameName(FairyRules::frameFormat(), id);
    pk::Animation* forward = AnimationUtils::GetTexturePackerAnimation(sheet, format, FairyRules::kFrames, 1);
    pk::Animation* back =
        AnimationUtils::GetTexturePackerAnimationReverse(sheet, format, FairyRules::kFrames, 1);
    // In playing order: forward first, then back.
    return {pk::Animate::create(withDelay(forward, kFairyFrameSeconds)),
            pk::Animate::create(withDelay(back, kFairyFrameSeconds))};
}

pk::Animation* BookAnimations::friendAction(int id, bool onCard, const FriendBookMotion& motion) {
    // A motion without frames gives an empty animation rather than null, and no sheet or frame
    // name is built for it.
    if (motion.frames < 1) {
        return pk::Animation::create();
    }
    return withDelay(AnimationUtils::GetTexturePackerAnimation(actionSheet(id, onCard),
                                                               actionFormat(id, onCard), motion.frames, 1),
                     motion.delay);
}

pk::Animation* BookAnimations::friendActionReversed(int id, bool onCard, const FriendBookMotion& motion) {
    if (motion.frames < 1) {
        return pk::Animation::create();
    }
    return withDelay(AnimationUtils::GetTexturePackerAnimationReverse(
                         actionSheet(id, onCard), actionFormat(id, onCard), motion.frames, 1),
                     motion.delay);
}

pk::Animation* BookAnimations::friendStill(int id, float seconds) {
    // The sheet is loaded before the lookup below, which finds only frames already in the cache.
    AnimationUtils::loadSheet(AnimationUtils::frameName("friend4_%02d", id));
    pk::Animation* still = pk::Animation::create();
    if (pk::SpriteFrame* frame = pk::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
            AnimationUtils::frameName("friend%02d_normal_01_1.png", id))) {
        still->addSpriteFrame(frame);
    }
    // With a single frame the delay per frame is the whole showing time. If the frame was not
    // found, the animation stays empty.
    return withDelay(still, seconds);
}

std::string BookAnimations::fairyFrame(int id) {
    // The inner call fills in the ID, the outer one the frame number 1.
    return AnimationUtils::frameName(AnimationUtils::frameName(FairyRules::frameFormat(), id), 1);
}

std::string BookAnimations::friendActionFrame(int id, bool onCard) {
    return AnimationUtils::frameName(actionFormat(id, onCard), 1);
}

// A frame that is not in the cache leaves the sprite as it was. The size matters to BaseCompLayer,
// which places the new-entry badge and tests taps by the picture's size.
void BookAnimations::showFirstFrame(pk::Sprite* sprite, const std::string& frame) {
    if (pk::SpriteFrame* first = pk::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame)) {
        sprite->setDisplayFrame(first);
    }
}
