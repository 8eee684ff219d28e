/*
 * Drives Grumbo's poses, walks and idle life, and answers pokes and shakes. An idle timer that
 * cancels itself on firing gives him a walking pose, may move him, settles him into a pose picked
 * by chance and stomach, and is then armed again. Poses go through grumboResting, which stops
 * every action on the sprite before a new one starts, so a callback still waiting behind an older
 * animation is lost. The sheet and pattern members hold the result of the latest
 * getGrumboSpriteName call and must be read before the next one.
 */
#include "game/care/RoomGrumbo.h"

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "game/app/SoundManager.h"
#include "game/care/AnimationUtils.h"
#include "game/care/CareStore.h"
#include "game/care/CareTags.h"
#include "game/care/Fairies.h"
#include "game/care/GrumboMath.h"
#include "game/care/Room.h"
#include "game/care/RoomModeRules.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/UserModel.h"

#include <cmath>

namespace {

// Each key names one timer on the room's layer, so cancelling a poke reset or a shake restart
// leaves the idle step running.
constexpr const char* kIdleKey = "idleStep";
constexpr const char* kPokeResetKey = "pokeReset";
constexpr const char* kShakeRestartKey = "shakeRestart";

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

// --- poses

std::string RoomGrumbo::getGrumboSpriteName(int count, int action) {
    // Besides returning the format, this overwrites m_sheet and m_pattern for the caller to read.
    // The suffix depends on dirt, mode and `count`, so the same action can lead to another sheet
    // later.
    const bool inBath = RoomModeRules::allows(m_room.mode()).bathPictures;
    const std::string suffix = GrumboMath::suffix(m_room.care().dirtGrade, inBath, count);
    m_sheet = GrumboMath::sheetName(GrumboMath::setName(action), suffix);
    m_pattern = GrumboMath::frameFormat(m_sheet);
    return m_pattern;
}

void RoomGrumbo::grumboResting(int action) {
    if (!m_sprite) {
        return;
    }
    m_sprite->stopAllActions();
    // Resolved before the number is stored, so m_actionNumber and the switch see the pose that was
    // drawn and not the request for a random one.
    if (action == GrumboMath::kRandomPose) {
        action = GrumboMath::randomPose(pk::Random::fraction());
    }
    m_actionNumber = action;
    m_room.reloadPlayer();
    grumboSpeakSprite* speech = m_room.speech();
    const int tutorial = m_room.player().getTutorial();
    switch (action) {
    case GrumboMath::kSparkle:
    case GrumboMath::kSparkleMain: {
        const bool main = action == GrumboMath::kSparkleMain;
        m_room.layer().removeChildByTag(asInt(RoomTag::Sparkle));
        m_sparkle = pk::Sprite::create(main ? "kirakira_main1.png" : "kirakira_1.png");
        m_sparkle->setPosition(winSize().width / 2, winSize().height / 2);
        pk::Animation* sparkle =
            AnimationUtils::GetAnimation(main ? "kirakira_main%d.png" : "kirakira_%d.png", 2, 1);
        // Two pictures of 0.5 seconds each make one full twinkle a second.
        sparkle->setDelayPerUnit(0.5f);
        pk::Action* twinkle = pk::RepeatForever::create(pk::Animate::create(sparkle));
        twinkle->setTag(asInt(RoomActionTag::Sparkle));
        m_sparkle->runAction(twinkle);
        m_room.layer().addChild(m_sparkle.get(), asInt(RoomZ::Sparkle), asInt(RoomTag::Sparkle));
        // The sparkle is a sprite of its own, so Grumbo gets no new animation: his actions are
        // already stopped and he keeps his last picture.
        return;
    }
    case GrumboMath::kSit:
        if (tutorial == RoomRules::kTutorialNaming) {
            if (speech) {
                speech->show(9);
            }
        }
        break;
    case GrumboMath::kEat:
        m_sprite->setZOrder(asInt(RoomZ::GrumboEating));
        break;
    case GrumboMath::kBow:
        if (speech && tutorial != RoomRules::kTutorialNaming) {
            // The call acts on the room as well as answering, so it is made only when there is a
            // speech sprite and the naming step is not running.
            if (m_room.clearEatenFood()) {
                speech->show(12);
            } else {
                speech->show(8);
            }
        }
        break;
    case GrumboMath::kThanks:
        if (speech) {
            speech->show(13);
        }
        break;
    case GrumboMath::kCheers:
        // The gain belongs to the pose itself, so every replay of the cheers grants it again.
        CareStore::trustGain();
        break;
    default:
        break;
    }
    runGrumboAnimation(action);
}

void RoomGrumbo::runGrumboAnimation(int action) {
    using Source = GrumboAnimationPlan::Source;
    const int scrubs = m_room.scrubCount();
    // The count goes into the picture suffix: the scrubs so far for the bath, the clean-bath value
    // for the cheers whatever the scrubs were, and 1 for other poses.
    const int count = action == GrumboMath::kBath     ? scrubs
                      : action == GrumboMath::kCheers ? GrumboMath::kBathCleanScrub
                                                      : 1;
    // Held in a local string, since the Standing branch calls getGrumboSpriteName again and
    // overwrites m_pattern.
    const std::string format = getGrumboSpriteName(count, action);
    const float r = GrumboMath::drawsForPlan(action) ? pk::Random::fraction() : 0;
    const GrumboAnimationPlan plan = GrumboMath::animationPlan(action, r, scrubs);

    pk::Animation* animation = nullptr;
    if (plan.source == Source::OwnFiles) {
        animation = pk::Animation::create();
        for (int frame : plan.frames) {
            animation->addSpriteFrameWithFileName(AnimationUtils::frameName(format, frame));
        }
    } else if (plan.source == Source::Standing) {
        // The scratch did not come: he just stands, in the standing set's picture.
        getGrumboSpriteName(1, GrumboMath::kNormal);
        animation = AnimationUtils::sheetAnimation(m_sheet, m_pattern, plan.frames);
    } else {
        animation = AnimationUtils::sheetAnimation(m_sheet, format, plan.frames);
    }
    animation->setDelayPerUnit(plan.delay);
    m_animation = animation;
    // Show the first picture at once, so Grumbo has his size before the first frame step.
    if (!animation->getFrames().empty()) {
        m_sprite->setDisplayFrame(animation->getFrames().front().get());
    }

    pk::Action* play = nullptr;
    if (plan.loops == GrumboAnimationPlan::kForever) {
        play = pk::RepeatForever::create(pk::Animate::create(animation));
    } else {
        animation->setLoops(static_cast<unsigned>(plan.loops));
        pk::Animate* once = pk::Animate::create(animation);
        // The unlock hangs on the end of this animation, so the thanks need a plan with a finite
        // number of loops, and another pose set too early would drop the unlock.
        if (action == GrumboMath::kThanks) {
            play = pk::Sequence::create(once, pk::CallFunc::create([this] { m_room.lockButtons(false); }));
        } else {
            play = once;
        }
    }
    m_action = play;
    m_sprite->runAction(play);
}

void RoomGrumbo::removeSparkle() {
    if (m_sparkle) {
        m_sparkle->removeFromParent();
        m_sparkle = nullptr;
    }
}

// --- walks

pk::FiniteTimeAction* RoomGrumbo::moveManager(pk::Sprite* sprite) {
    if (!sprite) {
        return nullptr;
    }
    // His feet stay above the button row.
    float floor = 0;
    if (const std::optional<float> row = m_room.buttonRowTop()) {
        // The position is the sprite's centre, so half the height would put the feet right on the
        // row; dividing by 1.5 leaves a gap. With the row's top at 60 and a height of 150 the
        // floor is 60 + 100 = 160, and the feet stay 25 above the buttons.
        floor = *row + sprite->getContentSize().height / 1.5f;
    }
    const WalkEdges edges =
        GrumboMath::walkEdges(sprite->getPosition(), sprite->getContentSize(), winSize(), floor);
    // Drawn into named values because C++ does not fix the order in which call arguments are
    // evaluated.
    const float rx = pk::Random::fraction();
    const float ry = pk::Random::fraction();
    const float rt = pk::Random::fraction();
    const std::optional<WalkMove> move = GrumboMath::walkMove(edges, rx, ry, rt);
    if (!move) {
        return nullptr;
    }
    return pk::MoveBy::create(move->seconds, move->delta);
}

void RoomGrumbo::moveCenterPosition() {
    if (!m_sprite) {
        return;
    }
    m_sprite->stopAllActions();
    // An idle step during the show would set a new pose and break off the walk, so the timer stays
    // off until startIdleStep is called.
    stopIdleStep();
    m_sprite->setTag(asInt(RoomTag::GrumboInShow));
    getGrumboSpriteName(1, GrumboMath::kWalk);
    pk::Animation* walk = AnimationUtils::sheetAnimation(m_sheet, m_pattern, {1, 2});
    // Steps and movement are two parallel actions. The steps loop for ever, so he keeps treading
    // after he arrives until the next pose stops him.
    pk::Action* walking = pk::RepeatForever::create(pk::Animate::create(walk));
    walking->setTag(asInt(RoomActionTag::CentreWalk));
    m_sprite->runAction(walking);
    const pk::Size win = winSize();
    if (RoomModeRules::allows(m_room.mode()).mealWalk) {
        m_sprite->runAction(
            pk::MoveTo::create(kMealCentreSeconds, {win.width / 2, kMealCentreHeightShare * win.height}));
    } else {
        m_sprite->runAction(
            pk::MoveTo::create(RoomRules::kShowCentreSeconds, {win.width / 2, win.height / 2}));
    }
}

void RoomGrumbo::grumboStandPoint() {
    if (m_sprite) {
        // The shift is relative to where he stands, so a second call would move him again.
        m_sprite->setPosition(m_sprite->getPosition() - pk::Point{kStandPointLeft, kStandPointDown});
    }
}

bool RoomGrumbo::inGrumboBox(pk::Point location) const {
    if (!m_sprite) {
        return false;
    }
    const pk::Size size = m_sprite->getContentSize();
    const pk::Point at = m_sprite->getPosition();
    // The box is built around the centre: at (160, 240) with a size of 100 by 120 it spans 110 to
    // 210 across and 180 to 300 upwards.
    return pk::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height)
        .containsPoint(location);
}

