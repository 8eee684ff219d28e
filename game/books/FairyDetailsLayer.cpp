#include "game/books/FairyDetailsLayer.h"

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

FairyDetailsLayer* FairyDetailsLayer::create() {
    return ScreenFactory::create<FairyDetailsLayer>();
}

bool FairyDetailsLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    BookCard::frame(this, "zukan_detail.png", menu_selector(FairyDetailsLayer::backButtonAction));
    return true;
}

void FairyDetailsLayer::showFairySprite(int id, const char* name, const char* explanation) {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* picture = pk::Sprite::create();
    pk::Action* flutter =
        pk::RepeatForever::create(pk::Sequence::createWithArray(BookAnimations::fairyFlutter(id)));
    BookAnimations::showFirstFrame(picture, BookAnimations::fairyFrame(id));
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(win.width / 2, win.height * 0.65f);
    addChild(picture, asInt(FairyCardDepth::Picture), asInt(FairyCardTag::Picture));
    picture->runAction(flutter);

    auto text = [this](const char* words, float size, pk::Point at, int tag) {
        pk::Label* label = pk::Label::create(words ? words : "", BaseCompLayer::kFontName, size);
        label->setColor(pk::Color3B::black());
        label->setPosition(at);
        addChild(label, asInt(FairyCardDepth::Texts), tag);
    };
    text(name, kTitleFontSize, {win.width / 2, win.height * 0.43f}, asInt(FairyCardTag::Name));
    text("稀有度", kTitleFontSize, {win.width / 3, win.height * 0.38f}, asInt(FairyCardTag::Rarity));
    pk::Sprite* stars = pk::Sprite::create(BookRules::fairyStars(id));
    stars->setPosition(win.width / 3 * 1.8f, win.height * 0.38f);
    addChild(stars, asInt(FairyCardDepth::Stars), asInt(FairyCardTag::Stars));
    text(explanation, kExplanationFontSize, {win.width / 2, win.height / 2 - kExplanationBelowCentre},
         asInt(FairyCardTag::Explanation));
}

void FairyDetailsLayer::backButtonAction(pk::Ref*) {
    removeFromParent();
}
