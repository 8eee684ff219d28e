/*
 * Shows the launch picture with a small build label near the bottom, then hands over to the update
 * screen. The scene function wraps the layer through ScreenFactory, whose create runs init; init
 * places both nodes and arms a one-shot timer. When the timer fires, the running scene is
 * replaced, so control never returns here.
 */
#include "game/app/SplashScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppTags.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"

pk::Scene* SplashScene::scene() {
    return ScreenFactory::scene<SplashScene>(nullptr);
}

pk::Scene* openSplash() {
    return SplashScene::scene();
}

SplashScene* SplashScene::create() {
    return ScreenFactory::create<SplashScene>();
}

// Returning false makes ScreenFactory delete the node, so the base set-up is checked before any
// child is added.
bool SplashScene::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    pk::Director* director = pk::Director::sharedDirector();
    const pk::Size visible = director->getVisibleSize();
    const pk::Point origin = director->getVisibleOrigin();

    pk::Sprite* picture = pk::Sprite::create(kPicture);
    picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(picture, asInt(SplashDepth::Picture), asInt(SplashTag::Picture));

    pk::Label* label = pk::Label::create(kBuildLabel, kFontName, kFontSize);
    label->setColor({166, 166, 166});
    // A share of 0.05 puts the label 48 units above the visible origin when the visible height is
    // 960.
    label->setPosition(origin.x + visible.width / 2, origin.y + visible.height * kLabelHeightShare);
    addChild(label, asInt(SplashDepth::Label), asInt(SplashTag::Label));

    scheduleOnce(schedule_selector(SplashScene::transitionToUpdateLayer), kSeconds);
    return true;
}

// With a null scene nothing is replaced and the splash stays, as the timer fires only once.
void SplashScene::transitionToUpdateLayer(float) {
    if (pk::Scene* next = openUpdate()) {
        pk::Director::sharedDirector()->replaceScene(next);
    }
}
