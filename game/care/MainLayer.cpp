/*
 * Sets the care room up in a fixed sequence, then turns button presses, touches, dialog answers
 * and timers into calls on the part objects that do the work. What the handlers share is the
 * player record m_user, the care state m_care, the mode m_mode and the m_busy latch. Handlers ask
 * allows(), which looks the mode up in RoomModeRules, and m_busy holds back a second dialog or
 * screen change while one is under way. The record is read again from the store before many
 * decisions, so a change made to m_user has to be stored before the next reloadUser() or it is
 * lost.
 */
#include "game/care/MainLayer.h"

#include "engine/base/Random.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/GameFeatController_Jni.h"
#include "game/bridge/NativeAlertView.h"
#include "game/care/CareMath.h"
#include "game/care/FairyHint.h"
#include "game/care/FairyRules.h"
#include "game/care/GrumboMath.h"
#include "game/care/ParameterLayer.h"
#include "game/care/RoomLink.h"
#include "game/care/RoomModeRules.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/UserModel.h"
#include "game/util/Indicator.h"
#include "game/util/MenuItemImageEX.h"

#include <algorithm>
#include <cmath>

namespace {

// Timer keys. Scheduling and unscheduling have to use the same key, or a timer meant to be
// cancelled would still fire.
constexpr const char* kStomachKey = "stomachStep";
constexpr const char* kBalloonTimerKey = "stomachBalloonTimer";

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

// RoomBalloons and RoomMenus get the room itself, the other parts get the link. Members declared
// after the parts, such as m_user and m_mode, are not yet initialised while the parts are being
// constructed, so a part's constructor may keep its reference but must not read the room's state
// through it.
MainLayer::MainLayer()
    : m_link(std::make_unique<RoomLink>(*this)), m_friend(std::make_unique<RoomFriend>(*m_link)),
      m_cleaning(std::make_unique<RoomCleaning>(*m_link)), m_growth(std::make_unique<RoomGrowth>(*m_link)),
      m_feeding(std::make_unique<RoomFeeding>(*m_link)), m_grumbo(std::make_unique<RoomGrumbo>(*m_link)),
      m_share(std::make_unique<RoomShare>(*m_link)), m_shop(std::make_unique<RoomShop>(*m_link)),
      m_balloons(std::make_unique<RoomBalloons>(*this)), m_menus(std::make_unique<RoomMenus>(*this)) {}

pk::Scene* MainLayer::scene(int entry) {
    return ScreenFactory::scene<MainLayer>(kViewName, entry);
}

// A free function, so a caller can open the room without knowing the class. The entry number is
// passed on unchanged, which works only while both constants for a normal entry are equal; the
// static_assert stops the build when they drift apart.
pk::Scene* openRoom(int entry) {
    static_assert(MainLayer::kEntryNormal == kRoomEntryNormal);
    return MainLayer::scene(entry);
}

MainLayer* MainLayer::create(int entry) {
    return ScreenFactory::create<MainLayer>(entry);
}

// Takes the room off the accelerometer's delegates before it is gone, so that no reading is
// delivered to a destroyed object.
MainLayer::~MainLayer() {
    pk::Director::sharedDirector()->getAccelerometer()->removeDelegate(this);
}

// Runs the setup steps, whose order matters. The record comes first because nearly every later
// step reads it. The main menu comes before the tutorial set-up and the farm badge, which look up
// its buttons. Grumbo's sprite comes before startGrumbo() and the speech balloon, which hangs on
// it. A false result means the room cannot be used.
bool MainLayer::init(int entry) {
    m_entry = entry;
    // m_user is still null here; loadUser() in the next line fills it, and each successful reload
    // later puts a new object in its place.
    m_delegates.keepRecord(m_user);
    if (!pk::Layer::init() || !loadUser()) {
        return false;
    }
    addParameterPanel();
    addBackground();
    addCornerButtons();
    if (m_user->getLevel() >= RoomRules::kFriendLevel) {
        addFriendButton();
    }
    addMainMenu();
    resetRoomState();
    addCommentBalloon();
    runFirstCareSteps();
    addGrumbo();
    addCoinPurchase();
    m_delegates.setCoinDisplay(m_shop.get());
    applyTutorialSetUp();
    addFarmBadge();
    // Has to follow resetRoomState(), which would put an Evolution mode back to Free, and to
    // precede addFriend() and startGrumbo(), which both use m_startPoint.
    chooseStartPoint();
    if (m_user->getLevel() >= RoomRules::kFriendLevel) {
        addFriend();
    }
    startGrumbo();
    addSpeechBalloon();
    enableTouch();
    showFairiesReachedWhileAway();
    checkStomachOnEntry();
    // Comes last, because the evolution show needs the sprites, the balloons and the mode that the
    // steps above have prepared.
    if (m_entry == kEntryEvolution) {
        startEvolution();
    }
    return true;
}

// Reads the record again because time may have passed and other screens may have stored changes
// since init() loaded it.
void MainLayer::onEnter() {
    pk::Layer::onEnter();
    reloadUser();
    if (m_user->getTutorial() > RoomRules::kBannerAboveTutorial) {
        BannerAdViewController_Jni::showBannerAdView();
    }
    startShakeGesture();
    // This notice comes back at each entry while the level is past the last one with content. It
    // passes false for `answered`, so the room does not take over the alert delegate for it.
    if (m_user->getLevel() > RoomRules::kLastContentLevel) {
        dialog("十分抱歉！", "当前的版本就\n到此为止了！\n敬请期待我们的更新！", 999, "OK", nullptr, false);
    }
}

// Ends the shake gesture that onEnter() started, so a room that is off the screen does not react
// to shaking.
void MainLayer::onExit() {
    m_grumbo->stopShakeGesture();
    pk::Layer::onExit();
}

// --- setup steps

bool MainLayer::loadUser() {
    m_user = UserModel::loadPlayer();
    if (!m_user) {
        // Launch creates the row; a room opened without one starts the player afresh.
        m_user = UserModel::loadPlayerOrNew();
        // Refused, the room's first checked write stores the whole record.
        (void)UserModel::storePlayer(*m_user);
    }
    // init() stops on false, which is why the steps after this one can dereference m_user without
    // a check.
    return m_user != nullptr;
}

// Ignores whether the read worked: after a failed read, callers go on with the copy they already
// had.
void MainLayer::reloadUser() {
    readPlayer();
}

bool MainLayer::readPlayer() {
    std::unique_ptr<UserModel> fresh = UserModel::loadPlayer();
    if (!fresh) {
        return false;
    }
    m_user = std::move(fresh);
    return true;
}

void MainLayer::addParameterPanel() {
    createParameterPanel();
    m_levelMark = m_user->getLevel() + 1;
}

void MainLayer::addBackground() {
    m_background = pk::Sprite::create(RoomRules::background(m_user->getLevel()));
    const float scale = pk::Director::sharedDirector()->getContentScaleFactor();
    m_background->setScale(scale);
    m_background->setPosition(winSize().width / 2, winSize().height / 2);
    addChild(m_background.get(), asInt(RoomZ::Background), asInt(RoomTag::Background));
}

void MainLayer::resetRoomState() {
    m_busy = false;
    m_mode = RoomMode::Free;
    animateExpGauge();
    m_care = CareState();
}

void MainLayer::addCommentBalloon() {
    setComment(grumboSpeakSprite::create(28));
}

// The unset bath and cleaning times are replaced before the bath and trash steps run, and the
// unset eat time before checkStomachOnEntry() takes its first stomach step. The closing reload
// picks up whatever these steps stored in the player's record.
void MainLayer::runFirstCareSteps() {
    CareStore::replaceUnsetBathAndCleaningTimes();
    bathManager();
    trashManager();
    CareStore::replaceUnsetEatTime();
    storyAndFriendCheck();
    reloadUser();
}

// The sprite starts without a picture. On a normal entry, grumboResting() in startGrumbo() gives
// it its first pose.
void MainLayer::addGrumbo() {
    m_grumbo->setGrumboSprite(pk::Sprite::create());
    addChild(getGrumboSprite(), asInt(RoomZ::Grumbo), asInt(RoomTag::Grumbo));
}

// Carries out the plan RoomRules derives from the tutorial step and the level. The writes come
// first and the locks, balloon line and arrow after them, so a refused write returns before
// anything of the step is shown.
void MainLayer::applyTutorialSetUp() {
    const TutorialSetUp setUp = RoomRules::tutorialSetUp(m_user->getTutorial(), m_user->getLevel());
    // A step whose start is not stored does not begin: nothing may be played as if it had; the
    // next room entry tries again.
    auto holdBack = [this] {
        // The tutorial step may already be set on the copy in memory although the store refused
        // it; the reload brings the stored step back.
        reloadUser();
        lockButtons(kAllRoomButtons);
    };
    if (setUp.storeTutorial) {
        m_user->setTutorial(*setUp.storeTutorial);
        if (!UserModel::storePlayer(*m_user)) {
            holdBack();
            return;
        }
    }
    if (setUp.dirtyForBath && !CareStore::bathTutorialSetUp(m_care)) {
        holdBack();
        return;
    }
    if (setUp.trashForCleaning) {
        const std::optional<TrashUpdate> trash = CareStore::cleaningTutorialSetUp(m_care);
        if (!trash) {
            holdBack();
            return;
        }
        m_cleaning->placeTrash(trash->added);
    }
    lockButtons(setUp.locked);
    // A negative number means the step has no line; 0 is a line like the others.
    if (setUp.comment >= 0) {
        m_comment->show(setUp.comment);
    }
    putArrowOver(setUp.arrow);
    if (setUp.openNameInput) {
        openNameInput();
        // Runs after lockButtons(), so the buttons that the player's progress has unlocked end up
        // enabled even if the lock above covered them.
        BtnOffWhenEat(false);
    }
    reloadUser();
}

void MainLayer::addFarmBadge() {
    // The limit is inclusive: a player exactly at kBadgeFromTutorial already gets the badge.
    if (m_user->getTutorial() < RoomRules::kBadgeFromTutorial) {
        return;
    }
    m_feeding->addFarmBadge(buttonNode(asInt(RoomTag::FoodButton)));
}

void MainLayer::chooseStartPoint() {
    if (m_entry == kEntryEvolution) {
        m_mode = RoomMode::Evolution;
    }
    // Two statements instead of two calls inside the argument list: C++ leaves the order in which
    // arguments are evaluated open, so the two draws could otherwise swap places between
    // compilers.
    const float r1 = pk::Random::fraction();
    const float r2 = pk::Random::fraction();
    m_startPoint = RoomRules::startPoint(r1, r2, winSize());
}

void MainLayer::startGrumbo() {
    // For the evolution Grumbo is put in the middle of the window and gets neither a pose nor the
    // idle step here; startEvolution() takes over at the end of init().
    if (m_entry == kEntryEvolution) {
        getGrumboSprite()->setPosition(winSize().width / 2, winSize().height / 2);
        return;
    }
    getGrumboSprite()->setPosition(m_startPoint);
    grumboResting(GrumboMath::kHandUp);
    startIdleStep();
}

void MainLayer::addSpeechBalloon() {
    setSpeak(grumboSpeakSprite::create(18));
}

// Called near the end of init(), so that no touch can arrive before the sprites and balloons the
// touch handlers use have been made.
void MainLayer::enableTouch() {
    setTouchMode(pk::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void MainLayer::checkStomachOnEntry() {
    // The step comes first because it may change the stomach value in m_user, and the test below
    // has to see the new value. It also arms the timer for the steps that follow.
    stomachManager();
    if (m_user->getStomach() <= RoomRules::kStomachBalloonAtMost) {
        openStomachBalloon();
    }
}

// --- balloons

void MainLayer::setSpeak(grumboSpeakSprite* balloon) {
    // The old balloon is taken out of the scene before the pointer is replaced; dropping the
    // pointer alone would leave the node attached to its parent.
    if (m_speak) {
        m_speak->removeFromParent();
    }
    m_speak = balloon;
    // With no Grumbo sprite yet, the balloon is kept in the slot but hangs on nothing.
    if (m_speak && getGrumboSprite()) {
        getGrumboSprite()->addChild(m_speak.get(), asInt(GrumboZ::Speech), asInt(GrumboTag::Speech));
    }
}

void MainLayer::setComment(grumboSpeakSprite* balloon) {
    if (m_comment) {
        m_comment->removeFromParent();
    }
    m_comment = balloon;
    if (m_comment) {
        addChild(m_comment.get(), asInt(RoomZ::Comment), asInt(RoomTag::Comment));
    }
}

void MainLayer::setIndicator(Indicator* indicator) {
    // The comparison lets the current indicator be set again without being torn off the screen.
    if (m_indicator && m_indicator.get() != indicator) {
        m_indicator->removeFromParent();
    }
    m_indicator = indicator;
}

void MainLayer::setFriendItemImage(MenuItemImageEX* item) {
    m_friendItemImage = item;
}

void MainLayer::setFriendMenu(pk::Menu* menu) {
    m_friendMenu = menu;
}

void MainLayer::openStomachBalloon() {
    m_balloons->openStomachBalloon(getGrumboSprite(), m_user->getStomach());
}

void MainLayer::updateStomachGauge() {
    // With no balloon open there is nothing to scale, so the read of the record is saved too.
    if (!getStomachWhite()) {
        return;
    }
    reloadUser();
    m_balloons->scaleStomachGauge(m_user->getStomach());
}

void MainLayer::grumboAlert(int n) {
    // The first alert wins. While one is open, a further call is dropped whole: it neither
    // replaces the text nor closes menus.
    if (getAlertBalloon()) {
        return;
    }
    // Only the sweeping mode is ended. A bath goes on, so the reminder shown during a bath does
    // not stop it.
    leaveMode(RoomMode::Sweeping);
    closeCleanMenu();
    closeFoodMenu();
    m_balloons->showAlert(n);
}

// --- the tutorial arrow

void MainLayer::putArrowOver(ArrowTarget target) {
    switch (target) {
    case ArrowTarget::Food:
        putArrowAt(buttonNode(asInt(RoomTag::FoodButton)));
        break;
    case ArrowTarget::Clean:
        putArrowAt(buttonNode(asInt(RoomTag::CleanButton)));
        break;
    case ArrowTarget::Game:
        putArrowAt(buttonNode(asInt(RoomTag::GameButton)));
        break;
    case ArrowTarget::None:
        hideArrow();
        break;
    }
}

// --- buttons

void MainLayer::BtnOffWhenEat(bool off) {
    if (off) {
        setButtonsEnabled(kAllRoomButtons, false);
        // The menus' buttons are the room's too: a broom chosen during the show would start a
        // second care action over it.
        closeFoodMenu();
        closeCleanMenu();
        return;
    }
    // A show may have changed the level or the tutorial step, and both decide which buttons come
    // back.
    reloadUser();
    setButtonsEnabled(RoomRules::unlockedAfterShow(m_user->getTutorial(), m_user->getLevel()), true);
}

bool MainLayer::refusedDuringBath() {
    // During a bath every button only reminds the player that Grumbo is in the bath.
    const bool refused = !allows().buttons;
    if (refused) {
        grumboAlert(kAlertInBath);
    }
    return refused;
}

void MainLayer::foodMenuButtonAction(pk::Ref*) {
    if (refusedDuringBath()) {
        return;
    }
    openFoodMenu();
}

void MainLayer::cleanButtonAction(pk::Ref*) {
    if (refusedDuringBath()) {
        return;
    }
    openCleanMenu();
}

void MainLayer::gameButtonAction(pk::Ref*) {
    if (refusedDuringBath()) {
        return;
    }
    leaveRoom();
    openGameTop();
}

void MainLayer::otherButtonAction(pk::Ref*) {
    if (m_busy) {
        return;
    }
    if (refusedDuringBath()) {
        return;
    }
    leaveRoom();
    // The latch stays set while the next screen takes over. Only when no scene could be made does
    // openOtherMenu() clear it, through stayInRoom().
    m_busy = true;
    openOtherMenu();
}

void MainLayer::snsButtonAction(pk::Ref*) {
    if (m_busy) {
        return;
    }
    if (refusedDuringBath()) {
        return;
    }
    m_busy = true;
    m_share->offerShare();
}

void MainLayer::wallButtonAction(pk::Ref*) {
    if (m_busy) {
        return;
    }
    if (refusedDuringBath()) {
        return;
    }
    m_busy = true;
    GameFeatController_Jni::showOfferWallGameFeat();
    // The offer wall sends no answer to this handler, so a timer frees the buttons instead. Until
    // then a second press does nothing.
    scheduleOnce([this](float) { m_busy = false; }, "offerWallBusy", kOfferWallBusySeconds);
}

void MainLayer::purchaseCoin(pk::Ref*) {
    if (m_busy) {
        return;
    }
    if (refusedDuringBath()) {
        return;
    }
    m_busy = true;
    m_shop->offerCoins();
}

void MainLayer::friendButtonAction(pk::Ref*) {
    if (m_busy) {
        return;
    }
    if (MenuItemImageEX* coin = roomButton(kCoinButton)) {
        coin->setEnabled(false);
    }
    if (!allows().buttons) {
        return;
    }
    m_busy = true;
    openFriendBook();
}

void MainLayer::menuLongPressAction(pk::Ref* sender) {
    // A null sender or one that is not a node ends here. The item's tag then decides which fairy
    // is shown; a tag without a fairy does nothing.
    auto* item = dynamic_cast<pk::Node*>(sender);
    if (!item) {
        return;
    }
    if (std::optional<int> fairy = FairyRules::longPressFairy(item->getTag())) {
        showFairy(*fairy, true);
    }
}

void MainLayer::debugLevelUpAction(pk::Ref*) {
    reloadUser();
    const LevelTable levels = CareStore::levelTable();
    const int level = m_user->getLevel();
    // The target is the first EXP of the next level. If the current level's row ends at 100, the
    // target is 101, and levelFor(101) then finds the next row. When the table has no row for the
    // level, the player's own EXP is used, so nothing rises. kMaxExp caps the result.
    const int target = std::min(levels.firstExpAbove(level).value_or(m_user->getExp()), CareMath::kMaxExp);
    const std::optional<int> friendLevel = CareStore::nextFriendLevel();
    const int newLevel = levels.levelFor(target);
    // The same hold-back as a care action: a friend level waits for a clean Grumbo.
    if (friendLevel && newLevel == *friendLevel && level != CareMath::kUnheldRiseLevel &&
        m_care.dirtGrade != 0) {
        grumboAlert(3);
        return;
    }
    m_user->setExp(target);
    // When the write is refused, the reload drops the raised EXP again, so the room does not show
    // what the store does not hold.
    if (!UserModel::storePlayer(*m_user)) {
        reloadUser();
    }
}

void MainLayer::dialog(const char* title, const char* message, int tag, const char* cancel,
                       const char* others, bool answered) {
    if (answered) {
        m_delegates.setAlertDelegate(this);
    }
    // A dialog that wants no answer keeps the one that does: the host queues dialogs, and a share
    // dialog whose answer went nowhere would leave the buttons locked for good.
    NativeAlertViewDelegate* delegate = answered ? this : NativeAlertView::delegate();
    NativeAlertView::show(title, message, tag, delegate, cancel, others);
}

void MainLayer::dialogButtonClickedCallback(int tag, int button) {
    // Any answer frees the buttons, whatever its tag, before the outcome is worked out; an action
    // started below may therefore open another dialog and set the latch again.
    m_busy = false;
    const DialogOutcome outcome = RoomRules::dialogOutcome(tag, button);
    if (outcome.unlock) {
        BtnOffWhenEat(false);
    }
    // Set before the switch, so that a share started below already finds the flag.
    if (outcome.evolutionShare) {
        m_share->setEvolutionShare(true);
    }
    using Action = DialogOutcome::Action;
    switch (outcome.action) {
    case Action::Purchase:
        m_shop->purchase(outcome.item);
        break;
    case Action::TwitterShare:
        m_share->shareOnTwitterLater();
        break;
    case Action::LineShare:
        m_share->shareOnLineLater();
        break;
    case Action::FacebookShare:
        m_share->shareOnFacebookLater();
        break;
    case Action::None:
        break;
    }
}

// --- shares

// --- indicator and screenshot

void MainLayer::showIndicator() {
    // Clears an earlier indicator first, so repeated calls replace it instead of piling layers on
    // each other.
    stopIndicator();
    m_indicator = Indicator::create(Indicator::createSpinnner(50), nullptr, pk::Color4B{0, 0, 0, 127});
    if (m_indicator) {
        addChild(m_indicator.get(), asInt(RoomZ::Indicator));
    }
}

void MainLayer::stopIndicator() {
    setIndicator(nullptr);
}

void MainLayer::itemVisible(bool visible) {
    for (int tag : {asInt(RoomTag::WallMenu), asInt(RoomTag::ShareMenu), asInt(RoomTag::MainMenu),
                    asInt(RoomTag::FriendButton)}) {
        // Some of these nodes may be missing, as the friend button is below the friend level, so
        // each is looked up and skipped when absent.
        if (pk::Node* node = getChildByTag(tag)) {
            node->setVisible(visible);
        }
    }
}

void MainLayer::createScreenShot() {
    // The buttons are hidden only while saveScreenShot() runs, so the picture has to be taken
    // before that call returns. Afterwards all four groups are made visible, whatever they were
    // before.
    itemVisible(false);
    GameApp::saveScreenShot();
    itemVisible(true);
}

// --- Grumbo

// --- care steps

void MainLayer::stomachManager(float) {
    // The step is called directly at entry as well as by its own timer. Clearing the key first
    // keeps a single chain of timers instead of adding one with each direct call.
    unschedule(kStomachKey);
    // One read of the record per step: the step works on the room's fresh copy and stores it.
    if (readPlayer()) {
        const StomachStep step = CareStore::stomachStep(*m_user);
        if (step.changed) {
            m_balloons->scaleStomachGauge(m_user->getStomach());
        }
    }
    // Armed again even when the record could not be read, so a failed read costs one step and does
    // not stop the stomach for good.
    scheduleOnce([this](float dt) { stomachManager(dt); }, kStomachKey, CareRules::kStomachStepSeconds);
}

// --- touches

RoomModeAllows MainLayer::allows() const {
    return RoomModeRules::allows(m_mode);
}

void MainLayer::leaveMode(RoomMode mode) {
    m_mode = RoomModeRules::left(m_mode, mode);
}

void MainLayer::switchMode(RoomMode mode, bool on) {
    m_mode = on ? mode : RoomModeRules::left(m_mode, mode);
}

bool MainLayer::touchBegan(pk::Touch* touch) {
    // The level test just below needs the stored level, which may have risen since the last read.
    reloadUser();
    const pk::Point location = touch->getLocation();
    if (m_user->getLevel() == m_levelMark && allows().openStory) {
        showStoryForNewLevel();
    }
    // Returns before the menu block, which would end the sweeping mode that this touch is about to
    // use.
    if (allows().sweep && !m_cleaning->getBroomSprite()) {
        startSweeping(touch);
        return true;
    }
    if (allows().closeMenus) {
        leaveMode(RoomMode::Sweeping);
        closeFoodMenu();
        closeCleanMenu();
        closeAlertBalloon();
        if (std::optional<ArrowTarget> arrow =
                RoomRules::arrowOnRoomTouch(m_user->getTutorial(), m_user->getLevel())) {
            putArrowOver(*arrow);
        }
    }
    if (m_grumbo->inGrumboBox(location) && allows().touchGrumbo) {
        if (allows().scrub) {
            closeAlertBalloon();
            if (m_tutorialBaloon) {
                m_tutorialBaloon->setVisible(false);
            }
            m_cleaning->spongeAt(location);
            scrub();
        } else {
            // Starts the wait afresh, so it counts from the latest touch. A finger held on Grumbo
            // for kStomachBalloonDelay, one second, opens the stomach balloon; a shorter touch is
            // only a poke, because touchEnded() removes the timer.
            unschedule(kBalloonTimerKey);
            scheduleOnce([this](float) { openStomachBalloon(); }, kBalloonTimerKey, kStomachBalloonDelay);
            closeStomachBalloon();
            m_grumbo->poked();
        }
    }
    // Tested apart from Grumbo, so where the two overlap one touch can reach both.
    if (m_friend->sprite() && m_friend->sprite()->boundingBox().containsPoint(location)) {
        friendTouched(touch);
    }
    if (allows().answerText) {
        evolutionTextTouched();
    }
    return true;
}

void MainLayer::touchMoved(pk::Touch* touch) {
    if (allows().sweep) {
        sweep(touch);
        return;
    }
    // The sponge follows the finger over the whole room, but only movement inside Grumbo's box
    // counts as scrubbing.
    if (allows().scrub) {
        m_cleaning->spongeAt(touch->getLocation());
    }
    if (m_grumbo->inGrumboBox(touch->getLocation()) && allows().scrub) {
        closeAlertBalloon();
        m_cleaning->scrubLater();
    }
}

void MainLayer::touchEnded(pk::Touch*) {
    unschedule(kBalloonTimerKey);
    closeStomachBalloon();
    m_cleaning->touchEnded();
}

void MainLayer::touchCancelled(pk::Touch*) {
    unschedule(kBalloonTimerKey);
    closeStomachBalloon();
}

// --- shaking

// --- leaving the room

void MainLayer::leaveRoom() {
    closeFoodMenu();
    closeCleanMenu();
    // Has to be read before the next line disables the button, or stayInRoom() would restore the
    // locked state.
    m_coinWasEnabled = roomButton(kCoinButton)->isEnabled();
    roomButton(kCoinButton)->setEnabled(false);
}

void MainLayer::stayInRoom() {
    m_busy = false;
    if (MenuItemImageEX* coin = roomButton(kCoinButton)) {
        coin->setEnabled(m_coinWasEnabled);
    }
}

// --- feeding

void MainLayer::animateExpGauge() {
    // The slot is typed as a plain layer and setParamLayer() accepts any layer, so the cast checks
    // that it really is the gauge panel. Without one, the call does nothing.
    if (auto* panel = dynamic_cast<ParameterLayer*>(m_paramLayer.get())) {
        panel->getUpdeteExp();
    }
}

void MainLayer::fillExpGauge(float seconds) {
    if (auto* panel = dynamic_cast<ParameterLayer*>(m_paramLayer.get())) {
        panel->fillExpGauge(seconds);
    }
}

void MainLayer::openGameTop() {
    if (pk::Scene* top = ::openJumpTop()) {
        pk::Director::sharedDirector()->replaceScene(top);
    }
}

void MainLayer::openOtherMenu() {
    // The leading :: picks the free function that makes the scene. Inside the class the bare name
    // would find this member instead.
    if (pk::Scene* other = ::openOtherMenu()) {
        pk::Director::sharedDirector()->replaceScene(other);
        return;
    }
    stayInRoom();
}

void MainLayer::openFriendBook() {
    if (pk::Scene* book = ::openFriendBook()) {
        // Touches are switched off only once there is a scene to go to; otherwise the player would
        // be left in a room that does not respond.
        setTouchEnabled(false);
        pk::Director::sharedDirector()->replaceScene(book);
    }
}

void MainLayer::createParameterPanel() {
    ParameterLayer* panel = ParameterLayer::create();
    m_paramLayer = panel;
    addChild(panel, asInt(RoomZ::Parameter));
}

void MainLayer::storyAndFriendCheck() {
    storyProgressCheck();
    if (m_entry != kEntryEvolution) {
        friendProgressCheck();
    }
}

void MainLayer::addFriendButton() {
    friendMenuShow();
}

void MainLayer::addFriend() {
    m_friend->addFriend(m_startPoint, m_background ? m_background->getContentSize().height : 0);
}

void MainLayer::showHintDialog() {
    FairyHint::show(this);
}

// --- cleaning and bathing

void MainLayer::lvUpKira() {
    reloadUser();
    // The idle timer has to stop before the cheer starts, or its next step could replace the pose
    // in the middle of the show.
    stopIdleStep();
    grumboResting(GrumboMath::kCheers);
    // The mode tells which show has reached this point, so it must still be that show's own mode
    // when this runs. In any other mode Grumbo cheers and nothing follows.
    switch (m_mode) {
    case RoomMode::LevelUp:
        m_growth->levelUpBranch();
        break;
    case RoomMode::Bathing:
        m_cleaning->bathBranch();
        break;
    case RoomMode::Sweeping:
        m_cleaning->cleaningBranch();
        break;
    default:
        break;
    }
}

// --- growth

// --- the friend
