/*
 * Puts up, places and takes down the room's hint sprites: a hunger gauge attached to Grumbo, an
 * alert text and a bobbing arrow. The sprites are held in members, where null means not shown or
 * not yet made, so the closing methods may be called at any time. The hunger balloon also owns a
 * timer on the room's layer that places it again as Grumbo moves; opening starts it and closing
 * cancels it. The arrow differs from the balloons in that it can be hidden and used again.
 */
#include "game/care/RoomBalloons.h"

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/care/CareTags.h"
#include "game/care/RoomRules.h"

#include <optional>

namespace {

// Opening schedules under this key and closing unschedules by it, so both must use the same one.
constexpr const char* kBalloonPlaceKey = "stomachBalloonPlace";

} // namespace

void RoomBalloons::openStomachBalloon(pk::Sprite* grumbo, int stomach) {
    // An open balloon is closed first, so there is one balloon and one placing timer at most.
    // Without Grumbo the call therefore ends with no balloon open.
    closeStomachBalloon();
    if (!grumbo) {
        return;
    }
    m_stomachBalloon = pk::Sprite::create("main_balloon4.png");
    m_stomachBalloon->setAnchorPoint({0, 0});
    // The balloon must have its parent before placeStomachBalloon runs, since that method finds
    // Grumbo through getParent().
    grumbo->addChild(m_stomachBalloon.get(), asInt(GrumboZ::StomachBalloon),
                     asInt(GrumboTag::StomachBalloon));
    // It goes where Grumbo goes, but never off the screen or over the gauges.
    placeStomachBalloon();
    // The callback holds this object's pointer and stays scheduled until closeStomachBalloon
    // cancels it.
    m_room.schedule([this](float) { placeStomachBalloon(); }, kBalloonPlaceKey, 0);

    const pk::Size balloon = m_stomachBalloon->getContentSize();
    const pk::Point gauge{0.25f * balloon.width, 0.5f * balloon.height};
    pk::Sprite* back = pk::Sprite::create("common_gauge_4_2.png");
    back->setPosition(gauge);
    m_stomachBalloon->addChild(back);
    m_stomachMeterSprite = pk::Sprite::create("common_gauge_1.png");
    m_stomachMeterSprite->setPosition(gauge);
    m_stomachBalloon->addChild(m_stomachMeterSprite.get());

    const pk::Size gaugeSize = back->getContentSize();
    pk::Label* label = pk::Label::create("肚子饿了", kStomachFontName, kStomachFontSize);
    label->setColor(pk::Color3B{0, 0, 0});
    label->setAnchorPoint({1, 0.5f});
    // The label's right end lines up with the gauge's. For a 200 by 80 balloon the gauge centre is
    // (50, 40); with a 100 by 20 gauge picture the label ends at x 100, at height 40 + 10 + 15 =
    // 65.
    label->setPosition(gauge.x + gaugeSize.width / 2, gauge.y + gaugeSize.height / 2 + kStomachFontSize);
    m_stomachBalloon->addChild(label);

    m_stomachWhite = pk::Sprite::create("common_gauge_4_2.png");
    // Anchored at its bottom right corner, the cover keeps to the gauge's right end while its x
    // scale changes. With the sizes above that corner is at (100, 30).
    m_stomachWhite->setAnchorPoint({1, 0});
    m_stomachWhite->setPosition(gauge.x + gaugeSize.width / 2, gauge.y - gaugeSize.height / 2);
    m_stomachWhite->setScaleX(RoomRules::stomachCover(stomach));
    m_stomachBalloon->addChild(m_stomachWhite.get());

    // The frame is added last, after the cover, to lie on top of it.
    pk::Sprite* frame = pk::Sprite::create("common_gauge_3.png");
    frame->setPosition(gauge);
    m_stomachBalloon->addChild(frame);
}

void RoomBalloons::placeStomachBalloon() {
    // The balloon is a child of Grumbo.
    if (pk::Node* grumbo = m_stomachBalloon ? m_stomachBalloon->getParent() : nullptr) {
        const pk::Size window = pk::Director::sharedDirector()->getWinSize();
        // The tutorial's comment draws over Grumbo: the balloon stays below it while it shows.
        std::optional<pk::Point> commentAt;
        if (pk::Node* comment = m_room.getChildByTag(asInt(RoomTag::Comment));
            comment && comment->isVisible()) {
            commentAt = comment->getPosition();
        }
        // Worked out afresh on each call from Grumbo's current position and size, because the
        // balloon's own position is relative to him and the screen limits are not.
        m_stomachBalloon->setPosition(RoomRules::stomachBalloonAt(
            grumbo->getPosition(), grumbo->getContentSize(), m_stomachBalloon->getContentSize(), window,
            RoomRules::stomachBalloonCeiling(window, commentAt)));
    }
}