// --- the idle step

void RoomGrumbo::startIdleStep() {
    // Dropping a pending timer first makes a repeated call restart the wait instead of adding a
    // second step.
    m_room.layer().unschedule(kIdleKey);
    m_room.layer().schedule([this](float dt) { idleStep(dt); }, kIdleKey, GrumboMath::kIdleSeconds);
}

void RoomGrumbo::stopIdleStep() {
    m_room.layer().unschedule(kIdleKey);
}

void RoomGrumbo::idleStep(float) {
    m_room.layer().unschedule(kIdleKey);
    // The walking pose comes before the movement, because setting it afterwards would stop the
    // move.
    grumboResting(GrumboMath::kWalk);
    m_room.reloadPlayer();
    if (m_room.player().getLevel() == m_room.levelMark()) {
        // The show cancels the idle step; it is armed again when the room is free.
        if (RoomModeRules::allows(m_room.mode()).startLevelUp) {
            m_room.startLevelUpShow();
        }
        return;
    }
    const int next = GrumboMath::idleAction(pk::Random::fraction(), m_room.player().getStomach());
    // kNormal means staying put. moveManager also gives null without a sprite or a possible move,
    // and in each of these cases the pose is set at once.
    pk::FiniteTimeAction* walk = next == GrumboMath::kNormal ? nullptr : moveManager(m_sprite.get());
    if (walk) {
        m_sprite->runAction(
            pk::Sequence::create(walk, pk::CallFunc::create([this, next] { grumboResting(next); })));
    } else {
        grumboResting(next);
    }
    // The wait runs alongside the walk, so the next step replaces whatever he is still doing by
    // then.
    startIdleStep();
}

