/*
 * Runs the friend that shares the room with Grumbo, and the fairies that visit it. Setup loads one
 * animation for each kind of movement, then the friend goes round a loop: moveFriend walks it,
 * frindRandomAction plays an action and a rest, and that calls moveFriend again. A separate timed
 * step compares the feet of friend and Grumbo to decide who is drawn in front. Touches on the
 * friend are counted and can bring a fairy. Fairies are kept as IDs, found again by tag, and share
 * one pair of timers that fades them all together.
 */
#include "game/care/RoomFriend.h"

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/io/PlistReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "game/care/AnimationUtils.h"
#include "game/care/CareStore.h"
#include "game/care/Fairies.h"
#include "game/care/FairyRules.h"
#include "game/care/FriendRules.h"
#include "game/care/GrumboMath.h"
#include "game/care/Room.h"
#include "game/care/RoomModeRules.h"
#include "game/care/RoomRules.h"
#include "game/care/ShowFairyAlert.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"

#include <algorithm>

namespace {

// These timers all sit on the room's layer, so each needs a key of its own. The fade has two,
// because a single delayed call starts the repeating one.
constexpr const char* kFairyFadeKey = "fairyFade";
constexpr const char* kFairyFadeStartKey = "fairyFadeStart";
constexpr const char* kFriendWalkKey = "friendWalk";
constexpr const char* kFriendDepthKey = "friendDepth";
constexpr const char* kFriendTouchResetKey = "friendTouchReset";

// True when the store took the row.
bool storeRecord(SQLiteAbstractModel& record) {
    return SQLiteWrapper::sharedInstance()->insertReplaceModel(record) == 1;
}

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

// --- the friend

void RoomFriend::friendProgressCheck() {
    m_room.reloadPlayer();
    if (!FriendRules::formJoins(m_room.player().getLevel(), CareStore::nextFriendLevel())) {
        return;
    }
    // Row ID and form number stay the same, as the rows are only ever added in order.
    const int form = ShowFairyAlert::ownedFriendForms() + 1;
    // With two forms stored, the new row gets ID 3 and friend ID 3.
    std::unique_ptr<UserFriendModel> row = UserFriendModel::create();
    row->setID(form);
    row->setFriendID(form);
    // Refused, the form joins at a later setup: the friend's pictures follow the level, and only
    // the stored forms count for the fairies and the book, so nothing shows it as joined.
    (void)storeRecord(*row);
}

void RoomFriend::addFriend(pk::Point startPoint, float backgroundHeight) {
    pk::Layer& room = m_room.layer();
    // The animations must be there before the sprite asks for its stand action below.
    loadFriendAnimations();
    const pk::Size win = winSize();
    if (m_room.entry() == RoomRules::kEntryEvolution) {
        // In the evolution entry the friend is a still picture beside the centre, with no walk
        // booked. Its form comes from the stored rows, not from the player's level as in
        // getFriendAnimationIndex.
        const int form = getFriendLevel();
        AnimationUtils::loadSheet(FriendRules::pictures(FriendRules::kStand, form).sheet);
        m_sprite = pk::Sprite::createWithSpriteFrameName(
            AnimationUtils::frameName("friend%02d_normal_01_1.png", form));
        // Without a picture of that name an empty sprite stands in, so the lines below have a
        // sprite to place and add.
        if (!m_sprite) {
            m_sprite = pk::Sprite::create();
        }
        m_sprite->setPosition(win.width / 2 + kEvolutionFriendFromCentre, win.height / 2);
        room.addChild(m_sprite.get(), asInt(RoomZ::FriendBehind), asInt(RoomTag::Friend));
    } else {
        m_sprite = pk::Sprite::create();
        m_sprite->setPosition(startPoint);
        room.addChild(m_sprite.get(), asInt(RoomZ::FriendBehind), asInt(RoomTag::Friend));
        m_sprite->runAction(getFriendAction(FriendRules::kStand));
        walkLater();
    }
    // Both foot offsets are worked out once, for this background height and the level at setup;
    // friendZorderSchedule uses them on each step, so they must be set before it is scheduled.
    const float scale = FriendRules::depthScale(backgroundHeight);
    m_grumboFootOffset = FriendRules::kGrumboFootOffset * scale;
    m_friendFootOffset = FriendRules::footOffset(m_room.player().getLevel()) * scale;
    room.schedule([this](float dt) { friendZorderSchedule(dt); }, kFriendDepthKey,
                  FriendRules::kDepthStepSeconds);
}

int RoomFriend::getFriendAnimationIndex() const {
    return FriendRules::formIndex(m_room.player().getLevel(), allows().newFormComing);
}

RoomModeAllows RoomFriend::allows() const {
    return RoomModeRules::allows(m_room.mode());
}

int RoomFriend::getFriendLevel() const {
    // A player without a stored form still gets form 1, the lowest one: 0 becomes 1, while 3 stays
    // 3.
    return std::max(ShowFairyAlert::ownedFriendForms(), 1);
}

// Besides returning the frame format, this leaves the sheet name in m_spriteName, where
// getLevelAnimation picks it up. The two calls must therefore come in pairs for the same kind.
std::string RoomFriend::getFriendSpriteName(int kind) {
    const FriendPictures pictures = FriendRules::pictures(kind, getFriendAnimationIndex());
    m_spriteName = pictures.sheet;
    m_pattern = pictures.frameFormat;
    return m_pattern;
}

// The sheet is not a parameter: it is the one the last getFriendSpriteName call stored. A format
// from another kind would be looked up in the wrong sheet.
pk::Animation* RoomFriend::getLevelAnimation(int kind, const std::string& frameFormat) {
    const std::string& sheet = m_spriteName;
    pk::Animation* animation = nullptr;
    switch (kind) {
    case FriendRules::kWalk:
        animation = AnimationUtils::GetTexturePackerAnimation(sheet, frameFormat, -1, 1);
        animation->setDelayPerUnit(FriendRules::kWalkFrameSeconds);
        break;
    case FriendRules::kStand:
        animation = AnimationUtils::GetTexturePackerAnimationPlayback(
            sheet, frameFormat, AnimationUtils::framesInSheet(sheet), 1);
        animation->setDelayPerUnit(FriendRules::kStandFrameSeconds);
        break;
    case FriendRules::kAction1:
    case FriendRules::kAction2: {
        // For the two actions the table decides both the way the frames are played and their
        // delay, by kind and form; the other kinds have fixed delays.
        const FriendActionEntry entry =
            FriendRules::actionEntry(m_actionPlist.get(), kind, getFriendAnimationIndex());
        animation = entry.reverse ? AnimationUtils::GetTexturePackerAnimationPlayback(
                                        sheet, frameFormat, AnimationUtils::framesInSheet(sheet), 1)
                                  : AnimationUtils::GetTexturePackerAnimation(sheet, frameFormat, -1, 1);
        animation->setDelayPerUnit(entry.delay);
        break;
    }
    default:
        animation = AnimationUtils::GetTexturePackerAnimation(sheet, frameFormat, -1, 1);
        animation->setDelayPerUnit(FriendRules::kEatFrameSeconds);
        break;
    }
    return animation;
}

void RoomFriend::loadFriendAnimations() {
    if (!m_actionPlist) {
        m_actionPlist = pk::PlistReader::dictionaryWithContentsOfFile(FriendRules::kActionTable);
    }
    // The list is emptied and refilled in order of kind, so that a kind is also its index for
    // getFriendAction. The action table is read once and kept, while the animations are built anew
    // on each call, which is how a changed level or mode reaches them.
    m_animations.clear();
    for (int kind = 0; kind < FriendRules::kKinds; ++kind) {
        m_animations.emplace_back(getLevelAnimation(kind, getFriendSpriteName(kind)));
    }
}

pk::Action* RoomFriend::getFriendAction(int kind) {
    // A kind outside the loaded list falls back to standing, which keeps the index below in range.
    if (kind < 0 || kind >= static_cast<int>(m_animations.size())) {
        kind = FriendRules::kStand;
    }
    if (m_animations.empty()) {
        loadFriendAnimations();
    }
    pk::Animation* animation = m_animations[static_cast<std::size_t>(kind)].get();
    // Show the first picture at once, so the friend has its size before the first frame step.
    if (m_sprite && !animation->getFrames().empty()) {
        m_sprite->setDisplayFrame(animation->getFrames().front().get());
    }
    pk::Animate* play = pk::Animate::create(animation);
    // Walking and eating loop without end and cannot be a link in a sequence. The other kinds play
    // once, which frindRandomAction needs to chain them.
    if (kind == FriendRules::kWalk || kind == FriendRules::kEat) {
        return pk::RepeatForever::create(play);
    }
    return play;
}

void RoomFriend::moveFriend() {
    // Cancels a first walk still waiting from walkLater; otherwise it would break into the loop
    // this call starts.
    m_room.layer().unschedule(kFriendWalkKey);
    if (!m_sprite) {
        return;
    }
    m_sprite->stopAllActions();
    // The walking pictures and the movement are two actions on the same sprite at the same time.
    // Only the movement ends by itself, so it carries the call to the next part of the loop.
    m_sprite->runAction(getFriendAction(FriendRules::kWalk));
    pk::FiniteTimeAction* then = pk::CallFunc::create([this] { frindRandomAction(); });
    if (pk::FiniteTimeAction* walk = m_room.walkFor(m_sprite.get())) {
        m_sprite->runAction(pk::Sequence::create(walk, then));
    } else {
        // With no walk to make, the friend goes straight on to its random action, and the loop
        // does not stall.
        m_sprite->runAction(then);
    }
}

void RoomFriend::walkLater() {
    m_room.layer().scheduleOnce([this](float) { moveFriend(); }, kFriendWalkKey,
                                FriendRules::kFirstWalkSeconds);
}

void RoomFriend::frindRandomAction() {
    if (!m_sprite) {
        return;
    }
    // Ends the endless walking pictures, which would otherwise go on changing the sprite's frame
    // under the chosen action.
    m_sprite->stopAllActions();
    const int kind = FriendRules::randomActionKind(pk::Random::fraction());
    // Built in this order, the chosen action's first picture is the one shown.
    auto* stand = dynamic_cast<pk::FiniteTimeAction*>(getFriendAction(FriendRules::kStand));
    auto* action = dynamic_cast<pk::FiniteTimeAction*>(getFriendAction(kind));
    m_sprite->runAction(pk::Sequence::create(action, stand, pk::DelayTime::create(FriendRules::kRestSeconds),
                                             pk::CallFunc::create([this] { moveFriend(); })));
}

void RoomFriend::frindAngerAction() {
    // The tag doubles as the flag that the mark is showing: further touches add no second one
    // until deleteAngerAction has removed it.
    if (!m_sprite || m_sprite->getChildByTag(asInt(FriendTag::Anger))) {
        return;
    }
    AnimationUtils::loadSheet(FriendRules::kAngerSheet);
    pk::Animation* cross = AnimationUtils::GetTexturePackerAnimation(
        FriendRules::kAngerSheet, FriendRules::kAngerFrameFormat, FriendRules::kAngerFrames, 1);
    cross->setDelayPerUnit(FriendRules::kAngerFrameSeconds);
    pk::Sprite* anger = pk::Sprite::create();
    if (!cross->getFrames().empty()) {
        anger->setDisplayFrame(cross->getFrames().front().get());
    }
    const pk::Size size = m_sprite->getContentSize();
    // The mark is a child of the friend, so this is measured from the friend's own lower left
    // corner. It ends up a little inside the upper right corner and moves along with the friend.
    anger->setPosition(size.width - FriendRules::kAngerInset, size.height - FriendRules::kAngerInset);
    m_sprite->addChild(anger, asInt(FriendZ::Anger), asInt(FriendTag::Anger));
    anger->runAction(pk::Sequence::create(pk::Animate::create(cross),
                                          pk::CallFunc::create([this] { deleteAngerAction(); })));
}

void RoomFriend::deleteAngerAction() {
    if (m_sprite) {
        m_sprite->removeChildByTag(asInt(FriendTag::Anger));
    }
}

void RoomFriend::friendZorderSchedule(float) {
    pk::Sprite* grumbo = m_room.grumbo();
    if (!m_sprite || !grumbo) {
        return;
    }
    // In a mode with eating depths the friend is kept behind Grumbo, wherever their feet are.
    if (allows().eatingDepths) {
        m_sprite->setZOrder(asInt(RoomZ::FriendBehind));
        grumbo->setZOrder(asInt(RoomZ::FriendInFront));
        return;
    }
    // Positions are sprite centres, so half the height leads down to the lower edge and the offset
    // up to the foot: y 200, height 100 and offset 10 give 200 - 50 + 10 = 160.
    const float grumboFoot =
        grumbo->getPositionY() - grumbo->getContentSize().height / 2 + m_grumboFootOffset;
    const float friendFoot =
        m_sprite->getPositionY() - m_sprite->getContentSize().height / 2 + m_friendFootOffset;
    const bool inFront = FriendRules::friendInFront(grumboFoot, friendFoot);
    // The two depths are handed out as a pair, one to each, so friend and Grumbo never share one
    // and the drawing order stays definite.
    m_sprite->setZOrder(inFront ? asInt(RoomZ::FriendInFront) : asInt(RoomZ::FriendBehind));
    grumbo->setZOrder(inFront ? asInt(RoomZ::FriendBehind) : asInt(RoomZ::FriendInFront));
}

void RoomFriend::friendTouched(pk::Touch* touch) {
    if (!m_sprite || !allows().touchFriend) {
        return;
    }
    const pk::Size size = m_sprite->getContentSize();
    const pk::Point at = m_sprite->getPosition();
    // The hit area is built around the centre: a friend of 60 by 40 at 100, 100 takes touches from
    // x 70 to 130 and y 80 to 120.
    if (!pk::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height)
             .containsPoint(touch->getLocation())) {
        return;
    }
    // The same count as Grumbo's pokes: twenty within ten seconds.
    const PokeStep poke = GrumboMath::poke(m_touchCount);
    m_touchCount = poke.count;
    if (poke.startResetTimer) {
        m_room.layer().scheduleOnce([this](float) { m_touchCount = 0; }, kFriendTouchResetKey,
                                    GrumboMath::kPokeResetSeconds);
    }
    if (poke.fairy) {
        // The pending reset belongs to the round that has just brought the fairy. Left running, it
        // would wipe the count of the next round partway through.
        m_room.layer().unschedule(kFriendTouchResetKey);
        showFairy(Fairies::kFriendPokes, true);
    }
    // The chance of a cross is drawn for each touch that hits, whatever the poke count says.
    if (FriendRules::getsCross(pk::Random::fraction())) {
        frindAngerAction();
    }
}

