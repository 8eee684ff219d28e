#include "game/books/FriendDetailsLayer.h"

#include "engine/action/Animate.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/ScreenFactory.h"
#include "game/books/BaseCompLayer.h"
#include "game/books/BookAnimations.h"
#include "game/books/BookCard.h"
#include "game/books/BookRules.h"
#include "game/books/BookTags.h"

namespace {

// Stands still this long when the form has no frames to play.
constexpr float kStillSeconds = 1.0f;

} // namespace

FriendDetailsLayer* FriendDetailsLayer::create() {
    return ScreenFactory::create<FriendDetailsLayer>();
}

bool FriendDetailsLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    BookCard::frame(this, "game_back2.png", menu_selector(FriendDetailsLayer::backButtonAction));
    return true;
}

void FriendDetailsLayer::showFriendSprite(int id, const char* name) {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    const FriendBookMotion motion = BookRules::friendOnCard(id);
    pk::FiniteTimeAction* play = nullptr;
    if (motion.frames < 1) {
        play = pk::Animate::create(BookAnimations::friendStill(id, kStillSeconds));
    } else if (motion.reverse) {
        play =
            pk::Sequence::create(pk::Animate::create(BookAnimations::friendAction(id, true, motion)),
                                 pk::Animate::create(BookAnimations::friendActionReversed(id, true, motion)));
    } else {
        play = pk::Animate::create(BookAnimations::friendAction(id, true, motion));
    }
    pk::Sprite* picture = pk::Sprite::create();
    BookAnimations::showFirstFrame(picture, BookAnimations::friendActionFrame(id, true));
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(win.width / 2, win.height / 2 + kPictureAboveCentre);
    addChild(picture, asInt(FriendCardDepth::Picture), asInt(FriendCardTag::Picture));
    picture->runAction(pk::RepeatForever::create(play));

    pk::Label* label = pk::Label::create(name ? name : "", BaseCompLayer::kFontName, kNameFontSize);
    label->setColor(pk::Color3B::black());
    label->setPosition(win.width / 2, win.height / 2 - kNameBelowCentre);
    addChild(label, asInt(FriendCardDepth::Name), asInt(FriendCardTag::Name));
}

void FriendDetailsLayer::backButtonAction(pk::Ref*) {
    removeFromParent();
}
