/*
 * Builds the sprite's animations from short picture sequences and runs them as engine actions. The
 * create methods only build an action, while the methods named after the animations run it. The
 * somersault alone raises m_jumping, and either its closing callback or stopAnimations lowers it
 * again. Starting an animation does not stop one already running, so the caller does that first.
 */
#include "game/jump/JumpGameGrumbo.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"

#include <initializer_list>

namespace {

pk::Animate* flipBook(std::initializer_list<const char*> pictures) {
    pk::Animation* animation = pk::Animation::create();
    for (const char* picture : pictures)
        animation->addSpriteFrameWithFileName(picture);
    animation->setDelayPerUnit(JumpGameGrumbo::kFrameSeconds);
    return pk::Animate::create(animation);
}

} // namespace

JumpGameGrumbo* JumpGameGrumbo::create(const std::string& file) {
    auto* grumbo = new JumpGameGrumbo();
    grumbo->initWithFile(file);
    grumbo->autorelease();
    return grumbo;
}

pk::FiniteTimeAction* JumpGameGrumbo::createJumpAnimation() {
    return flipBook({kStandPicture, kCrouchPicture});
}

pk::FiniteTimeAction* JumpGameGrumbo::createJumpBaseAnimation() {
    // Two pictures of 0.1 s and a turn of 0.8 s make about one second. The callback stands last so
    // that isJumping holds until the turn is complete.
    return pk::Sequence::create(createJumpAnimation(),
                                pk::RotateBy::create(kSomersaultSeconds, kSomersaultDegrees),
                                pk::CallFunc::create([this] { jumpActionEnd(); }));
}

pk::FiniteTimeAction* JumpGameGrumbo::createMantAnimation() {
    // The flapping loop has no end, so it is started when the opening frames are over.
    return pk::Sequence::create(
        flipBook({kStandPicture, kCapePicture1}), pk::CallFunc::create([this] {
            runAction(pk::RepeatForever::create(flipBook({kCapePicture1, kCapePicture2})));
        }));
}

void JumpGameGrumbo::jumpAnimation() {
    setRotation(0);
    runAction(createJumpAnimation());
}

void JumpGameGrumbo::jumpBaseAnimation() {
    m_jumping = true;
    // RotateBy turns from the current angle, so a turn cut short earlier would otherwise leave him
    // tilted.
    setRotation(0);
    runAction(createJumpBaseAnimation());
}

void JumpGameGrumbo::mantAnimation() {
    runAction(createMantAnimation());
}

void JumpGameGrumbo::stopAnimations() {
    stopAllActions();
    // The stopped sequence never reaches its callback, so the flag is lowered here.
    m_jumping = false;
}

void JumpGameGrumbo::jumpActionEnd() {
    m_jumping = false;
}
