/*
 * Runs the level-up show and the friend's evolution as chains of short stages on the room's layer.
 * The level-up chain puts up its pictures, picks the next mode, and ends either in a story scene
 * or in endLevelUpShow, which frees the room. The evolution goes from molt to skin to light effect
 * to text; its stages start one another from action callbacks and layer timers, so stopping such
 * an action or timer halts the chain. New friend forms are stored before they are shown, and a
 * refused write cuts the show short and hands the room back.
 */
#include "game/care/RoomGrowth.h"

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"
#include "game/app/Screens.h"
#include "game/app/SoundManager.h"
#include "game/books/StoryProgress.h"
#include "game/books/StoryRules.h"
#include "game/care/AnimationUtils.h"
#include "game/care/CareStore.h"
#include "game/care/CareTags.h"
#include "game/care/FriendRules.h"
#include "game/care/GrowthRules.h"
#include "game/care/GrumboMath.h"
#include "game/care/Room.h"
#include "game/care/RoomModeRules.h"
#include "game/store/UserModel.h"

namespace {

// These name timers on the room's layer. The two fades need different keys, because stepBackdrop
// unschedules by key and has to stop only the fade that called it.
constexpr const char* kEffectKey = "evolutionEffect";
constexpr const char* kFadeOutKey = "fadeOutBackGround";
constexpr const char* kFadeInKey = "fadeInBackGround";
constexpr const char* kEvolutionTextKey = "evolutionText";

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

// --- the level-up show

void RoomGrowth::storyProgressCheck() {
    m_room.reloadPlayer();
    StoryProgress::unlockUpTo(StoryRules::storiesForLevel(m_room.player().getLevel()));
}

void RoomGrowth::startLevelUpShow() {
    // This mode lasts until levelUpBranch replaces it with one that tells whether an evolution
    // goes with the level.
    m_room.setMode(RoomMode::LevelUp);
    m_room.lvUpKira();
}

void RoomGrowth::levelUpBranch() {
    pk::Layer& room = m_room.layer();
    const std::optional<int> friendLevel = CareStore::nextFriendLevel();
    // True only when the level is exactly the one the next form asks for: with a next form at
    // level 12, level 12 evolves and level 13 does not.
    const bool evolving = friendLevel && m_room.player().getLevel() == *friendLevel;
    m_room.lockButtons(true);
    // Grumbo's balloon would cover the banner.
    m_room.closeStomachBalloon();
    const pk::Size win = winSize();
    removeLevelUpPictures();
    m_lvUpImage = pk::Sprite::create("main_levelup.png");
    m_lvUpImage->setPosition(win.width / 2, RoomRules::kShowTextHeightShare * win.height);
    m_nextImage = pk::Sprite::create("main_touchtonext.png");
    m_nextImage->setPosition(win.width / 2, kTouchToNextHeightShare * win.height);
    room.addChild(m_lvUpImage.get(), asInt(RoomZ::LevelUp), asInt(RoomTag::LevelUpImage));
    room.addChild(m_nextImage.get(), asInt(RoomZ::TouchToNext), asInt(RoomTag::NextImage));
    for (pk::Sprite* picture : {m_lvUpImage.get(), m_nextImage.get()}) {
        picture->setOpacity(0);
        picture->runAction(pk::FadeIn::create(GrowthRules::kLevelUpFadeSeconds));
    }
    // The sequence runs on the layer and not on Grumbo, since the walk and each new pose stop all
    // actions on his sprite and would cut it off. The first delay equals the length of the show's
    // walk to the centre, so the cheers start as he arrives.
    room.runAction(pk::Sequence::createWithArray(
        {pk::CallFunc::create([this] { m_room.moveCenterPosition(); }),
         pk::DelayTime::create(RoomRules::kShowCentreSeconds),
         pk::CallFunc::create([this] { m_room.grumboResting(GrumboMath::kCheers); }),
         pk::DelayTime::create(RoomRules::kShowCentreSeconds),
         pk::CallFunc::create([this] { m_room.grumboResting(GrumboMath::kSparkleMain); })}));
    SoundManager::sharedManager()->playSound(SoundManager::kLevelUp);
    m_room.setMode(evolving ? RoomMode::LevelUpEvolving : RoomMode::LevelUpSeen);
    // An empty result means the write was refused. That is only remembered here; showstory and
    // endLevelUpShow try again through levelTutorialStored.
    m_levelTutorialStored = CareStore::tutorialOnLevelUp().has_value();
    m_levelStepRefused = false;
    m_room.reloadPlayer();
    m_room.fillExpGauge(GrowthRules::kLevelUpFillSeconds);
}

void RoomGrowth::removeLevelUpPictures() {
    // Clearing each reference after the removal makes a repeated call harmless, which matters
    // because the show's start, its end and the evolution's text all come through here.
    for (pk::RefPtr<pk::Sprite>* picture : {&m_lvUpImage, &m_nextImage}) {
        if (*picture) {
            (*picture)->removeFromParent();
            *picture = nullptr;
        }
    }
}

void RoomGrowth::endLevelUpShow() {
    removeLevelUpPictures();
    // The next mode is worked out from the current one, so the choice levelUpBranch made between
    // its two modes must still stand at this point.
    m_room.setMode(RoomModeRules::afterLevelUpShow(m_room.mode()));
    // The new level is now the room's, so the show does not start again at the next idle step,
    // unless what it brings was not stored.
    m_room.reloadPlayer();
    if (levelTutorialStored() && !m_levelStepRefused) {
        // idleStep looks for a level equal to this mark, so the mark moves one past the level:
        // after level 7 it becomes 8. Left alone it would still be 7, and a later idle step could
        // celebrate the same level again.
        m_room.setLevelMark(m_room.player().getLevel() + 1);
    }
    m_room.lockButtons(false);
    m_room.startIdleStep();
}

bool RoomGrowth::levelTutorialStored() {
    // The write is repeated only while the last try failed. Clearing m_levelStepRefused here loses
    // nothing: showstory sets it only after this method has returned true, and then this branch is
    // skipped until the next levelUpBranch.
    if (!m_levelTutorialStored) {
        m_levelTutorialStored = CareStore::tutorialOnLevelUp().has_value();
        m_levelStepRefused = false;
    }
    return m_levelTutorialStored;
}

void RoomGrowth::storyNumber() {
    m_room.reloadPlayer();
    showstory(StoryRules::storiesShownAtLevel(m_room.player().getLevel()));
}

void RoomGrowth::showstory(int count) {
    // A second touch while the scene is changing would otherwise plan and open the story twice.
    if (m_storyShown) {
        return;
    }
    // A level whose progress code the store refused opens no story: the show comes again.
    if (!levelTutorialStored()) {
        endLevelUpShow();
        return;
    }
    m_storyShown = true;
    m_room.reloadPlayer();
    // The plan is made from the unlocked count as it stood before this show, so it has to come
    // before unlockUpTo raises that count.
    const std::optional<StoryShow> show = StoryRules::showPlan(
        StoryProgress::unlockedCount(), count, StoryProgress::catalogueCount(), m_room.player().getLevel(),
        CareStore::nextFriendLevel(), CareStore::ownedFriendCount());
    if (!show) {
        // Every story is told: the show ends here instead of waiting for ever.
        endLevelUpShow();
        return;
    }
    // The friend is stored before any story is unlocked, so a refusal leaves the story progress as
    // it was for the next try.
    if (show->addFirstFriend && !CareStore::addFriendForm(1)) {
        // The friend the story brings is not stored: no story, and the show comes again.
        m_storyShown = false;
        // Keeps endLevelUpShow from moving the level mark, even though the progress code itself is
        // stored.
        m_levelStepRefused = true;
        endLevelUpShow();
        return;
    }
    StoryProgress::unlockUpTo(show->last);
    pk::Scene* story = openStory(show->first, show->mode);
    // The stories are unlocked by now and nothing was refused, so a scene that does not open just
    // ends the show and the level still counts as seen.
    if (!story) {
        endLevelUpShow();
        return;
    }
    m_room.layer().setTouchEnabled(false);
    pk::Director::sharedDirector()->replaceScene(
        pk::TransitionFade::create(GrowthRules::kStoryFadeSeconds, story, pk::Color3B::white()));
}

// --- the friend's evolution

void RoomGrowth::startEvolution() {
    m_room.setMode(RoomMode::Evolution);
    // A form's number follows from how many are owned: with 2 owned, form 3 is the one stored
    // here.
    const int owned = CareStore::ownedFriendCount();
    if (!CareStore::addFriendForm(owned + 1)) {
        // The new form is not stored, so no evolution is shown; it joins at a later room entry.
        m_room.leaveMode(RoomMode::Evolution);
        m_room.lockButtons(false);
        m_room.grumboResting(GrumboMath::kHandUp);
        m_room.startIdleStep();
        return;
    }
    if (pk::Sprite* grumbo = m_room.grumbo()) {
        // The skin is later laid where Grumbo stands now, and the friend's walk and the light
        // effect are placed from the screen centre, so he has to molt there.
        grumbo->setPosition(winSize().width / 2, winSize().height / 2);
    }
    m_room.lockButtons(true);
    moltAnimation();
}

void RoomGrowth::moltAnimation() {
    if (pk::Sprite* friendSprite = m_room.friendSprite()) {
        friendSprite->stopAllActions();
    }
    pk::Sprite* grumbo = m_room.grumbo();
    if (!grumbo) {
        return;
    }
    grumbo->stopAllActions();
    pk::Animation* molt = AnimationUtils::GetTexturePackerAnimation("gr_molt", "gr_molt%02d_1.png",
                                                                    GrowthRules::kMoltFrames, 1);
    molt->setDelayPerUnit(GrowthRules::kMoltFrameSeconds);
    if (!molt->getFrames().empty()) {
        grumbo->setDisplayFrame(molt->getFrames().front().get());
    }
    // The next stage hangs on this sequence. Giving Grumbo a new pose before the molt ends would
    // stop his actions, drop friendMoveMolt and leave the evolution standing with the buttons
    // locked.
    grumbo->runAction(
        pk::Sequence::create(pk::Animate::create(molt), pk::CallFunc::create([this] { friendMoveMolt(); })));
}

void RoomGrowth::friendMoveMolt() {
    pk::Sprite* grumbo = m_room.grumbo();
    // Taken before grumboStandPoint shifts him, because the skin has to lie where he molted and
    // not where he steps aside to.
    const pk::Point before = grumbo->getPosition();
    pk::Animation* last = AnimationUtils::GetTexturePackerAnimation(
        "gr_molt", "gr_molt%02d_1.png", GrowthRules::kMoltLastFrame, GrowthRules::kMoltLastFrame);
    last->setDelayPerUnit(GrowthRules::kMoltLastFrameSeconds);
    grumbo->runAction(pk::Animate::create(last));
    m_room.grumboStandPoint();

    AnimationUtils::loadSheet("skin");
    pk::Sprite* skin = pk::Sprite::createWithSpriteFrameName("skin01_1.png");
    // An empty sprite takes the place of a missing frame, so friendEatAcion still finds a node
    // under the ShedSkin tag to carry the eating animation.
    if (!skin) {
        skin = pk::Sprite::create();
    }
    skin->setPosition(before);
    m_room.layer().addChild(skin, asInt(RoomZ::Skin), asInt(RoomTag::ShedSkin));

    pk::Sprite* friendSprite = m_room.friendSprite();
    // Without a friend there is no walk to wait for; the skin still goes through its own animation
    // and the chain carries on.
    if (!friendSprite) {
        friendEatAcion();
        return;
    }
    friendSprite->stopAllActions();
    const pk::Point eatAt{winSize().width / 2 + GrowthRules::kFriendEatsFromCentre, winSize().height / 2};
    friendSprite->runAction(pk::Sequence::create(pk::MoveTo::create(GrowthRules::kFriendToSkinSeconds, eatAt),
                                                 pk::CallFunc::create([this] { friendEatAcion(); })));
}

void RoomGrowth::friendEatAcion() {
    if (pk::Sprite* friendSprite = m_room.friendSprite()) {
        friendSprite->stopAllActions();
        friendSprite->runAction(m_room.friendAction(FriendRules::kEat));
    }
    pk::Node* skin = m_room.layer().getChildByTag(asInt(RoomTag::ShedSkin));
    if (!skin) {
        deleteSkin();
        return;
    }
    pk::Animation* eaten =
        AnimationUtils::GetTexturePackerAnimation("skin", "skin%02d_1.png", GrowthRules::kSkinFrames, 1);
    eaten->setDelayPerUnit(GrowthRules::kSkinFrameSeconds);
    // The skin's animation sets the length of the meal. The friend's eating has no callback and is
    // simply stopped by deleteSkin.
    skin->runAction(
        pk::Sequence::create(pk::Animate::create(eaten), pk::CallFunc::create([this] { deleteSkin(); })));
}

void RoomGrowth::deleteSkin() {
    m_room.layer().removeChildByTag(asInt(RoomTag::ShedSkin));
    if (pk::Sprite* friendSprite = m_room.friendSprite()) {
        friendSprite->stopAllActions();
    }
    // The zero delay hands the effect to the layer's scheduler, so it does not start from inside
    // the callback of the skin that was just removed.
    m_room.layer().scheduleOnce([this](float) { evolutionEffectAnimation(); }, kEffectKey, 0);
}

void RoomGrowth::evolutionEffectAnimation() {
    pk::Layer& room = m_room.layer();
    const pk::Point centre{winSize().width / 2, winSize().height / 2};
    pk::Animation* burst =
        AnimationUtils::GetAnimation("friend_evolutionEffect%02d_1.png", GrowthRules::kEffectFrames, 1);
    burst->setDelayPerUnit(GrowthRules::kEffectFrameSeconds);
    pk::Sprite* effect = pk::Sprite::create();
    if (!burst->getFrames().empty()) {
        effect->setDisplayFrame(burst->getFrames().front().get());
    }
    effect->setPosition(centre);
    room.addChild(effect, asInt(RoomZ::EvolutionEffect), asInt(RoomTag::EvolutionEffect));
    // Two things now run side by side: the burst, whose end starts the fade back, and the timer
    // below, which makes the backdrop opaque. Both fades step the same opacity in opposite
    // directions, so the burst has to outlast the rise or they would work against each other.
    effect->runAction(pk::Sequence::create(pk::Animate::create(burst),
                                           pk::CallFunc::create([this] { deleteEvolutionEffect(); })));

    // stepBackdrop finds its sprite by tag, so an older backdrop left in place could be stepped
    // instead of the new one.
    room.removeChildByTag(asInt(RoomTag::EvolutionBackdrop));
    pk::Sprite* backdrop = pk::Sprite::create("home_background.png");
    backdrop->setPosition(centre);
    backdrop->setOpacity(0);
    room.addChild(backdrop, asInt(RoomZ::EvolutionBackdrop), asInt(RoomTag::EvolutionBackdrop));
    room.schedule([this](float dt) { fadeOutBackGround(dt); }, kFadeOutKey, GrowthRules::kFadeSeconds);
}

bool RoomGrowth::stepBackdrop(int delta, const char* key) {
    pk::Node* backdrop = m_room.layer().getChildByTag(asInt(RoomTag::EvolutionBackdrop));
    if (backdrop) {
        backdrop->setOpacity(
            static_cast<unsigned char>(GrowthRules::fadeStep(backdrop->getOpacity(), delta)));
    }
    // The end is tested by equality, which relies on fadeStep landing exactly on 255 or 0. A
    // missing backdrop also stops the timer, but the result is then false, so the caller does not
    // go on to its next stage.
    const bool done = !backdrop || backdrop->getOpacity() == (delta > 0 ? 255 : 0);
    if (done) {
        m_room.layer().unschedule(key);
    }
    return backdrop && done;
}

void RoomGrowth::fadeOutBackGround(float) {
    // Despite the name, the backdrop's opacity rises here and the room vanishes behind it. The
    // rest runs once, on the step that reaches 255.
    if (!stepBackdrop(GrowthRules::kFadeStep, kFadeOutKey)) {
        return;
    }
    m_room.setMode(RoomModeRules::afterEvolution(m_room.mode()));
    // Behind the opaque backdrop the friend takes its new form.
    m_room.loadFriendAnimations();
    // The action has to be requested after loadFriendAnimations, or it would be built from the old
    // form's frames.
    if (pk::Sprite* friendSprite = m_room.friendSprite()) {
        friendSprite->stopAllActions();
        friendSprite->runAction(m_room.friendAction(FriendRules::kStand));
    }
}

void RoomGrowth::deleteEvolutionEffect() {
    m_room.layer().removeChildByTag(asInt(RoomTag::EvolutionEffect));
    m_room.layer().schedule([this](float dt) { fadeInBackGround(dt); }, kFadeInKey,
                            GrowthRules::kFadeSeconds);
}

void RoomGrowth::fadeInBackGround(float) {
    if (!stepBackdrop(-GrowthRules::kFadeStep, kFadeInKey)) {
        return;
    }
    m_room.layer().removeChildByTag(asInt(RoomTag::EvolutionBackdrop));
    m_room.layer().scheduleOnce([this](float) { shwoEvolutionoText(); }, kEvolutionTextKey,
                                GrowthRules::kTextAfterFadeSeconds);
}

void RoomGrowth::shwoEvolutionoText() {
    pk::Layer& room = m_room.layer();
    pk::SpriteFrameCache* frames = pk::SpriteFrameCache::sharedSpriteFrameCache();
    frames->removeSpriteFramesFromFile("gr_molt.plist");
    frames->removeSpriteFramesFromFile("skin.plist");
    // Called directly and not through the timer, so Grumbo leaves his last molt picture at once.
    m_room.idleStep();
    if (pk::Sprite* friendSprite = m_room.friendSprite()) {
        friendSprite->stopAllActions();
        friendSprite->runAction(m_room.friendAction(FriendRules::kAction2));
        m_room.friendWalkLater();
    }
    const pk::Size win = winSize();
    pk::Sprite* text = pk::Sprite::create("evolution_text.png");
    text->setPosition(win.width / 2, win.height / 2 + kEvolutionTextAboveCentre);
    room.addChild(text, asInt(RoomZ::EvolutionText), asInt(RoomTag::EvolutionText));
    if (pk::Sprite* friendSprite = m_room.friendSprite()) {
        pk::Sprite* arrow = pk::Sprite::create("main_arrow.png");
        const pk::Size size = friendSprite->getContentSize();
        // As a child of the friend, the arrow uses the friend's own coordinates and moves along
        // with it: on a friend 80 wide and 100 high it sits at (40, 105), just above the head.
        arrow->setPosition(size.width / 2, size.height + 5);
        friendSprite->addChild(arrow, asInt(FriendZ::Arrow), asInt(FriendTag::Arrow));
    }
    removeLevelUpPictures();
    m_nextImage = pk::Sprite::create("main_touchtonext.png");
    m_nextImage->setPosition(win.width / 2, kTouchToNextHeightShare * win.height);
    room.addChild(m_nextImage.get(), asInt(RoomZ::TouchToNext), asInt(RoomTag::NextImage));
    // Set last, because idleStep above picks Grumbo's pictures by the mode the fade left behind.
    m_room.setMode(RoomMode::EvolutionText);
}

void RoomGrowth::evolutionTextTouched() {
    if (!m_room.isEvolutionShare()) {
        // The picture is taken before the dialog opens, so the dialog is not in it. The mode is
        // left alone here, and a touch after the share flag is set takes the path below.
        m_room.createScreenShot();
        m_room.dialog("", "跟好友们分享好友进化这个消息，我们就会跟你披露妖精的线索哦！",
                      RoomRules::kDialogEvolutionShare, "取消", "LINE , Twitter , Facebook", true);
        return;
    }
    // The flag is used up here, so the next evolution asks for a share of its own.
    m_room.setEvolutionShare(false);
    m_room.leaveMode(RoomMode::EvolutionText);
    m_room.layer().setTouchEnabled(false);
    if (pk::Scene* story = openStory(StoryProgress::unlockedCount(), StoryRules::kModeAfterEvolution)) {
        pk::Director::sharedDirector()->replaceScene(story);
    }
}