// --- pokes and shakes

void RoomGrumbo::poked() {
    grumboSpeakSprite* speech = m_room.speech();
    // The draw is tested last and succeeds about one time in three: 0.5 gives 1.5, cut to 1, and
    // he talks; 0.2 gives 0 and 0.8 gives 2, and he stays silent.
    if (speech && RoomModeRules::allows(m_room.mode()).randomTalk &&
        m_room.player().getTutorial() > RoomRules::kTutorialNaming &&
        static_cast<int>(std::trunc(pk::Random::fraction() * 3)) == 1) {
        speech->show(grumboSpeakSprite::kRandomTalkLine);
    }
    const PokeStep poke = GrumboMath::poke(m_pokeCount);
    m_pokeCount = poke.count;
    if (poke.startResetTimer) {
        m_room.layer().scheduleOnce([this](float) { m_pokeCount = 0; }, kPokeResetKey,
                                    GrumboMath::kPokeResetSeconds);
    }
    if (poke.fairy) {
        // The run of pokes has paid off; a reset still pending would otherwise wipe the count of
        // the next run halfway.
        m_room.layer().unschedule(kPokeResetKey);
        m_room.showFairy(Fairies::kGrumboPokes, true);
    }
}

void RoomGrumbo::startShakeGesture() {
    // A start by hand replaces the pending restart, which would otherwise reset the detector in
    // the middle of a new gesture.
    m_room.layer().unschedule(kShakeRestartKey);
    m_room.reloadPlayer();
    if (m_room.player().getTutorial() < RoomRules::kTutorialNamed) {
        return;
    }
    m_shake.reset();
    m_room.layer().setAccelerometerInterval(ShakeDetector::kIntervalSeconds);
    m_room.layer().setAccelerometerEnabled(true);
}

void RoomGrumbo::stopShakeGesture() {
    m_room.layer().setAccelerometerEnabled(false);
}

void RoomGrumbo::didAccelerate(const pk::Acceleration& acceleration) {
    if (!m_shake.sample(acceleration)) {
        return;
    }
    m_room.showFairy(Fairies::kShake, true);
    SoundManager::sharedManager()->playSound(SoundManager::kHiyoshi);
    // The sensor rests until the restart timer fires, so one long shake does not bring the fairy
    // and the sound again and again.
    stopShakeGesture();
    m_room.layer().scheduleOnce([this](float) { startShakeGesture(); }, kShakeRestartKey,
                                ShakeDetector::kRestartSeconds);
}
