#include "game/books/FriendCompLayer.h"

#include "engine/action/Animate.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/books/BookAnimations.h"
#include "game/books/BookRules.h"
#include "game/books/BookTags.h"
#include "game/books/FairyCompLayer.h"
#include "game/books/FriendDetailsLayer.h"
#include "game/store/FriendModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFairyModel.h"
#include "game/store/UserFriendModel.h"

#include <memory>

pk::Scene* FriendCompLayer::scene() {
    return ScreenFactory::scene<FriendCompLayer>(kViewName);
}

pk::Scene* openFriendBook() {
    return FriendCompLayer::scene();
}

FriendCompLayer* FriendCompLayer::create() {
    return ScreenFactory::create<FriendCompLayer>();
}

bool FriendCompLayer::init() {
    // Must be known before the page count is worked out, and it also ends the loop in
    // changeShowFriend.
    m_rows = static_cast<int>(FriendModel::findAll().size());
    Look look;
    look.title = "friends_title.png";
    look.titleWidthShare = 0.47f;
    look.switchNormal = "fairy_btn.png";
    look.switchSelected = "fairy_btn_selected.png";
    look.pageCount = BookRules::friendPageCount(m_rows);
    // Asks for unread fairies only once their table exists.
    look.otherUnread =
        SQLiteWrapper::sharedInstance()->isExistTable(UserFairyModel()) && UserFairyModel::notReadFairy();
    return initBook(look);
}

// Builds one round of the motion in one of three shapes and repeats it for ever. Friends above 15
// have no row in the motion table and so take the standing branch.
pk::Action* FriendCompLayer::getAnimation(int id) {
    const FriendBookMotion motion = BookRules::friendOnPage(id);
    pk::Animate* action = pk::Animate::create(BookAnimations::friendAction(id, false, motion));
    pk::FiniteTimeAction* play = nullptr;
    if (motion.frames < 1) {
        // Nothing to play: the friend just stands.
        play = pk::Sequence::create(pk::Animate::create(BookAnimations::friendStill(id, kPauseSeconds)),
                                    pk::DelayTime::create(kPauseSeconds));
    } else if (motion.reverse) {
        // Forward, back, a still of 0.1 seconds, then a second's pause, so the friend rests in its
        // standing pose between rounds.
        play = pk::Sequence::create(
            action, pk::Animate::create(BookAnimations::friendActionReversed(id, false, motion)),
            pk::Animate::create(BookAnimations::friendStill(id, kStillAfterReverseSeconds)),
            pk::DelayTime::create(kPauseSeconds));
    } else {
        // The still lasts as long as one frame: friend 4 stands for 0.3 seconds, plays two frames
        // of 0.3 seconds and waits one second.
        play = pk::Sequence::create(pk::Animate::create(BookAnimations::friendStill(id, motion.delay)),
                                    action, pk::DelayTime::create(kPauseSeconds));
    }
    return pk::RepeatForever::create(play);
}

void FriendCompLayer::changeShowFriend() {
    clearPage();
    const bool reachedTable = SQLiteWrapper::sharedInstance()->isExistTable(UserFriendModel());
    for (int slot = 0; slot < BookRules::kSlotsPerPage; ++slot) {
        const int id = BookRules::slotID(m_page, slot);
        if (id > m_rows) {
            break;
        }
        std::unique_ptr<UserFriendModel> reached =
            reachedTable ? UserFriendModel::findByFriendID(id) : nullptr;
        std::unique_ptr<FriendModel> form = FriendModel::findFirstByID(id);
        const pk::Point at = picturePosition(slot);
        if (reached && form) {
            pk::Sprite* picture = pk::Sprite::create();
            pk::Action* play = getAnimation(id);
            picture->setPosition(at);
            BookAnimations::showFirstFrame(picture, BookAnimations::friendActionFrame(id, false));
            addChild(picture, asInt(BookBaseDepth::Slot), asInt(BookBaseTag::Picture) + slot);
            picture->runAction(play);
            addName(slot, form->getName());
            if (!reached->getRead()) {
                addNewBadge(slot, picture);
            }
        } else {
            pk::Sprite* cover = pk::Sprite::create("friends_cover.png");
            cover->setPosition(at.x, at.y - kCoverDrop);
            addChild(cover, asInt(BookBaseDepth::Slot), asInt(BookBaseTag::FriendCover) + slot);
        }
    }
}

void FriendCompLayer::openEntry(int id) {
    if (std::unique_ptr<UserFriendModel> reached = UserFriendModel::findByFriendID(id);
        reached && !reached->getRead()) {
        reached->setRead(true);
        // Refused, only the entry's "new" mark stays for the next visit.
        (void)SQLiteWrapper::sharedInstance()->insertReplaceModel(*reached);
    }
    std::unique_ptr<FriendModel> form = FriendModel::findFirstByID(id);
    if (!form) {
        return;
    }
    removeChildByTag(asInt(BookBaseTag::Card));
    FriendDetailsLayer* card = FriendDetailsLayer::create();
    card->showFriendSprite(id, form->getName());
    addChild(card, asInt(BookBaseDepth::Card), asInt(BookBaseTag::Card));
}

BaseCompLayer* FriendCompLayer::createOtherBook() {
    return FairyCompLayer::create();
}
