/*
 * Stores an earned fairy and shows a short-lived balloon about it. Storing is static and needs no
 * layer, so bringPromotionFairyIfDue can add a fairy silently, while addFairyAndShowAlert shows
 * the balloon only after the row was stored. The layer itself runs the countdown and then removes
 * itself, balloon included.
 */
#include "game/care/ShowFairyAlert.h"

#include "engine/action/DelayTime.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/Foreground.h"
#include "game/app/ScreenFactory.h"
#include "game/care/Fairies.h"
#include "game/care/FairyRules.h"
#include "game/store/FairyModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"

ShowFairyAlert* ShowFairyAlert::create() {
    return ScreenFactory::create<ShowFairyAlert>();
}

int ShowFairyAlert::ownedFriendForms() {
    // Before the first friend the table may not exist; asking first keeps the store quiet.
    if (!SQLiteWrapper::sharedInstance()->isExistTable(UserFriendModel()))
        return 0;
    return static_cast<int>(UserFriendModel::findAll().size());
}

// Three gates in turn: the fairy must be known, the number of owned friend forms must satisfy its
// user level, and the store must take the row. Nothing is written before the last one.
bool ShowFairyAlert::addFairy(int fairyID, bool achieve) {
    std::unique_ptr<FairyModel> fairy = FairyModel::findFirstByID(fairyID);
    if (!fairy)
        return false;
    if (!FairyRules::mayAppear(ownedFriendForms(), fairy->getUserLevel()))
        return false;
    // The model answers 0 for success, which is turned into true here.
    return UserFairyModel::addFairy(fairyID, achieve) == 0;
}

bool ShowFairyAlert::addFairyAndShowAlert(int fairyID, bool achieve) {
    if (!addFairy(fairyID, achieve))
        return false;
    showAlert();
    return true;
}

void ShowFairyAlert::showAlert() {
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    // Clears the balloon of an earlier call, so that repeated alerts do not stack up.
    removeChildByTag(asInt(FairyAlertTag::Balloon));
    pk::Sprite* balloon = pk::Sprite::create("main_balloon5.png");
    balloon->setPosition(visible.width / 2, visible.height - kBalloonBelowTop);
    addChild(balloon, asInt(FairyAlertZ::Balloon), asInt(FairyAlertTag::Balloon));
    pk::Label* text = pk::Label::create(kText, kFontName, kFontSize);
    text->setColor(pk::Color3B::black());
    const pk::Size size = balloon->getContentSize();
    // The text is a child of the balloon, so half the balloon's own size centres it.
    text->setPosition(size.width / 2, size.height / 2);
    balloon->addChild(text, asInt(FairyAlertZ::Text), asInt(FairyAlertTag::Text));
    // Ends an earlier countdown, which would otherwise cut the new alert short: with a second call
    // 2 s after the first, the layer would vanish 0.5 s later instead of after the full 2.5 s.
    stopAllActions();
    runAction(pk::Sequence::create(pk::DelayTime::create(kAlertSeconds), pk::RemoveSelf::create()));
}

void ShowFairyAlert::closeAlert() {
    removeFromParentAndCleanup(true);
}

void bringPromotionFairyIfDue(std::int64_t openedAt) {
    if (FairyRules::promotionDue(openedAt, pk::Clock::now())) {
        // Refused, nothing is shown; the next long visit to the promotion brings it.
        (void)ShowFairyAlert::addFairy(Fairies::kPromotion, true);
    }
}