void RoomBalloons::closeStomachBalloon() {
    // Cancelled even when no balloon is open, before the sprite goes.
    m_room.unschedule(kBalloonPlaceKey);
    if (m_stomachBalloon) {
        m_stomachBalloon->removeFromParent();
        m_stomachBalloon = nullptr;
        // The cover and the meter are children of the balloon. Clearing them with it makes
        // scaleStomachGauge do nothing while the balloon is closed.
        m_stomachWhite = nullptr;
        m_stomachMeterSprite = nullptr;
    }
}

void RoomBalloons::scaleStomachGauge(int stomach) {
    if (!m_stomachWhite) {
        return;
    }
    // A new meal may arrive while the gauge still moves; the old scale is dropped and the new one
    // starts from the width reached.
    m_stomachWhite->stopAllActions();
    m_stomachWhite->runAction(pk::ScaleTo::create(kStomachGaugeSeconds, RoomRules::stomachCover(stomach), 1));
}

void RoomBalloons::showAlert(int n) {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    m_alertBalloon = pk::Sprite::create("main_balloon5.png");
    // The balloon's centre is a fixed distance from the top: in a window 960 high it sits at 960 -
    // 110 = 850.
    m_alertBalloon->setPosition(win.width / 2, win.height - kAlertBelowTop);
    const pk::Size size = m_alertBalloon->getContentSize();
    pk::Label* text = pk::Label::create(RoomRules::alertText(n), kFontName, kAlertFontSize);
    text->setColor(pk::Color3B{0, 0, 0});
    text->setPosition(size.width / 2, size.height / 2);
    m_alertBalloon->addChild(text, asInt(RoomMarkZ::AlertText), asInt(RoomMarkTag::AlertText));
    m_room.addChild(m_alertBalloon.get(), asInt(RoomZ::Alert), asInt(RoomTag::AlertBalloon));
}

void RoomBalloons::closeAlertBalloon() {
    if (m_alertBalloon) {
        m_alertBalloon->removeFromParent();
        m_alertBalloon = nullptr;
    }
}

// --- the tutorial arrow

void RoomBalloons::putArrowAt(pk::Node* button) {
    if (!button) {
        return;
    }
    // Made on first use and then moved from button to button. After removeArrow the next call
    // makes a new one; after hideArrow it shows the same one again.
    if (!m_tutorialArrow) {
        m_tutorialArrow = pk::Sprite::create("main_arrow.png");
        m_room.addChild(m_tutorialArrow.get(), asInt(RoomZ::Arrow), asInt(RoomTag::TutorialArrow));
    }
    // One button height above its centre, wherever that is in the room.
    const pk::Point centre = m_room.convertToNodeSpace(button->convertToWorldSpaceAR({0, 0}));
    // The bob is made of relative moves, so an old one left running would add to the new one and
    // shift the arrow off its place.
    m_tutorialArrow->stopAllActions();
    m_tutorialArrow->setPosition(centre.x, centre.y + button->getContentSize().height);
    // An arrow picture 50 high rises by 15 and sinks by 15, so each round ends where it began and
    // the arrow does not drift.
    const float bob = m_tutorialArrow->getContentSize().height * kArrowBobShare;
    m_tutorialArrow->runAction(pk::RepeatForever::create(pk::Sequence::create(
        pk::MoveBy::create(kArrowBobSeconds, {0, bob}), pk::MoveBy::create(kArrowBobSeconds, {0, -bob}))));
    m_tutorialArrow->setVisible(true);
}

void RoomBalloons::hideArrow() {
    if (m_tutorialArrow) {
        // The bob is stopped as well as hidden; putArrowAt starts a new one when the arrow is
        // shown again.
        m_tutorialArrow->stopAllActions();
        m_tutorialArrow->setVisible(false);
    }
}

void RoomBalloons::removeArrow() {
    if (m_tutorialArrow) {
        m_tutorialArrow->removeFromParent();
        m_tutorialArrow = nullptr;
    }
}
