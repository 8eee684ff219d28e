/*
 * Runs one game of the jump run, from opening the screen to handing over to the next. Each frame,
 * step passes the hero's size to the world, lets it advance, and turns the returned result into
 * coins, animations, labels and scrolling, while syncObjects copies the world's objects onto
 * sprites found by tag. A death stops the world and offers a paid retry; a timer or a dialog
 * answer then leads to showResult or back into the run. The player's record is shared by the
 * pickups, the retry price, the shop and the high score, and is stored at those turns rather than
 * at each pickup.
 */
#include "game/jump/GameLayer.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/GoogleAnalyticsUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/care/ShowFairyAlert.h"
#include "game/jump/GamePauseLayer.h"
#include "game/jump/JumpGameGrumbo.h"
#include "game/jump/JumpRunRules.h"
#include "game/jump/JumpTags.h"
#include "game/store/UserModel.h"
#include "game/util/Saturating.h"

namespace {

constexpr int kTutorialDone = 1000;
constexpr const char* kTopBarPicture = "game_top.png";

} // namespace

pk::Scene* GameLayer::scene() {
    return ScreenFactory::scene<GameLayer>(kScreenName);
}

pk::Scene* openJumpRun() {
    return GameLayer::scene();
}

GameLayer* GameLayer::create() {
    return ScreenFactory::create<GameLayer>();
}

// The world gets pictureSize as a callback, so it can measure pictures without knowing the texture
// cache.
GameLayer::GameLayer()
    : m_user(UserModel::loadPlayerOrNew()),
      m_world(&GameLayer::pictureSize, pk::Director::sharedDirector()->getVisibleSize()) {
    m_delegates.keepRecord(m_user);
}

GameLayer::~GameLayer() = default;

// Measuring a picture also loads it into the texture cache. One that cannot be loaded counts as
// zero by zero.
pk::Size GameLayer::pictureSize(const std::string& picture) {
    pk::Texture2D* texture = pk::TextureCache::sharedTextureCache()->addImage(picture);
    return texture ? texture->getContentSize() : pk::Size{};
}

void GameLayer::preloadRunPictures() {
    pk::TextureCache* textures = pk::TextureCache::sharedTextureCache();
    for (const char* picture :
         {JumpGameGrumbo::kCrouchPicture, JumpGameGrumbo::kHitPicture, JumpGameGrumbo::kCapePicture1,
          JumpGameGrumbo::kCapePicture2, JumpWorld::kFadingPicture, JumpWorld::kCrumbledPicture,
          kResurrectionPicture, kResurrectionSelectedPicture})
        textures->addImage(picture);
    for (int kind = 0; kind < JumpWorld::kEnemyCount; ++kind)
        textures->addImage(JumpWorld::enemyPicture(kind, 2));
}

bool GameLayer::init() {
    if (!GameMainLayer::init())
        return false;
    pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();

    preloadRunPictures();
    // The sprites must exist before startGame at the end of init, because syncObjects only looks
    // them up by tag and makes none.
    initPlatforms();
    m_grumbo = JumpGameGrumbo::create(JumpGameGrumbo::kStandPicture);
    addChild(m_grumbo.get(), asInt(JumpRunDepth::Grumbo));

    pk::Sprite* topBar = pk::Sprite::create(kTopBarPicture);
    topBar->setPosition(visible.width / 2, visible.height - kTopBarTopOffset);
    addChild(topBar, asInt(JumpRunDepth::TopBar));

    m_scoreLabel = pk::Label::create(JumpRunRules::distanceText(0), kFontName, kLabelFontSize,
                                     {kLabelWidth, kLabelHeight}, pk::TextAlignment::Right);
    // Laid out once with every digit, so that a new digit in play finds its glyph loaded.
    m_scoreLabel->setString(kLabelGlyphs);
    m_scoreLabel->setString(JumpRunRules::distanceText(0));
    m_scoreLabel->setColor(pk::Color3B::black());
    m_scoreLabel->setPosition(kScoreLabelWidthShare * visible.width, visible.height - kLabelTopOffset);
    addChild(m_scoreLabel, asInt(JumpRunDepth::Labels), asInt(JumpRunTag::ScoreLabel));

    m_delegates.setBillingDelegate(this);
    m_delegates.setAlertDelegate(this);

    m_coinLabel = pk::Label::create(JumpRunRules::startCoinText(m_user->getCoin()), kFontName, kLabelFontSize,
                                    {kLabelWidth, kLabelHeight}, pk::TextAlignment::Right);
    m_coinLabel->setColor(pk::Color3B::black());
    m_coinLabel->setPosition(kCoinLabelWidthShare * visible.width, visible.height - kLabelTopOffset);
    addChild(m_coinLabel, asInt(JumpRunDepth::Labels), asInt(JumpRunTag::CoinLabel));
    m_delegates.setCoinDisplay(this);

    pk::MenuItemImage* pause = pk::MenuItemImage::create("game_pause.png", "game_pause_selected.png", this,
                                                         menu_selector(GameLayer::gamePauseAction));
    pause->setPosition(kPauseWidthShare * visible.width, visible.height - kPauseTopOffset);
    pause->setTag(asInt(JumpRunTag::PauseButton));
    pk::Menu* pauseMenu = pk::Menu::create(pause);
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, asInt(JumpRunDepth::Labels), asInt(JumpRunTag::PauseButton));

    // The layer itself takes no touches, as the run is steered by tilting; the pause menu handles
    // its own.
    setTouchEnabled(false);
    setAccelerometerEnabled(true);

    startGame();
    // Players whose tutorial value is anything but 1000 get no banner.
    if (m_user->getTutorial() == kTutorialDone)
        BannerAdViewController_Jni::showBannerAdView();
    return true;
}

