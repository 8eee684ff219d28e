#include "game/books/FairyCompLayer.h"

#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/books/BookAnimations.h"
#include "game/books/BookRules.h"
#include "game/books/BookTags.h"
#include "game/books/FairyDetailsLayer.h"
#include "game/books/FriendCompLayer.h"
#include "game/store/FairyModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"

#include <memory>

pk::Scene* FairyCompLayer::scene() {
    return ScreenFactory::scene<FairyCompLayer>(kViewName);
}

pk::Scene* openFairyBook() {
    return FairyCompLayer::scene();
}

FairyCompLayer* FairyCompLayer::create() {
    return ScreenFactory::create<FairyCompLayer>();
}

bool FairyCompLayer::init() {
    // Counted before anything else: the page count comes from it, and changeShowFriend stops
    // drawing at it.
    m_rows = static_cast<int>(FairyModel::findAll().size());
    Look look;
    look.title = "fairy_collection.png";
    look.titleWidthShare = 0.45f;
    look.switchNormal = "friends_btn.png";
    look.switchSelected = "friends_btn.png";
    look.pageCount = BookRules::fairyPageCount(m_rows);
    // The table test stands first, so the friends are not queried while their table does not
    // exist.
    look.otherUnread =
        SQLiteWrapper::sharedInstance()->isExistTable(UserFriendModel()) && UserFriendModel::notReadFriend();
    return initBook(look);
}

const char* FairyCompLayer::getConditionsString(int id) {
    return BookRules::fairyCondition(id);
}

pk::Action* FairyCompLayer::getAnimation(int id) {
    std::vector<pk::FiniteTimeAction*> steps = BookAnimations::fairyFlutter(id);
    // The pause belongs to the page only; the details card loops the same flutter without it.
    steps.push_back(pk::DelayTime::create(kPauseSeconds));
    return pk::RepeatForever::create(pk::Sequence::createWithArray(steps));
}

void FairyCompLayer::changeShowFriend() {
    clearPage();
    const bool metTable = SQLiteWrapper::sharedInstance()->isExistTable(UserFairyModel());
    for (int slot = 0; slot < BookRules::kSlotsPerPage; ++slot) {
        const int id = BookRules::slotID(m_page, slot);
        if (id > m_rows) {
            break;
        }
        std::unique_ptr<UserFairyModel> met = metTable ? UserFairyModel::findByFairyID(id) : nullptr;
        std::unique_ptr<FairyModel> fairy = FairyModel::findFirstByID(id);
        const pk::Point at = picturePosition(slot);
        if (met && fairy) {
            pk::Sprite* picture = pk::Sprite::create();
            pk::Action* flutter = getAnimation(id);
            picture->setScale(kPictureScale);
            picture->setPosition(at);
            addChild(picture, asInt(BookBaseDepth::Slot), asInt(BookBaseTag::Picture) + slot);
            picture->runAction(flutter);
            // The first frame at once, so the entry can be tapped before the first step.
            BookAnimations::showFirstFrame(picture, BookAnimations::fairyFrame(id));
            addName(slot, fairy->getName());
            if (!met->getRead()) {
                addNewBadge(slot, picture);
            }
        } else {
            pk::Sprite* cover = pk::Sprite::create(BookRules::fairyCover(id));
            cover->setPosition(at.x, at.y - (slot < 2 ? kCoverDropTop : kCoverDropBottom));
            addChild(cover, asInt(BookBaseDepth::Slot), asInt(BookBaseTag::FairyCover) + slot);
        }
        pk::Label* condition = pk::Label::create(getConditionsString(id), kFontName, kConditionFontSize);
        condition->setColor(pk::Color3B::black());
        const pk::Point name = namePosition(slot);
        condition->setPosition(name.x, name.y - kConditionBelowName);
        addChild(condition, asInt(BookBaseDepth::Slot), asInt(BookBaseTag::Condition) + slot);
    }
}

void FairyCompLayer::openEntry(int id) {
    if (std::unique_ptr<UserFairyModel> met = UserFairyModel::findByFairyID(id); met && !met->getRead()) {
        met->setRead(true);
        // Refused, only the entry's "new" mark stays for the next visit.
        (void)SQLiteWrapper::sharedInstance()->insertReplaceModel(*met);
    }
    std::unique_ptr<FairyModel> fairy = FairyModel::findFirstByID(id);
    if (!fairy) {
        return;
    }
    removeChildByTag(asInt(BookBaseTag::Card));
    FairyDetailsLayer* card = FairyDetailsLayer::create();
    card->showFairySprite(id, fairy->getName(), fairy->getExplanation());
    addChild(card, asInt(BookBaseDepth::Card), asInt(BookBaseTag::Card));
}

BaseCompLayer* FairyCompLayer::createOtherBook() {
    return FriendCompLayer::create();
}
