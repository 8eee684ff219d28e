/*
 * Presents the care room as one layer while leaving most of the work to parts it owns, each
 * covering an area such as feeding, cleaning or growth; many methods here only pass their
 * arguments on. What several areas need stays in the layer: the player's record, the care state,
 * the mode and the busy latch, which RoomLink, as a friend class, can lend to the parts. Answers
 * from the platform about dialogs, shares and purchases arrive at the delegate overrides and go on
 * to the same parts. A room is obtained with scene() or create(), and until init() has succeeded
 * there is no player record, so the other methods must wait for it.
 */
#pragma once

#include "engine/Forward.h"
#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/InAppBillingDelegate.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/bridge/SNSSystemUtilDelegate.h"
#include "game/care/CareState.h"
#include "game/care/CareStore.h"
#include "game/care/CareTags.h"
#include "game/care/RoomBalloons.h"
#include "game/care/RoomCleaning.h"
#include "game/care/RoomFeeding.h"
#include "game/care/RoomFriend.h"
#include "game/care/RoomGrowth.h"
#include "game/care/RoomGrumbo.h"
#include "game/care/RoomMenus.h"
#include "game/care/RoomModeRules.h"
#include "game/care/RoomRules.h"
#include "game/care/RoomShare.h"
#include "game/care/RoomShop.h"
#include "game/care/ShakeDetector.h"

#include <memory>
#include <string>
#include <vector>

// Only declared here, though the class holds smart pointers to them. That is why the constructor
// and the destructor are defined in the source file, where these types are complete.
class Indicator;
class RoomLink;
class MenuItemImageEX;
class UserModel;
class grumboSpeakSprite;