void GameLayer::initPlatforms() {
    for (JumpWorld::Object* object : m_world.objects())
        initPlatform(*object);
}

// The object's tag is the link between world and screen: syncObjects finds this sprite again by
// it, so tags must be unique among the layer's children.
void GameLayer::initPlatform(const JumpWorld::Object& object) {
    pk::Sprite* sprite = pk::Sprite::create(object.picture);
    sprite->setVisible(object.visible);
    sprite->setPosition(object.position);
    if (object.tag == asInt(JumpRunTag::ItemBase) + 1)
        sprite->setColor(kBoostTint);
    addChild(sprite, object.order, object.tag);
}

void GameLayer::startGame() {
    // The world is set up first; the sprites and the hero are then placed from its fresh state.
    m_world.startGame();
    keepScreenOn(true);
    syncObjects();
    m_grumbo->setPosition(m_world.position());
    m_grumbo->setScaleX(m_world.grumboScaleX());
}

void GameLayer::keepScreenOn(bool on) {
    BuildConfigUtil::setNotAutoSleepMode(on);
}

void GameLayer::setCoinText(const std::string& text) {
    m_coinLabel->setString(text);
}

// Only the sideways part of the tilt steers the hero.
void GameLayer::didAccelerate(const pk::Acceleration& acceleration) {
    m_world.tilt(static_cast<float>(acceleration.x));
}

// The base class schedules this under GameMainLayer::step, and the virtual call lands here. The
// hero's size is passed in anew each frame because an animation or the hit picture may have
// changed it.
void GameLayer::step(float dt) {
    m_world.setGrumboSize(m_grumbo->getContentSize());
    JumpWorld::StepResult result = m_world.step(dt);

    // The same pickup goes to the record and to the unstored count: with 100 coins and 2 unstored,
    // picking up 3 gives 103 and 5. Both additions saturate instead of overflowing.
    if (result.coinsPicked > 0) {
        m_user->setCoin(Saturating::add(m_user->getCoin(), result.coinsPicked));
        m_unstoredCoins = Saturating::add(m_unstoredCoins, result.coinsPicked);
        setCoinText(JumpRunRules::coinText(m_user->getCoin()));
    }
    syncObjects();

    // The animations stop first, or a running one could replace the hit picture with its next
    // frame.
    if (result.hit) {
        m_grumbo->stopAnimations();
        showPicture(m_grumbo.get(), JumpGameGrumbo::kHitPicture);
    }
    // Kind 0 starts its animation at once, kind 1 only when no jump is under way; other values
    // start nothing.
    if (result.boostKind == 0) {
        m_grumbo->mantAnimation();
    } else if (result.boostKind == 1 && !m_grumbo->isJumping()) {
        m_grumbo->jumpBaseAnimation();
    }
    // Handled after the hit and the boost, so that in a frame with several of them the jump
    // animation is the one left running.
    if (result.bounced) {
        m_grumbo->stopAnimations();
        m_grumbo->jumpAnimation();
    }
    if (result.deathHandling)
        showRetryLayer();
    // The distance text and the background change only when the world has scrolled, which spares
    // laying out the label in the other frames.
    if (result.scrolled > 0) {
        m_scoreLabel->setString(JumpRunRules::distanceText(m_world.distance()));
        moveBackground(result.scrolled, m_world.distance());
    }
    m_grumbo->setScaleX(m_world.grumboScaleX());
    if (result.grumboPlaced)
        m_grumbo->setPosition(m_world.position());
}

