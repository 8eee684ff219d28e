/*
 * Runs the dirt and trash timers, the clean menu, and the sweep and the bath from first touch to
 * closing show. The two timers step the care values and put up flies, a disease marker, a
 * cockroach or trash. A menu button sets the mode or starts the walk to the bath; touches then
 * sweep pieces or scrub, and the finished job is passed to the room's lvUpKira. Both jobs close
 * through endCareShow, which asks the store for the gain and plays the show or falls back when
 * refused. Timers and most sprites live on the room's layer, while the flies and the marker hang
 * on Grumbo.
 */
#include "game/care/RoomCleaning.h"

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "game/app/SoundManager.h"
#include "game/care/AnimationUtils.h"
#include "game/care/CareTags.h"
#include "game/care/CleanModalLayer.h"
#include "game/care/CleanRules.h"
#include "game/care/CookroachSprite.h"
#include "game/care/FliesSprite.h"
#include "game/care/GrumboMath.h"
#include "game/care/Room.h"
#include "game/care/RoomModeRules.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/UserModel.h"
#include "game/util/MenuItemImageEX.h"

namespace {

// Timer keys on the room's layer. Each is used both to schedule and to unschedule, so a step can
// replace or cancel its own pending call.
constexpr const char* kDirtKey = "dirtStep";
constexpr const char* kTrashKey = "trashStep";
constexpr const char* kScrubLaterKey = "scrubLater";
constexpr const char* kBathCentreKey = "bathCentre";
constexpr const char* kBathAlertKey = "bathAlert";
constexpr const char* kBroomSoundKey = "broomSound";
constexpr const char* kSpongePicture = "main_sponge.png";
// The hint: over Grumbo's right hand side, bobbing.
constexpr float kSpongeRight = 60;
constexpr float kSpongeUp = 20;
constexpr float kSpongeBob = 14;
constexpr float kSpongeBobSeconds = 0.4f;

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

pk::Layer& RoomCleaning::room() {
    return m_room.layer();
}

// --- the care steps

void RoomCleaning::bathManager(float) {
    // This runs from its timer and also directly from bathEndAction. Dropping the pending call
    // first keeps a second timer from running beside the one armed below.
    room().unschedule(kDirtKey);
    const DirtStep step = CareStore::dirtStep(m_room.care());
    if (step.disease) {
        showDiseaseMarker();
    }
    if (step.flies) {
        showFlies();
    }
    // The chain goes on only while the step asks for it; otherwise it rests until bathManager is
    // called again.
    if (step.rearm) {
        room().scheduleOnce([this](float dt) { bathManager(dt); }, kDirtKey, CareRules::kDirtStepSeconds);
    }
}

void RoomCleaning::trashManager(float) {
    // Same pattern as bathManager: cancel, step the care values, show the result, and arm again
    // only if the step says so.
    room().unschedule(kTrashKey);
    const TrashUpdate update = CareStore::trashStep(m_room.care());
    if (update.step.cockroach) {
        addCockroach();
    }
    placeTrash(update.added);
    if (update.step.rearm) {
        room().scheduleOnce([this](float dt) { trashManager(dt); }, kTrashKey, CareRules::kTrashStepSeconds);
    }
}

void RoomCleaning::placeTrash(const std::vector<TrashPiece>& pieces) {
    for (const TrashPiece& piece : pieces) {
        // The slot number is part of the tag, so slot 3 is found at TrashBase + 3. An old picture
        // in the slot is removed first, because sweep looks a piece up by this tag and expects one
        // per slot.
        room().removeChildByTag(asInt(RoomTag::TrashBase) + piece.slot);
        pk::Sprite* trash = pk::Sprite::create(piece.picture);
        trash->setPosition(piece.position);
        room().addChild(trash, asInt(RoomZ::Trash), asInt(RoomTag::TrashBase) + piece.slot);
    }
}

void RoomCleaning::showFlies() {
    pk::Sprite* grumbo = m_room.grumbo();
    if (!grumbo) {
        return;
    }
    // The flies are made once and stay until a scrub removes them. Later calls only pass on
    // Grumbo's current size.
    if (!m_flies) {
        m_flies = FliesSprite::create();
        grumbo->addChild(m_flies.get(), asInt(GrumboZ::Flies), asInt(GrumboTag::Flies));
    }
    if (auto* flies = dynamic_cast<FliesSprite*>(m_flies.get())) {
        flies->SetGrumboflame(grumbo->getContentSize());
    }
}

void RoomCleaning::showDiseaseMarker() {
    pk::Sprite* grumbo = m_room.grumbo();
    // A marker already showing is kept, so repeated dirt steps do not stack a second one on
    // Grumbo.
    if (!grumbo || m_diseaseBow) {
        return;
    }
    pk::Animation* cloud =
        AnimationUtils::GetTexturePackerAnimation("gr_disease_bow", "gr_disease_bow_%02d_1.png", 3, 1);
    cloud->setDelayPerUnit(CleanRules::kDiseaseFrameSeconds);
    m_diseaseBow = pk::Sprite::create();
    // front() on an empty list is undefined, so without frames the sprite simply gets no first
    // picture.
    if (!cloud->getFrames().empty()) {
        m_diseaseBow->setDisplayFrame(cloud->getFrames().front().get());
    }
    const pk::Size size = grumbo->getContentSize();
    m_diseaseBow->setPosition(size.width / 2, size.height / 2);
    m_diseaseBow->runAction(pk::RepeatForever::create(pk::Animate::create(cloud)));
    grumbo->addChild(m_diseaseBow.get(), asInt(GrumboZ::DiseaseMarker), asInt(GrumboTag::DiseaseMarker));
}

void RoomCleaning::addCockroach() {
    // Read again so that the flag handed to the new sprite is the stored one, not an older copy.
    m_room.reloadPlayer();
    removeCockroach();
    m_gokiSprite = CookroachSprite::create(m_room.player().getGMozaicFlg());
    room().addChild(m_gokiSprite.get(), asInt(RoomZ::Cockroach), asInt(RoomTag::Cockroach));
}

void RoomCleaning::removeCockroach() {
    if (m_gokiSprite) {
        m_gokiSprite->removeFromParent();
        m_gokiSprite = nullptr;
    }
}

// --- the clean menu

void RoomCleaning::openCleanMenu() {
    m_room.reloadPlayer();
    const int tutorial = m_room.player().getTutorial();
    const bool firstBath = tutorial == RoomRules::kTutorialFirstBath;
    const bool firstCleaning = tutorial == RoomRules::kTutorialFirstCleaning;
    // The button works as a toggle. Closing during the two tutorial steps shows comment 20 or 22
    // and points the arrow back at the clean button; opening shows 21 or 23 and points it at the
    // bath or broom button inside the menu.
    if (m_cleanModalLayer) {
        closeCleanMenu();
        if (firstBath || firstCleaning) {
            if (grumboSpeakSprite* comment = m_room.comment()) {
                comment->show(firstBath ? 20 : 22);
            }
            m_room.putArrowOver(ArrowTarget::Clean);
        }
    } else {
        CleanModalLayer* menu = m_room.makeCleanMenu(tutorial);
        m_cleanModalLayer = menu;
        // The menu joins the room before putArrowAt is called, because the arrow's place is
        // converted from the button's place in the world.
        room().addChild(menu, asInt(RoomZ::Menus), asInt(RoomTag::CleanMenu));
        m_room.closeAlertBalloon();
        if (firstBath || firstCleaning) {
            if (grumboSpeakSprite* comment = m_room.comment()) {
                comment->show(firstBath ? 21 : 23);
            }
            m_room.putArrowAt(
                menu->button(firstBath ? asInt(CleanMenuTag::BathButton) : asInt(CleanMenuTag::BroomButton)));
        }
    }
    // Done whether the menu was just opened or closed.
    m_room.closeFoodMenu();
    removeBroom();
}

void RoomCleaning::closeCleanMenu() {
    if (m_cleanModalLayer) {
        m_cleanModalLayer->removeFromParent();
        m_cleanModalLayer = nullptr;
    }
    removeBroom();
}

// Takes away the sprite alone; the repeating sound is ended by stopBroomSound.
void RoomCleaning::removeBroom() {
    if (m_broomSprite) {
        m_broomSprite->removeFromParent();
        m_broomSprite = nullptr;
    }
}

void RoomCleaning::broomButtonAction(pk::Ref*) {
    closeCleanMenu();
    // With nothing to sweep, the player gets alert 2 and the mode stays as it was.
    if (m_room.care().trashCount() == 0) {
        m_room.grumboAlert(2);
        return;
    }
    // No broom appears yet: sweep makes it at the first touch.
    m_room.setMode(RoomMode::Sweeping);
    m_room.reloadPlayer();
    if (m_room.player().getTutorial() == RoomRules::kTutorialFirstCleaning) {
        if (grumboSpeakSprite* comment = m_room.comment()) {
            comment->hide();
        }
        m_room.hideArrow();
    }
}

void RoomCleaning::bathButtonAction(pk::Ref*) {
    closeCleanMenu();
    // Comes before the refusal check, so the meal show flag is dropped even when no bath follows.
    m_room.setMode(RoomModeRules::withMealShow(m_room.mode(), false));
    if (CleanRules::refusesBath(m_room.care().dirtGrade)) {
        m_room.grumboAlert(5);
        return;
    }
    m_room.moveCenterPosition();
    // The Bathing mode, alert 4 and the sponge wait for this delay, which leaves time for the move
    // requested just before.
    room().scheduleOnce([this](float) { bathActionCenter(); }, kBathCentreKey, RoomRules::kShowCentreSeconds);
    m_room.reloadPlayer();
    if (m_room.player().getTutorial() == RoomRules::kTutorialFirstBath) {
        if (grumboSpeakSprite* comment = m_room.comment()) {
            comment->hide();
        }
        m_room.hideArrow();
    }
}

// --- sweeping

void RoomCleaning::startSweeping(pk::Touch* touch) {
    m_room.removeTutorialBalloon();
    m_broomSprite = pk::Sprite::create("main_broom_1.png");
    m_broomSprite->setPosition(touch->getLocation());
    pk::Animation* strokes = AnimationUtils::GetAnimation("main_broom_%d.png", 2, 1);
    strokes->setDelayPerUnit(CleanRules::kBroomFrameSeconds);
    pk::Action* sweeping = pk::RepeatForever::create(pk::Animate::create(strokes));
    sweeping->setTag(asInt(RoomActionTag::Broom));
    m_broomSprite->runAction(sweeping);
    room().addChild(m_broomSprite.get(), asInt(RoomZ::Broom), asInt(RoomTag::Broom));
    if (pk::Sprite* grumbo = m_room.grumbo()) {
        // Grumbo's running actions end first, so that they do not go on under the cleaning pose
        // set next.
        grumbo->stopAllActions();
    }
    m_room.grumboResting(GrumboMath::kCleaning);
    // Sounds at once, then repeats on the timer until touchEnded stops it.
    Sound();
    room().schedule([this](float dt) { Sound(dt); }, kBroomSoundKey, CleanRules::kBroomSoundSeconds);
}

void RoomCleaning::sweep(pk::Touch* touch) {
    const pk::Point at = touch->getLocation();
    // The first touch of a sweep creates the broom; further touches move it. touchEnded removes
    // it, so the next touch starts anew.
    if (!m_broomSprite) {
        startSweeping(touch);
    }
    m_broomSprite->setPosition(at);
    CareState& care = m_room.care();
    // With no pieces left to sweep the broom still follows the finger, but the slots are not
    // searched.
    if (care.trashTarget < 1) {
        return;
    }
    for (int slot = 0; slot < CareState::kTrashSlots; ++slot) {
        pk::Node* piece = room().getChildByTag(asInt(RoomTag::TrashBase) + slot);
        // A slot counts only when the care values and the layer both have it, so a piece being
        // absent on either side is passed over.
        if (!care.slotOccupied[slot] || !piece) {
            continue;
        }
        // The box starts at the piece's position (its centre) and reaches up and right by its size.
        const pk::Size size = piece->getContentSize();
        const pk::Rect box(piece->getPositionX(), piece->getPositionY(), size.width, size.height);
        // The store is asked only for a piece under the finger, and the picture goes only if the
        // store accepts. The loop does not stop at a hit, so one touch can sweep several
        // overlapping pieces.
        if (box.containsPoint(at) && CareStore::sweep(care, slot)) {
            piece->removeFromParent();
        }
    }
}

void RoomCleaning::touchEnded() {
    // The idle step is started again only if a broom was out, since a touch without one did not
    // interrupt it here.
    if (m_broomSprite) {
        removeBroom();
        m_room.startIdleStep();
    }
    // A target of 0 is not enough by itself: the mode must allow sweeping too, or lifting the
    // finger at other times would end a cleaning that was not under way.
    if (RoomModeRules::allows(m_room.mode()).sweep && m_room.care().trashTarget == 0) {
        completeCleaning();
    }
    // Runs at the end of every touch, with or without a broom, so the sound cannot outlast the
    // finger.
    stopBroomSound();
}

void RoomCleaning::completeCleaning() {
    m_room.lvUpKira();
}

void RoomCleaning::Sound(float) {
    SoundManager::sharedManager()->playSound(SoundManager::kSouji);
}

void RoomCleaning::stopBroomSound() {
    room().unschedule(kBroomSoundKey);
    SoundManager::sharedManager()->stopSound(SoundManager::kSouji);
}

// --- the bath

void RoomCleaning::bathActionCenter() {
    m_room.setMode(RoomMode::Bathing);
    if (pk::Sprite* grumbo = m_room.grumbo()) {
        // Whatever is left of the walk is cut off before the normal pose is set.
        grumbo->stopAllActions();
    }
    m_room.grumboResting(GrumboMath::kNormal);
    m_room.grumboAlert(4);
    showSponge();
}

void RoomCleaning::showSponge() {
    removeSponge();
    pk::Sprite* grumbo = m_room.grumbo();
    if (!grumbo) {
        return;
    }
    m_sponge = pk::Sprite::create(kSpongePicture);
    // For Grumbo at (320, 400) the sponge starts at (380, 420), rises 14 and comes back. It
    // belongs to the room's layer, so it does not follow him if he moves.
    m_sponge->setPosition(grumbo->getPositionX() + kSpongeRight, grumbo->getPositionY() + kSpongeUp);
    pk::Action* bob = pk::RepeatForever::create(
        pk::Sequence::create(pk::MoveBy::create(kSpongeBobSeconds, {0, kSpongeBob}),
                             pk::MoveBy::create(kSpongeBobSeconds, {0, -kSpongeBob})));
    bob->setTag(asInt(RoomActionTag::SpongeBob));
    m_sponge->runAction(bob);
    room().addChild(m_sponge.get(), asInt(RoomZ::Sponge), asInt(RoomTag::Sponge));
}

void RoomCleaning::spongeAt(const pk::Point& at) {
    if (!m_sponge) {
        return;
    }
    // The bob would keep shifting the sponge away from the finger. Once it has been stopped,
    // further calls just move the sponge.
    m_sponge->stopActionByTag(asInt(RoomActionTag::SpongeBob));
    m_sponge->setPosition(at);
}

void RoomCleaning::removeSponge() {
    if (m_sponge) {
        m_sponge->removeFromParent();
        m_sponge = nullptr;
    }
}

void RoomCleaning::scrubLater() {
    room().scheduleOnce([this](float) { bathAction(); }, kScrubLaterKey, CleanRules::kScrubLaterSeconds);
}

void RoomCleaning::bathAction() {
    room().unschedule(kScrubLaterKey);
    // CleanRules decides from the dirt grade and the scrubs so far whether another one counts.
    // When it says no, the bath ends, but only if a scrub has been made; otherwise the call does
    // nothing.
    if (!CleanRules::scrubs(m_room.care().dirtGrade, m_scrubCount)) {
        if (m_scrubbed) {
            // Cleared before the end runs, so another call cannot end the same bath twice.
            m_scrubbed = false;
            bathEndAction();
        }
        return;
    }
    SoundManager::sharedManager()->playSound(SoundManager::kOfuro);
    // Each scrub pushes the alert back by the full delay, so alert 10 comes only after a pause in
    // the scrubbing.
    room().unschedule(kBathAlertKey);
    room().scheduleOnce([this](float dt) { bathAlert(dt); }, kBathAlertKey, CleanRules::kBathAlertSeconds);
    // Raised before grumboResting(kBath) below, because the bath pictures are picked by the number
    // of scrubs.
    ++m_scrubCount;
    m_scrubbed = true;
    // The dirt step rests during the bath, or it could put the flies and the marker removed here
    // back on. bathEndAction starts it again.
    room().unschedule(kDirtKey);
    if (m_diseaseBow) {
        m_diseaseBow->stopAllActions();
        m_diseaseBow->removeFromParent();
        m_diseaseBow = nullptr;
    }
    if (m_flies) {
        m_flies->removeFromParent();
        m_flies = nullptr;
    }
    if (pk::Sprite* grumbo = m_room.grumbo()) {
        // Ends the walk to the centre by its tag and leaves Grumbo's other actions alone.
        grumbo->stopActionByTag(asInt(RoomActionTag::CentreWalk));
    }
    m_room.grumboResting(GrumboMath::kBath);
}

void RoomCleaning::bathAlert(float) {
    room().unschedule(kBathAlertKey);
    m_room.grumboAlert(10);
}

void RoomCleaning::bathEndAction() {
    room().unschedule(kBathAlertKey);
    removeSponge();
    // Cleared before lvUpKira and read right after it, so a refusal counts only if showRefusal
    // runs within that call. The mode and the scrub count are reset afterwards, because lvUpKira
    // goes by the room's mode.
    m_refused = false;
    m_room.lvUpKira();
    if (!m_refused) {
        // Only an accepted bath makes Grumbo clean; after a refusal the grade stays and
        // bathManager below works from it.
        m_room.care().dirtGrade = 0;
    }
    m_scrubbed = false;
    m_room.leaveMode(RoomMode::Bathing);
    m_scrubCount = 0;
    m_room.animateExpGauge();
    // A refused bath leaves Grumbo as dirty as the store has him: the step brings the dirt back.
    bathManager();
    if (m_refused) {
        m_room.grumboResting(GrumboMath::kNormal);
    }
}

// --- the shows at the end

void RoomCleaning::cleaningBranch() {
    // A refused cleaning leaves the cockroach in the room.
    if (endCareShow(RoomMode::Sweeping, CareAction::Cleaning, true)) {
        removeCockroach();
    }
}

void RoomCleaning::bathBranch() {
    // Without the sparkle step the bath's show is one beat shorter than the sweep's.
    endCareShow(RoomMode::Bathing, CareAction::Bath, false);
}

bool RoomCleaning::endCareShow(RoomMode mode, CareAction action, bool sparkle) {
    // The mode is left before the store is asked, so a refusal also ends the job.
    m_room.leaveMode(mode);
    const CareGain gain = CareStore::careGain(action, m_room.care());
    if (gain.refused) {
        showRefusal();
        return false;
    }
    const float beat = CleanRules::kShowBeatSeconds;
    // The cheer, the sparkle after a sweep, then the thanks.
    std::vector<pk::FiniteTimeAction*> show{
        pk::CallFunc::create([this] { m_room.grumboResting(GrumboMath::kCheers); })};
    if (sparkle) {
        show.insert(show.end(), {pk::CallFunc::create([this] { m_room.grumboResting(GrumboMath::kSparkle); }),
                                 pk::DelayTime::create(beat)});
    }
    // Counted in beats, a sweep sparkles at 0, shows the clean text at 1, the thanks at 2 and the
    // normal pose at 3. A bath has no sparkle, so its text comes at 0, the thanks at 1 and the
    // normal pose at 2.
    show.insert(show.end(), {pk::CallFunc::create([this] { removekira(); }), pk::DelayTime::create(beat),
                             pk::CallFunc::create([this] { thanksSpeak(); }), pk::DelayTime::create(beat),
                             pk::CallFunc::create([this] { m_room.grumboResting(GrumboMath::kNormal); })});
    // Runs on the room's layer, not on Grumbo, so stopping his actions does not cut the show
    // short.
    room().runAction(pk::Sequence::createWithArray(show));
    // The gain is shown at once, while the sequence above is still playing.
    showCareGain(gain);
    m_room.startIdleStep();
    return true;
}

// The store refused the cleaning or the bath: no sparkle, no thanks, no EXP; the room goes on
// from what is stored.
void RoomCleaning::showRefusal() {
    // Tells bathEndAction, once lvUpKira returns, to keep the dirt grade.
    m_refused = true;
    m_room.reloadPlayer();
    m_room.grumboResting(GrumboMath::kNormal);
    m_room.startIdleStep();
}

void RoomCleaning::showCareGain(const CareGain& gain) {
    m_room.reloadPlayer();
    // A gain held back comes first: alert 3 is shown and the buttons are not locked, even if
    // levelRose is set as well.
    if (gain.heldBack) {
        m_room.grumboAlert(3);
    } else if (gain.levelRose) {
        m_room.lockButtons(true);
    }
    m_room.animateExpGauge();
}

void RoomCleaning::removekira() {
    m_room.removeSparkle();
    // Brings the cheer back, which the sparkle pose replaced after a sweep.
    m_room.grumboResting(GrumboMath::kCheers);
    room().removeChildByTag(asInt(RoomTag::CleanText));
    pk::Sprite* text = pk::Sprite::create("clean_text.png");
    text->setPosition(winSize().width / 2, RoomRules::kShowTextHeightShare * winSize().height);
    room().addChild(text, asInt(RoomZ::CleanText), asInt(RoomTag::CleanText));
    SoundManager::sharedManager()->playSound(SoundManager::kKira);
}

void RoomCleaning::thanksSpeak() {
    // Takes down the text removekira put up one beat earlier, found by its tag. This happens even
    // when there is no speech balloon to say thanks.
    room().removeChildByTag(asInt(RoomTag::CleanText));
    if (grumboSpeakSprite* speech = m_room.speech()) {
        speech->show(13);
    }
}