// --- fairies

void RoomFriend::showFairy(int fairy, bool withAlert) {
    pk::Layer& room = m_room.layer();
    const int tag = FairyRules::kTagOffset + fairy;
    // Each fairy has its own tag, so a child with this tag means it is already in the room. It is
    // then neither stored again nor does it restart the fade timers.
    if (room.getChildByTag(tag)) {
        return;
    }
    ShowFairyAlert* alert = ShowFairyAlert::create();
    // The alert object also does the storing, so it is made even when no alert is wanted. If
    // addFairy answers false, nothing appears.
    if (!alert->addFairy(fairy, false)) {
        return;
    }
    if (withAlert) {
        room.addChild(alert, asInt(RoomZ::Alert));
        alert->showAlert();
    }
    const float r1 = pk::Random::fraction();
    const float r2 = pk::Random::fraction();
    pk::Sprite* sprite = pk::Sprite::create();
    sprite->setPosition(FairyRules::position(r1, r2, winSize()));
    const std::string sheet = AnimationUtils::frameName(FairyRules::sheetFormat(), fairy);
    pk::Animation* flutter = AnimationUtils::GetTexturePackerAnimationPlayback(
        sheet, AnimationUtils::frameName(FairyRules::frameFormat(), fairy), FairyRules::kFrames, 1);
    flutter->setDelayPerUnit(FairyRules::kFrameSeconds);
    if (!flutter->getFrames().empty()) {
        sprite->setDisplayFrame(flutter->getFrames().front().get());
    }
    sprite->runAction(pk::RepeatForever::create(pk::Animate::create(flutter)));
    const pk::Sprite* grumbo = m_room.grumbo();
    // Alone in the room, Grumbo has the fairy one step above his current depth. With a friend his
    // depth keeps changing, so a fixed one is used instead.
    const int grumboZ = grumbo ? grumbo->getZOrder() : asInt(RoomZ::Grumbo);
    room.addChild(sprite, m_sprite ? asInt(RoomZ::FairyWithFriend) : grumboZ + 1, tag);
    m_fairies.push_back(fairy);
    // Every new fairy gives all of them their full time before the fading starts.
    room.unschedule(kFairyFadeKey);
    // Both timers go, since the fade may be waiting or already running. Fairies that are partly
    // faded keep their opacity, and go on from there when the fade starts again.
    room.unschedule(kFairyFadeStartKey);
    room.scheduleOnce(
        [this](float) {
            m_room.layer().schedule([this](float dt) { fadeAwayFairy(dt); }, kFairyFadeKey,
                                    FairyRules::kFadeSeconds);
        },
        kFairyFadeStartKey, FairyRules::kFadeDelaySeconds);
}