// m_shownPictures is matched to the objects by their place in the world's list, so that list must
// keep its order. The index moves on even when a sprite is not found, or the later objects would
// be compared with the wrong entries.
void GameLayer::syncObjects() {
    std::size_t index = 0;
    for (JumpWorld::Object* object : m_world.objects()) {
        auto* sprite = static_cast<pk::Sprite*>(getChildByTag(object->tag));
        std::string& shown = m_shownPictures[index++];
        if (!sprite)
            continue;
        if (shown != object->picture) {
            shown = object->picture;
            showPicture(sprite, shown);
        }
        sprite->setVisible(object->visible);
        sprite->setPosition(object->position);
        sprite->setScaleX(object->scaleX);
        if (sprite->getZOrder() != object->order)
            reorderChild(sprite, object->order);
        // The tag's distance from EnemyBase is the enemy's kind, and the range check keeps other
        // objects out of the array. A changed shownCount means a new placement: going from 3 to 4
        // restarts the walk once, and later frames find 4 already noted. The old actions stop
        // first, so two walks never run on one sprite.
        int enemy = object->tag - asInt(JumpRunTag::EnemyBase);
        if (enemy >= 0 && enemy < JumpWorld::kEnemyCount && m_enemyPlacements[enemy] != object->shownCount) {
            m_enemyPlacements[enemy] = object->shownCount;
            sprite->stopAllActions();
            pk::Animation* walk = pk::Animation::create();
            walk->addSpriteFrameWithFileName(JumpWorld::enemyPicture(enemy, 1));
            walk->addSpriteFrameWithFileName(JumpWorld::enemyPicture(enemy, 2));
            walk->setDelayPerUnit(kEnemyFrameSeconds);
            pk::Action* loop = pk::RepeatForever::create(pk::Animate::create(walk));
            loop->setTag(asInt(JumpRunActionTag::EnemyAnimation));
            sprite->runAction(loop);
        }
    }
}

void GameLayer::showRetryLayer() {
    // step can report the death in several frames. The world is marked stopped below, so the timer
    // and the button are set up only by the first.
    if (m_world.isStopped())
        return;
    // Without a tap on the retry button, the result follows after two seconds.
    scheduleOnce(schedule_selector(GameLayer::showResult), kResultDelay);
    m_world.setStopped(true);
    keepScreenOn(false);

    pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    pk::MenuItemImage* retry = pk::MenuItemImage::create(kResurrectionPicture, kResurrectionSelectedPicture,
                                                         this, menu_selector(GameLayer::retryButtonAction));
    retry->setPosition(visible.width / 2, kResurrectionHeightShare * visible.height);
    retry->setTag(asInt(JumpRunTag::Resurrection));
    pk::Menu* menu = pk::Menu::create(retry);
    menu->setPosition(0, 0);
    addChild(menu, asInt(JumpRunDepth::Resurrection), asInt(JumpRunTag::Resurrection));
}

void GameLayer::retryButtonAction(pk::Ref* /*sender*/) {
    // The timer is cancelled so that the result cannot open behind the dialog. Either answer
    // schedules the next step itself.
    unschedule(schedule_selector(GameLayer::showResult));
    NativeAlertView::show("复活！！", "３０金币就可以复活了哦！", kDialogResurrection, this, "调查",
                          "复活！");
}

// Button 0 declines in both dialogs and leads to the result. In the coin dialog, the other numbers
// go to the shop as the chosen offer. The answers run through the scheduler after 0.01 seconds,
// outside the dialog's own callback.
void GameLayer::dialogButtonClickedCallback(int tag, int button) {
    if (tag == kDialogResurrection) {
        if (button == 0)
            scheduleOnce(schedule_selector(GameLayer::showResult), kAnswerDelay);
        else if (button == 1)
            scheduleOnce(schedule_selector(GameLayer::retryAction), kAnswerDelay);
    } else if (tag == kDialogBuyCoins) {
        if (button == 0)
            scheduleOnce(schedule_selector(GameLayer::showResult), kAnswerDelay);
        else
            CoinShop::buy(button, m_delegates, this);
    }
}

void GameLayer::retryAction(float /*dt*/) {
    unschedule(schedule_selector(GameLayer::showResult));
    // Without enough coins the shop is offered and nothing is charged. The retry button stays on
    // the screen, since only retryGame removes it, so the player can ask again after buying.
    if (!JumpRunRules::canResurrect(m_user->getCoin())) {
        NativeAlertView::show("购买金币", "金币不够了。想要购买金币吗？", kDialogBuyCoins, this, "不了",
                              CoinShop::kOffer);
        return;
    }
    retryGame();
}