// Grumbo's room, the hub of the game: Grumbo and his moods, the gauges, the coin balance, the
// menu buttons, the care timers and the tutorial hints. Every other screen returns here with
// MainLayer::scene(entry).
class MainLayer : public pk::Layer,
                  public NativeAlertViewDelegate,
                  public SNSSystemUtilDelegate,
                  public InAppBillingDelegate {
public:
    // The room's tags and depths are the blocks in CareTags.h.

    // The alert shown when a button is pressed during a bath.
    static constexpr int kAlertInBath = 6;

    static constexpr int kTouchPriority = -127;
    // Must stay equal to kRoomEntryNormal, which openRoom() checks at compile time.
    static constexpr int kEntryNormal = 0;
    // With this entry the room opens in Evolution mode, Grumbo stands in the centre without his
    // idle step, the friend check is left out and init() ends by starting the evolution.
    static constexpr int kEntryEvolution = RoomRules::kEntryEvolution;
    static constexpr float kMenuY = 180;
    static constexpr float kCornerInset = 80;
    static constexpr float kShareY = 300;
    static constexpr float kDebugY = 600;
    // Constants written as another class's value are aliases: change the number in the part that
    // owns it and the room follows.
    static constexpr float kAlertBelowTop = RoomBalloons::kAlertBelowTop;
    static constexpr float kAlertFontSize = RoomBalloons::kAlertFontSize;
    static constexpr float kCoinFontSize = 18;
    static constexpr float kStomachFontSize = RoomBalloons::kStomachFontSize;
    // Seconds a finger has to stay on Grumbo before the stomach balloon opens. Lifting it earlier
    // cancels the wait.
    static constexpr float kStomachBalloonDelay = 1.0f;
    static constexpr float kStomachGaugeSeconds = RoomBalloons::kStomachGaugeSeconds;
    static constexpr float kArrowBobSeconds = RoomBalloons::kArrowBobSeconds;
    static constexpr float kArrowBobShare = RoomBalloons::kArrowBobShare;
    static constexpr float kBadgeSeconds = RoomFeeding::kBadgeSeconds;
    static constexpr float kDeferSeconds = 0.01f;
    // How long the wall button keeps the room busy, counted from the press and not from the wall's
    // closing.
    static constexpr float kOfferWallBusySeconds = 1.0f;
    static constexpr float kMealCentreSeconds = RoomGrumbo::kMealCentreSeconds;
    static constexpr float kShowCentreSeconds = RoomRules::kShowCentreSeconds;
    static constexpr float kMealCentreHeightShare = RoomGrumbo::kMealCentreHeightShare;
    static constexpr float kStandPointLeft = RoomGrumbo::kStandPointLeft;
    static constexpr float kStandPointDown = RoomGrumbo::kStandPointDown;
    // The growth and cleaning shows' places, as shares of the window height.
    static constexpr float kShowTextHeightShare = RoomRules::kShowTextHeightShare;
    static constexpr float kTouchToNextHeightShare = RoomGrowth::kTouchToNextHeightShare;
    static constexpr float kEvolutionTextAboveCentre = RoomGrowth::kEvolutionTextAboveCentre;
    // The eating show: Grumbo starts eating this long after the food appears, which stays on each
    // of its pictures for kFoodFrameSeconds and ends on the empty plate.
    static constexpr float kEatAfterFoodSeconds = RoomFeeding::kEatAfterFoodSeconds;
    // The comment balloon's line for a full stomach.
    static constexpr int kLineFullStomach = RoomFeeding::kLineFullStomach;
    static constexpr float kFoodFrameSeconds = RoomFeeding::kFoodFrameSeconds;
    static constexpr float kEmptyPlateSeconds = RoomFeeding::kEmptyPlateSeconds;
    static constexpr const char* kLinePackage = RoomShare::kLinePackage;
    static constexpr const char* kLineScheme = RoomShare::kLineScheme;
    static constexpr const char* kFontName = RoomBalloons::kFontName;
    static constexpr const char* kStomachFontName = RoomBalloons::kStomachFontName;
    static constexpr const char* kViewName = "MainLayer";

    // Both null when the room cannot be set up.
    static pk::Scene* scene(int entry);
    static MainLayer* create(int entry);
    // Keeps `entry` before anything else, since later setup steps branch on it. Returns false when
    // the base layer or the player's record cannot be set up.
    bool init(int entry);
    // Unlike init(), this and onExit() can run more than once in a room's life. Whatever has to
    // stop while the room is off the screen, such as the shake gesture, belongs in this pair.
    void onEnter() override;
    void onExit() override;

    // --- properties (object values are retained while set)
    virtual pk::Layer* getCleanModalLayer() const { return m_cleaning->getCleanModalLayer(); }
    // A slot that belongs to one area lives in that area's part. The accessors keep no copy, so a
    // change made by the part itself is seen here at once.
    virtual void setCleanModalLayer(pk::Layer* layer) { m_cleaning->setCleanModalLayer(layer); }
    virtual pk::Layer* getFoodMenuModalLayer() const { return m_feeding->getFoodMenuModalLayer(); }
    virtual void setFoodMenuModalLayer(pk::Layer* layer) { m_feeding->setFoodMenuModalLayer(layer); }
    virtual pk::Layer* getParamLayer() const { return m_paramLayer.get(); }
    // Changes the pointer only: the old panel is not taken off the screen and the new one is not
    // added. The gauge methods do nothing when the layer is not a ParameterLayer.
    virtual void setParamLayer(pk::Layer* layer) { m_paramLayer = layer; }
    virtual pk::Layer* getNameLayer() const { return m_feeding->getNameLayer(); }
    virtual void setNameLayer(pk::Layer* layer) { m_feeding->setNameLayer(layer); }
    virtual pk::Label* getCoinLabel() const { return m_coinLabel.get(); }
    virtual void setCoinLabel(pk::Label* label) { m_coinLabel = label; }
    virtual pk::Sprite* getGrumboSprite() const { return m_grumbo->getGrumboSprite(); }
    virtual void setGrumboSprite(pk::Sprite* sprite) { m_grumbo->setGrumboSprite(sprite); }
    // Can be null, since init() adds a friend only from RoomRules::kFriendLevel on. Test it before
    // use, as touchBegan() does.
    virtual pk::Sprite* getFriendSprite() const { return m_friend->sprite(); }
    virtual void setFriendSprite(pk::Sprite* sprite) { m_friend->setSprite(sprite); }
    // In sweeping mode its absence is the sign that the next touch has to start the sweeping; once
    // it exists, touchBegan() no longer calls startSweeping().
    virtual pk::Sprite* getBroomSprite() const { return m_cleaning->getBroomSprite(); }
    virtual void setBroomSprite(pk::Sprite* sprite) { m_cleaning->setBroomSprite(sprite); }
    virtual pk::Sprite* getEatFoodSprite() const { return m_feeding->getEatFoodSprite(); }
    virtual void setEatFoodSprite(pk::Sprite* sprite) { m_feeding->setEatFoodSprite(sprite); }
    virtual pk::Animation* getGrumboAnimation() const { return m_grumbo->getGrumboAnimation(); }
    virtual void setGrumboAnimation(pk::Animation* animation) { m_grumbo->setGrumboAnimation(animation); }
    virtual pk::Action* getGrumboAction() const { return m_grumbo->getGrumboAction(); }
    virtual void setGrumboAction(pk::Action* action) { m_grumbo->setGrumboAction(action); }
    // The frame-name format of the set Grumbo shows.
    virtual const std::string& getGrumboPattern() const { return m_grumbo->getGrumboPattern(); }
    virtual void setGrumboPattern(const std::string& pattern) { m_grumbo->setGrumboPattern(pattern); }
    virtual const std::string& getFriendPattern() const { return m_friend->getFriendPattern(); }
    virtual void setFriendPattern(const std::string& pattern) { m_friend->setFriendPattern(pattern); }
    virtual pk::Sprite* getGokiSprite() const { return m_cleaning->getGokiSprite(); }
    virtual void setGokiSprite(pk::Sprite* sprite) { m_cleaning->setGokiSprite(sprite); }
    virtual pk::Sprite* getFlies() const { return m_cleaning->getFlies(); }
    virtual void setFlies(pk::Sprite* sprite) { m_cleaning->setFlies(sprite); }
    virtual pk::Sprite* getDiseaseBow() const { return m_cleaning->getDiseaseBow(); }
    virtual void setDiseaseBow(pk::Sprite* sprite) { m_cleaning->setDiseaseBow(sprite); }
    virtual pk::Sprite* getLvUpImage() const { return m_growth->getLvUpImage(); }
    virtual void setLvUpImage(pk::Sprite* sprite) { m_growth->setLvUpImage(sprite); }
    virtual pk::Sprite* getNextImage() const { return m_growth->getNextImage(); }
    virtual void setNextImage(pk::Sprite* sprite) { m_growth->setNextImage(sprite); }
    // Also serves as the test for an open alert. grumboAlert() ignores new alerts while this is
    // set, so code that takes an alert down has to clear the slot as well.
    virtual pk::Sprite* getAlertBalloon() const { return m_balloons->getAlertBalloon(); }
    virtual void setAlertBalloon(pk::Sprite* sprite) { m_balloons->setAlertBalloon(sprite); }
    virtual pk::Sprite* getTutorialBaloon() const { return m_tutorialBaloon.get(); }
    virtual void setTutorialBaloon(pk::Sprite* sprite) { m_tutorialBaloon = sprite; }
    virtual pk::Sprite* getBackground() const { return m_background.get(); }
    virtual void setBackground(pk::Sprite* sprite) { m_background = sprite; }
    virtual const std::string& getFriendSpriteName() const { return m_friend->getFriendSpriteName(); }
    virtual void setFriendSpriteName(const std::string& name) { m_friend->setFriendSpriteName(name); }
    virtual grumboSpeakSprite* getSpeak() const { return m_speak.get(); }
    // More than a plain slot: it takes the old balloon out of the scene and hangs the new one on
    // Grumbo, so the balloon travels with him. Null removes the balloon.
    virtual void setSpeak(grumboSpeakSprite* balloon);
    virtual grumboSpeakSprite* getComment() const { return m_comment.get(); }
    // Works like setSpeak(), but the balloon hangs on the room and stays where it is while Grumbo
    // walks.
    virtual void setComment(grumboSpeakSprite* balloon);
    virtual pk::Sprite* getTutorialArrow() const { return m_balloons->getTutorialArrow(); }
    virtual void setTutorialArrow(pk::Sprite* sprite) { m_balloons->setTutorialArrow(sprite); }
    virtual pk::Menu* getMenuButton() const { return m_menuButton.get(); }
    virtual void setMenuButton(pk::Menu* menu) { m_menuButton = menu; }
    virtual pk::Sprite* getBadgeSprite() const { return m_feeding->getBadgeSprite(); }
    virtual void setBadgeSprite(pk::Sprite* sprite) { m_feeding->setBadgeSprite(sprite); }
    virtual pk::Sprite* getKirakiraSprite() const { return m_grumbo->getKirakiraSprite(); }
    virtual void setKirakiraSprite(pk::Sprite* sprite) { m_grumbo->setKirakiraSprite(sprite); }

    // --- delegate answers
    void dialogButtonClickedCallback(int tag, int button) override;
    // dialogButtonClickedCallback() clears the busy latch before it starts the purchase that these
    // answers belong to.
    void onSuccess(const char* productId) override { m_shop->onSuccess(productId); }
    void onPending(const char* productId) override { m_shop->onPending(productId); }
    void onCancel() override { m_shop->onCancel(); }

    virtual pk::Dictionary* getFriendAnims() const { return m_friend->getFriendAnims(); }
    virtual void setFriendAnims(pk::Dictionary* anims) { m_friend->setFriendAnims(anims); }
    virtual pk::Dictionary* getActionPlist() const { return m_friend->getActionPlist(); }
    virtual void setActionPlist(pk::Dictionary* plist) { m_friend->setActionPlist(plist); }

    // The two services have separate answers for login, completion and error, but
    // onSNSSendCancel() is shared and carries nothing to tell which service was cancelled.
    void onTWLoginSuccess(const char* name) override { m_share->onTWLoginSuccess(name); }
    void onTWLoginCancel() override { m_share->onTWLoginCancel(); }
    void onTWSendComplete() override { m_share->onTWSendComplete(); }
    void onTWSendError() override { m_share->onTWSendError(); }
    void onSNSSendCancel() override { m_share->onSNSSendCancel(); }
    void onFBLoginSuccess(const char* name) override { m_share->onFBLoginSuccess(name); }
    void onFBLoginCancel() override { m_share->onFBLoginCancel(); }
    void onFBSendComplete() override { m_share->onFBSendComplete(); }
    void onFBSendError() override { m_share->onFBSendError(); }

    virtual const std::string& getFacebookUserName() const { return m_share->getFacebookUserName(); }
    virtual void setFacebookUserName(const std::string& name) { m_share->setFacebookUserName(name); }
    // Set while the stomach balloon is open. updateStomachGauge() relies on that and returns at
    // once when it is null.
    virtual pk::Sprite* getStomachWhite() const { return m_balloons->getStomachWhite(); }
    virtual void setStomachWhite(pk::Sprite* sprite) { m_balloons->setStomachWhite(sprite); }
    virtual pk::Sprite* getStomachMeterSprite() const { return m_balloons->getStomachMeterSprite(); }
    virtual void setStomachMeterSprite(pk::Sprite* sprite) { m_balloons->setStomachMeterSprite(sprite); }
    virtual pk::Sprite* getStomachBalloon() const { return m_balloons->getStomachBalloon(); }
    virtual void setStomachBalloon(pk::Sprite* sprite) { m_balloons->setStomachBalloon(sprite); }
    virtual const std::string& getTwitterLoginUserName() const { return m_share->getTwitterLoginUserName(); }
    virtual void setTwitterLoginUserName(const std::string& name) { m_share->setTwitterLoginUserName(name); }
    virtual Indicator* getIndicator() const { return m_indicator.get(); }
    // Takes a different, older indicator off the screen but does not add the new one;
    // showIndicator() does that itself. Null just removes the current one.
    virtual void setIndicator(Indicator* indicator);
    virtual MenuItemImageEX* getFriendItemImage() const { return m_friendItemImage.get(); }
    virtual void setFriendItemImage(MenuItemImageEX* item);
    virtual pk::Menu* getFriendMenu() const { return m_friendMenu.get(); }
    virtual void setFriendMenu(pk::Menu* menu);

    // --- buttons
    void foodMenuButtonAction(pk::Ref* sender);
    // The sender is not used by these handlers, with one exception: menuLongPressAction() reads
    // its tag.
    void cleanButtonAction(pk::Ref* sender);
    // This one and the two above it are refused only during a bath. The handlers from
    // otherButtonAction() to friendButtonAction() also return at once while the room is busy, so a
    // double tap cannot open two things.
    void gameButtonAction(pk::Ref* sender);
    void otherButtonAction(pk::Ref* sender);
    void snsButtonAction(pk::Ref* sender);
    void wallButtonAction(pk::Ref* sender);
    void purchaseCoin(pk::Ref* sender);
    void friendButtonAction(pk::Ref* sender);
    void menuLongPressAction(pk::Ref* sender);
    // Lifts the EXP to the start of the next level, but respects the rule for real care: if that
    // level brings a friend and Grumbo is dirty, alert 3 appears and nothing is stored, except
    // when rising from CareMath::kUnheldRiseLevel.
    void debugLevelUpAction(pk::Ref* sender);

    // Locks the buttons for a show (true) or frees what the progress code allows (false).
    void BtnOffWhenEat(bool off);
    // Shows alert number `n`, unless one is already open. Before showing it, the call ends a
    // sweeping mode and closes both menus, so do not use it where an open menu has to survive.
    void grumboAlert(int n);
    // Alert 6 and true while Grumbo is in the bath.
    bool refusedDuringBath();
    void closeAlertBalloon() { m_balloons->closeAlertBalloon(); }
    void itemVisible(bool visible);
    // Hides the menus and the friend button, saves the picture and shows them again, so the saved
    // picture holds the room without its buttons.
    void createScreenShot();
    void showIndicator();
    // Does nothing when no indicator is set, so it can be called without asking first.
    void stopIndicator();

    // --- Grumbo (RoomGrumbo)
    void grumboResting(int action) { m_grumbo->grumboResting(action); }
    // The frame-name format for the action (count is the scrub count in a bath); remembers the
    // sheet name.
    std::string getGrumboSpriteName(int count, int action) {
        return m_grumbo->getGrumboSpriteName(count, action);
    }
    // The same as grumboResting(); the node is ignored.
    void grumboPatternAnimation(pk::Node*, int action) { m_grumbo->grumboResting(action); }
    // A random walk for the sprite, or null when it comes out as no move.
    pk::FiniteTimeAction* moveManager(pk::Sprite* sprite) { return m_grumbo->moveManager(sprite); }
    void moveCenterPosition() { m_grumbo->moveCenterPosition(); }
    void grumboStandPoint() { m_grumbo->grumboStandPoint(); }
    void removeSparkle() { m_grumbo->removeSparkle(); }
    void startShakeGesture() { m_grumbo->startShakeGesture(); }
    // The idle routine; startIdleStep re-arms it from now.
    void idleStep(float dt) { m_grumbo->idleStep(dt); }
    void startIdleStep() { m_grumbo->startIdleStep(); }
    // A show stops the idle routine before it poses Grumbo, as lvUpKira() does. The show then has
    // to see to it that startIdleStep() is called again, or Grumbo will not go back to his idle
    // poses.
    void stopIdleStep() { m_grumbo->stopIdleStep(); }

    // --- care steps
    void stomachManager(float dt = 0);
    // The default of 0 lets the setup call a care step directly, while a timer can pass the
    // elapsed time to the same method.
    void bathManager(float dt = 0) { m_cleaning->bathManager(dt); }
    void trashManager(float dt = 0) { m_cleaning->trashManager(dt); }
    void badgeSchedule(float dt = 0) { m_feeding->badgeSchedule(dt); }
    int getTrashCount() const { return m_care.trashCount(); }

    // Claims every touch by returning true. A touch in sweeping mode may be used up by the broom.
    // Otherwise it can close the menus, reach Grumbo, reach the friend and answer the evolution
    // text, and one touch may do several of these. The mode is asked again before each step
    // because an earlier step may have changed it.
    bool touchBegan(pk::Touch* touch) override;
    void touchMoved(pk::Touch* touch) override;
    void touchEnded(pk::Touch* touch) override;
    void touchCancelled(pk::Touch* touch) override;
    // The room is the delegate the accelerometer knows, so it receives the readings and hands them
    // to the part.
    void didAccelerate(const pk::Acceleration& acceleration) override {
        m_grumbo->didAccelerate(acceleration);
    }

    // --- the tutorial arrow
    void putArrowOver(ArrowTarget target);
    // One button height above the button's centre; the button may sit in any menu or panel.
    void putArrowAt(pk::Node* button) { m_balloons->putArrowAt(button); }
    void hideArrow() { m_balloons->hideArrow(); }
    void removeArrow() { m_balloons->removeArrow(); }

    // Shows the stomach value of the record as last read, without a reload, whereas
    // updateStomachGauge() reads the record first.
    void openStomachBalloon();
    void placeStomachBalloon() { m_balloons->placeStomachBalloon(); }
    void closeStomachBalloon() { m_balloons->closeStomachBalloon(); }
    // Scales the open balloon's cover to the stored stomach.
    void updateStomachGauge();

    // --- feeding (RoomFeeding)
    // The food button: opens the food menu, or closes it when it is open.
    void openFoodMenu() { m_feeding->openFoodMenu(); }
    // leaveRoom(), grumboAlert() and touchBegan() call this without asking whether the menu is
    // open, so it has to accept being called with nothing to close.
    void closeFoodMenu() { m_feeding->closeFoodMenu(); }
    // The food menu's buttons.
    void foodButtonAction(pk::Ref* sender) { m_feeding->foodButtonAction(sender); }
    void farmButtonAction(pk::Ref* sender) { m_feeding->farmButtonAction(sender); }
    // The eating show for the food ID the payload (an Integer) holds, or the greeting for -1.
    void setFoodAnimation(pk::Ref* payload) { m_feeding->setFoodAnimation(payload); }
    // The node is ignored; only the food number counts.
    void foodDecrease(pk::Node*, int foodNumber) { m_feeding->foodDecrease(foodNumber); }
    void eatAnimationBow() { m_feeding->eatAnimationBow(); }
    void FullStomach(pk::Ref* sender) { m_feeding->FullStomach(sender); }
    // Removes the food Grumbo eats, answering whether there was one.
    bool clearEatenFood() { return m_feeding->clearEatenFood(); }
    void openNameInput(int depth = asInt(RoomZ::NameInput)) { m_feeding->openNameInput(depth); }
    void openFarm() { m_feeding->openFarm(); }
    void openFarmTutorial() { m_feeding->openFarmTutorial(); }

    // --- the friend and the fairies (RoomFriend)
    static constexpr float kFriendButtonInset = 65;
    static constexpr float kFriendButtonY = 425;
    static constexpr float kEvolutionFriendFromCentre = RoomFriend::kEvolutionFriendFromCentre;
    // Goes to the menus part, not to the friend part: the button belongs to the menus, while the
    // friend's sprite is made separately by addFriend().
    void friendMenuShow() { m_menus->addFriendButton(); }
    int getFriendAnimationIndex() const { return m_friend->getFriendAnimationIndex(); }
    // The frame-name format of the friend's animation `kind` (count is not used); remembers the
    // sheet name.
    std::string getFriendSpriteName(int, int kind) { return m_friend->getFriendSpriteName(kind); }
    pk::Action* getFriendAction(int kind) { return m_friend->getFriendAction(kind); }
    pk::Animation* getLevelAnimation(int kind, const std::string& frameFormat) {
        return m_friend->getLevelAnimation(kind, frameFormat);
    }
    void moveFriend() { m_friend->moveFriend(); }
    void frindRandomAction() { m_friend->frindRandomAction(); }
    void frindAngerAction() { m_friend->frindAngerAction(); }
    void deleteAngerAction() { m_friend->deleteAngerAction(); }
    void friendZorderSchedule(float dt = 0) { m_friend->friendZorderSchedule(dt); }
    int getFriendLevel() const { return m_friend->getFriendLevel(); }
    int getFriendTouchCount() const { return m_friend->getFriendTouchCount(); }
    void friendProgressCheck() { m_friend->friendProgressCheck(); }
    void loadFriendAnimations() { m_friend->loadFriendAnimations(); }
    void fadeAwayFairy(float dt = 0) { m_friend->fadeAwayFairy(dt); }
    const std::vector<int>& fairiesOnScreen() const { return m_friend->fairiesOnScreen(); }
    // A long press on a menu button passes true for `withAlert`.
    void showFairy(int fairy, bool withAlert) { m_friend->showFairy(fairy, withAlert); }
    void showFairiesReachedWhileAway() { m_friend->showFairiesReachedWhileAway(); }
    void friendTouched(pk::Touch* touch) { m_friend->friendTouched(touch); }

    // --- what the room opens
    void animateExpGauge();
    // Like animateExpGauge(), does nothing when the parameter slot holds no gauge panel.
    void fillExpGauge(float seconds);
    void openGameTop();
    // Replaces the scene when the menu could be made. If not, stayInRoom() clears the busy latch
    // and restores the coin button, so the player can go on.
    void openOtherMenu();
    void openFriendBook();
    void createParameterPanel();
    // Runs the story check on every entry and the friend check on every entry but the evolution
    // one.
    void storyAndFriendCheck();
    void addFriendButton();
    void addFriend();
    void showHintDialog();

    // --- cleaning and bathing (RoomCleaning)
    void openCleanMenu() { m_cleaning->openCleanMenu(); }
    void closeCleanMenu() { m_cleaning->closeCleanMenu(); }
    void showFlies() { m_cleaning->showFlies(); }
    void showDiseaseMarker() { m_cleaning->showDiseaseMarker(); }
    void addCockroach() { m_cleaning->addCockroach(); }
    // The same call as bathAction(). touchBegan() uses it for the first contact, while
    // touchMoved() goes through the part's scrubLater().
    void scrub() { m_cleaning->bathAction(); }
    // Belongs to the first touch in sweeping mode; the movements that follow go to sweep().
    void startSweeping(pk::Touch* touch) { m_cleaning->startSweeping(touch); }
    void sweep(pk::Touch* touch) { m_cleaning->sweep(touch); }
    void completeCleaning() { m_cleaning->completeCleaning(); }
    void broomButtonAction(pk::Ref* sender) { m_cleaning->broomButtonAction(sender); }
    void bathButtonAction(pk::Ref* sender) { m_cleaning->bathButtonAction(sender); }
    void bathActionCenter() { m_cleaning->bathActionCenter(); }
    // One scrub.
    void bathAction() { m_cleaning->bathAction(); }
    void bathAlert(float dt = 0) { m_cleaning->bathAlert(dt); }
    void bathEndAction() { m_cleaning->bathEndAction(); }
    // The broom's sound, every 0.4 s while sweeping.
    void Sound(float dt = 0) { m_cleaning->Sound(dt); }
    void removekira() { m_cleaning->removekira(); }
    void thanksSpeak() { m_cleaning->thanksSpeak(); }
    // The end of a cleaning, a bath or the start of the level-up show, by the room's mode.
    void lvUpKira();

    // --- growth (RoomGrowth)
    // Unlocks the stories the level has reached.
    void storyProgressCheck() { m_growth->storyProgressCheck(); }
    void startLevelUpShow() { m_growth->startLevelUpShow(); }
    // The same as storyNumber(). touchBegan() calls it when the stored level equals m_levelMark
    // and the mode allows a story.
    void showStoryForNewLevel() { m_growth->storyNumber(); }
    void storyNumber() { m_growth->storyNumber(); }
    void showstory(int count) { m_growth->showstory(count); }
    // init() calls this as its last step, with the mode already set to Evolution and Grumbo in the
    // centre of the window.
    void startEvolution() { m_growth->startEvolution(); }
    void moltAnimation() { m_growth->moltAnimation(); }
    void friendMoveMolt() { m_growth->friendMoveMolt(); }
    void friendEatAcion() { m_growth->friendEatAcion(); }
    void deleteSkin() { m_growth->deleteSkin(); }
    void evolutionEffectAnimation() { m_growth->evolutionEffectAnimation(); }
    void deleteEvolutionEffect() { m_growth->deleteEvolutionEffect(); }
    void fadeOutBackGround(float dt = 0) { m_growth->fadeOutBackGround(dt); }
    void fadeInBackGround(float dt = 0) { m_growth->fadeInBackGround(dt); }
    void shwoEvolutionoText() { m_growth->shwoEvolutionoText(); }
    // While the mode allows an answer, a touch anywhere in the room leads here; its position is
    // not tested.
    void evolutionTextTouched() { m_growth->evolutionTextTouched(); }

    // --- state the shows and the tests read
    int getEntry() const { return m_entry; }
    int getLevelMark() const { return m_levelMark; }
    int getGrumboActionNumber() const { return m_grumbo->getGrumboActionNumber(); }
    const std::string& getGrumboSheet() const { return m_grumbo->getGrumboSheet(); }
    bool isBusy() const { return m_busy; }
    // A single value, so entering one mode ends the one before. The queries around it read this
    // value, and some cover two modes: LevelUpEvolving makes both isLevelUpSeen() and
    // isEvolutionRunning() true, and Meal makes both isEating() and isMealShow() true.
    RoomMode getMode() const { return m_mode; }
    bool isBathing() const { return m_mode == RoomMode::Bathing; }
    // Not symmetrical: true replaces whatever mode the room is in, false ends only a bath. During
    // a meal, setBathing(false) therefore leaves the meal running. setBroomMode() follows the same
    // rule for sweeping.
    void setBathing(bool bathing) { switchMode(RoomMode::Bathing, bathing); }
    bool isBroomMode() const { return m_mode == RoomMode::Sweeping; }
    void setBroomMode(bool on) { switchMode(RoomMode::Sweeping, on); }
    bool isEating() const { return m_mode == RoomMode::Greeting || m_mode == RoomMode::Meal; }
    // Two modes count as eating, so switching one mode on or off is not enough here; RoomModeRules
    // works out the new mode from the current one.
    void setEating(bool eating) { m_mode = RoomModeRules::withEating(m_mode, eating); }
    bool isMealShow() const { return m_mode == RoomMode::Meal; }
    void setMealShow(bool meal) { m_mode = RoomModeRules::withMealShow(m_mode, meal); }
    bool isLevelUpShowing() const { return m_mode == RoomMode::LevelUp; }
    bool isLevelUpSeen() const {
        return m_mode == RoomMode::LevelUpSeen || m_mode == RoomMode::LevelUpEvolving;
    }
    bool isEvolutionTextWaiting() const { return m_mode == RoomMode::EvolutionText; }
    bool isStoryShown() const { return m_growth->isStoryShown(); }
    bool isScrubbed() const { return m_cleaning->isScrubbed(); }
    bool isEvolutionRunning() const {
        return m_mode == RoomMode::Evolution || m_mode == RoomMode::LevelUpEvolving;
    }
    bool isEvolutionShare() const { return m_share->isEvolutionShare(); }
    int getScrubCount() const { return m_cleaning->getScrubCount(); }
    void setScrubCount(int count) { m_cleaning->setScrubCount(count); }
    int getPokeCount() const { return m_grumbo->getPokeCount(); }
    // A live reference, so what a caller changes is what the room goes on with. resetRoomState()
    // assigns a fresh value to the same object, which leaves the reference valid but its contents
    // back at their defaults.
    CareState& careState() { return m_care; }
    // The user record as last reloaded.
    UserModel* user() const { return m_user.get(); }
    // A successful reload frees the object that user() returned before. Fetch the pointer again
    // after any call that may reload, which includes most button and touch handlers.
    void reloadUser();
    pk::Node* buttonNode(int tag) const { return m_menus->buttonNode(tag); }
    // The top of the main menu's button row, which the walks stay above.
    std::optional<float> buttonRowTop() const { return m_menus->buttonRowTop(); }

protected:
    MainLayer();
    // Protected like the constructor, so outside code can neither delete a room nor put one on the
    // stack. Its life is governed by the engine's reference count.
    ~MainLayer() override;
    friend class ScreenFactory;

private:
    // What the room lends its parts (the room's own slots stay as they are).
    friend class RoomLink;

    // Setup, one function per step.
    bool loadUser();
    void addParameterPanel();
    void addBackground();
    void addCornerButtons() { m_menus->addCornerButtons(); }
    void addMainMenu() { m_menus->addMainMenu(); }
    void resetRoomState();
    void addCommentBalloon();
    void runFirstCareSteps();
    void addGrumbo();
    void addCoinPurchase() { m_menus->addCoinPurchase(); }
    void applyTutorialSetUp();
    void addFarmBadge();
    void chooseStartPoint();
    void startGrumbo();
    void addSpeechBalloon();
    void enableTouch();
    void checkStomachOnEntry();
    // A fresh read of the player's record; false (the copy kept) when it cannot be read.
    bool readPlayer();

    void lockButtons(RoomButtons buttons) { m_menus->lockButtons(buttons); }
    void setButtonsEnabled(RoomButtons buttons, bool enabled) {
        m_menus->setButtonsEnabled(buttons, enabled);
    }
    MenuItemImageEX* roomButton(RoomButton button) const { return m_menus->roomButton(button); }
    RoomModeAllows allows() const;
    // Back to Free when the room is in `mode`.
    void leaveMode(RoomMode mode);
    // Switching on overrides any current mode; switching off follows leaveMode().
    void switchMode(RoomMode mode, bool on);
    // With `answered` true the room becomes the alert delegate, and the reply arrives in
    // dialogButtonClickedCallback() with this tag, from which RoomRules decides what happens. Pass
    // false for a notice whose answer does not matter, as onEnter() does.
    void dialog(const char* title, const char* message, int tag, const char* cancel,
                const char* others = nullptr, bool answered = true);
    // Before a button leaves the room: menus closed, the coin button's state kept and locked.
    void leaveRoom();
    // After a leaving button whose screen could not be made: busy off, coin button as it was.
    void stayInRoom();

    // Declared ahead of the parts because members are initialised in this order and most parts are
    // built from *m_link. Destruction runs the other way round, so the link also outlives them.
    std::unique_ptr<RoomLink> m_link;
    std::unique_ptr<RoomFriend> m_friend;
    std::unique_ptr<RoomCleaning> m_cleaning;
    std::unique_ptr<RoomGrowth> m_growth;
    std::unique_ptr<RoomFeeding> m_feeding;
    std::unique_ptr<RoomGrumbo> m_grumbo;
    std::unique_ptr<RoomShare> m_share;
    std::unique_ptr<RoomShop> m_shop;
    std::unique_ptr<RoomBalloons> m_balloons;
    std::unique_ptr<RoomMenus> m_menus;
    // init() hands it the record and the shop as the coin display; dialog() sets the room as its
    // alert delegate whenever an answer is wanted.
    DelegateSlot m_delegates;
    // The room's working copy of the stored player. Null until loadUser(), and not null again
    // after that, since a failed reload keeps the old copy.
    std::unique_ptr<UserModel> m_user;
    int m_entry = kEntryNormal;
    // One above the level at which the room was opened. Opened at level 7 it holds 8, and the
    // first touch after the record reaches 8 shows the new story, if the mode allows it.
    int m_levelMark = 0;
    // Set by a button that opens a dialog, the offer wall or another screen. It is cleared by a
    // dialog answer, by the offer wall's timer or by stayInRoom(), and a new path that sets it
    // needs a way to clear it too.
    bool m_busy = false;
    RoomMode m_mode = RoomMode::Free;
    // Written by leaveRoom() just before it locks the coin button and read by stayInRoom(), so a
    // button that was already locked stays locked after a failed change of screen.
    bool m_coinWasEnabled = true;
    CareState m_care;
    // Drawn once per room. Grumbo starts here on a normal entry, and the friend is placed from the
    // same point.
    pk::Point m_startPoint;

    // The room's own references. They keep a node alive even after it has left the scene, so
    // taking a node off the screen and clearing its slot are two separate steps.
    pk::RefPtr<pk::Layer> m_paramLayer;
    pk::RefPtr<pk::Label> m_coinLabel;
    // May stay null. When set, it is hidden as soon as the player touches Grumbo to scrub him in
    // the bath.
    pk::RefPtr<pk::Sprite> m_tutorialBaloon;
    pk::RefPtr<pk::Sprite> m_background;
    pk::RefPtr<grumboSpeakSprite> m_speak;
    pk::RefPtr<grumboSpeakSprite> m_comment;
    pk::RefPtr<pk::Menu> m_menuButton;
    pk::RefPtr<Indicator> m_indicator;
    pk::RefPtr<MenuItemImageEX> m_friendItemImage;
    pk::RefPtr<pk::Menu> m_friendMenu;
};