void RoomFriend::fadeAwayFairy(float) {
    pk::Layer& room = m_room.layer();
    // Fairies leave the list during the pass, so the iterator moves on either through erase or
    // through the increment, not both. An ID whose sprite has gone from the room is dropped as
    // well.
    for (auto it = m_fairies.begin(); it != m_fairies.end();) {
        const int tag = FairyRules::kTagOffset + *it;
        pk::Node* sprite = room.getChildByTag(tag);
        if (sprite) {
            sprite->setOpacity(static_cast<unsigned char>(FairyRules::fadedOpacity(sprite->getOpacity())));
        }
        if (!sprite || sprite->getOpacity() == 0) {
            room.removeChildByTag(tag);
            it = m_fairies.erase(it);
        } else {
            ++it;
        }
    }
    // The repeating step ends with the last fairy; the next showFairy books a new one.
    if (m_fairies.empty()) {
        room.unschedule(kFairyFadeKey);
    }
}

void RoomFriend::showFairiesReachedWhileAway() {
    // Before the first fairy the table may not exist; asking first keeps the store quiet.
    if (!SQLiteWrapper::sharedInstance()->isExistTable(UserFairyModel())) {
        return;
    }
    bool first = true;
    for (const std::unique_ptr<UserFairyModel>& row : UserFairyModel::findAchieved()) {
        // Only the first fairy comes with an alert, so that several reached at once do not pile up
        // their alerts.
        showFairy(row->getFairyID(), first);
        first = false;
        // showFairy stores the row too when the fairy came; this also covers one already shown.
        if (std::unique_ptr<UserFairyModel> fresh = UserFairyModel::findFirstByID(row->getID())) {
            // The flag is cleared on a row read again after showFairy, as that may have stored it
            // in the meantime; saving the row of the loop would write older values back.
            fresh->setAchieve(false);
            // Refused, the fairy (already met) only comes again at the next setup.
            (void)storeRecord(*fresh);
        }
    }
}