void GameLayer::retryGame() {
    // A second answer to an old dialog must not charge again once the run is back on.
    if (!m_world.isDead() || m_resultShown)
        return;
    // The price is taken and the record stored before the world goes on. The sprites are then
    // synced at once, without waiting for the next step.
    m_user->setCoin(Saturating::subtract(m_user->getCoin(), JumpRunRules::kResurrectionPrice));
    updateCoin();
    setCoinText(JumpRunRules::coinText(m_user->getCoin()));
    keepScreenOn(true);
    removeChildByTag(asInt(JumpRunTag::Resurrection));
    m_world.retryGame();
    syncObjects();
}

void GameLayer::updateCoin() {
    storeUser();
}

void GameLayer::storeUser() {
    // Coins the store refused stay counted as unstored, for the next store to carry.
    if (UserModel::storePlayer(*m_user)) {
        m_unstoredCoins = 0;
    }
}

void GameLayer::onSuccess(const char* productId) {
    // A null product id is read as an empty one, and a product that brings no coins is ignored.
    if (CoinShop::coinsForProduct(productId ? productId : "") <= 0)
        return;
    // The run's record took the coins when the shop stored them; the coins picked up since its
    // last store are stored with them now.
    storeUser();
    NativeAlertView::show("购买金币", "购买金币成功。", kDialogPurchased, nullptr, "OK", nullptr);
}

// A cancelled purchase changes nothing here; the retry button is still there to ask again.
void GameLayer::onCancel() {}

// The run's record already holds the credit (onSuccess), with the coins picked up since.
void GameLayer::onSuccessDidFinish() {
    setCoinText(JumpRunRules::coinText(m_user->getCoin()));
}

void GameLayer::showResult(float /*dt*/) {
    // Several paths can schedule the result. The first one through sets the flag, which also makes
    // retryGame refuse from then on.
    if (m_resultShown)
        return;
    m_resultShown = true;
    keepScreenOn(false);
    m_world.setStopped(true);
    storeUser();
    // The fairies a long run earns wait for the next room setup to be shown.
    // Refused, nothing is shown; the next run past the same distance brings it.
    for (int fairyID : JumpRunRules::milestoneFairies(m_world.distance()))
        (void)ShowFairyAlert::addFairy(fairyID, true);
    scheduleOnce(schedule_selector(GameLayer::showHighScoreOrSNSLayer), kAnswerDelay);
}

// The old high score decides the screen, so it is compared before being overwritten. The new one
// is stored before its screen opens.
void GameLayer::showHighScoreOrSNSLayer(float /*dt*/) {
    if (JumpRunRules::isNewHighScore(m_user->getHighScore(), m_world.distance())) {
        m_user->setHighScore(m_world.distance());
        storeUser();
        openNextScreen(openHighScore(m_world.distance(), m_world.runCoins()));
    } else {
        openNextScreen(openShare(m_world.distance(), m_world.runCoins()));
    }
}

// The button works as a toggle: pressed while paused, it resumes. The selector must be
// GameMainLayer::step, the one the base class scheduled.
void GameLayer::gamePauseAction(pk::Ref* /*sender*/) {
    if (m_world.isPaused()) {
        continueAction();
        return;
    }
    m_world.setPaused(true);
    unschedule(schedule_selector(GameMainLayer::step));
    keepScreenOn(false);
    showPauseLayer();
}

void GameLayer::showPauseLayer() {
    addChild(GamePauseLayer::createWithDelegate(this), asInt(JumpRunDepth::PauseLayer),
             asInt(JumpRunTag::PauseLayer));
}

// Undoes gamePauseAction, whether called by the pause button or by the pause layer through its
// delegate.
void GameLayer::continueAction() {
    keepScreenOn(true);
    m_world.setPaused(false);
    schedule(schedule_selector(GameMainLayer::step));
    removeChildByTag(asInt(JumpRunTag::PauseLayer));
}

// Leaves the run without passing through showResult, so no high score is compared and no fairies
// are added.
void GameLayer::mainAction() {
    keepScreenOn(false);
    unscheduleAllSelectors();
    openNextScreen(openJumpTop());
}

void GameLayer::openNextScreen(pk::Scene* next) {
    // Pending timers are dropped first, or a late result could replace the scene a second time. A
    // null scene leaves the current one in place.
    unscheduleAllSelectors();
    if (next)
        pk::Director::sharedDirector()->replaceScene(next);
}
