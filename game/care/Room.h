#pragma once

#include "engine/Forward.h"
#include "game/care/RoomRules.h"

#include <optional>

class CleanModalLayer;
class DelegateSlot;
class InAppBillingDelegate;
class UserModel;
class grumboSpeakSprite;
struct CareState;
enum class RoomMode;

// What the room lends the parts it owns. A part knows the room only through this, never another
// part: what one part needs of another goes through the room.
class Room {
public:
    virtual ~Room() = default;

    // Parts add their nodes to the room's layer and schedule on it, so the order of the callbacks
    // is the room's own.
    virtual pk::Layer& layer() = 0;
    // The entry code the room was opened with.
    virtual int entry() const = 0;
    // The player's record as last read; reloadPlayer() reads it again.
    virtual UserModel& player() = 0;
    virtual void reloadPlayer() = 0;
    // The care values the room holds while it exists.
    virtual CareState& care() = 0;

    // What the room is doing; RoomModeRules says what that allows. leaveMode goes back to Free
    // when the room is in `mode`.
    virtual RoomMode mode() const = 0;
    virtual void setMode(RoomMode mode) = 0;
    virtual void leaveMode(RoomMode mode) = 0;
    // The level at which the level-up show starts.
    virtual int levelMark() const = 0;
    virtual void setLevelMark(int level) = 0;

    // The buttons locked for a show (true), or freed as the progress code allows (false).
    virtual void lockButtons(bool off) = 0;
    virtual void grumboAlert(int n) = 0;
    virtual void closeAlertBalloon() = 0;
    // The speech balloon over Grumbo and the comment balloon of the room; either may be null.
    virtual grumboSpeakSprite* speech() const = 0;
    virtual grumboSpeakSprite* comment() const = 0;
    virtual void putArrowOver(ArrowTarget target) = 0;
    virtual void putArrowAt(pk::Node* button) = 0;
    virtual void hideArrow() = 0;
    virtual void removeArrow() = 0;
    virtual void hideTutorialBalloon() = 0;
    virtual void removeTutorialBalloon() = 0;
    virtual void animateExpGauge() = 0;
    virtual void fillExpGauge(float seconds) = 0;
    virtual void updateStomachGauge() = 0;
    virtual void closeStomachBalloon() = 0;
    // A native dialog; an answered one comes back to the room's dialog answer.
    virtual void dialog(const char* title, const char* message, int tag, const char* cancel,
                        const char* others, bool answered) = 0;
    virtual void createScreenShot() = 0;
    virtual void showIndicator() = 0;
    virtual void stopIndicator() = 0;
    // The coin label (null before it is made); the coin shop's balance is what it shows.
    virtual pk::Label* coinLabel() const = 0;
    virtual void showHintDialog() = 0;
    // The room's registrations with the bridges, and the room as a purchase's listener.
    virtual DelegateSlot& delegates() = 0;
    virtual InAppBillingDelegate& purchaseListener() = 0;
    // The room answers the next social answer.
    virtual void listenToSocial() = 0;
    // Set once the player chose to share the friend's evolution.
    virtual bool isEvolutionShare() const = 0;
    virtual void setEvolutionShare(bool share) = 0;

    // Grumbo.
    virtual pk::Sprite* grumbo() const = 0;
    // Grumbo's pose and its animation (GrumboMath's actions).
    virtual void grumboResting(int action) = 0;
    // The top of the main menu's button row, which the walks stay above.
    virtual std::optional<float> buttonRowTop() const = 0;
    // A random walk for the sprite above the button row, or null when it comes out as no move.
    virtual pk::FiniteTimeAction* walkFor(pk::Sprite* sprite) = 0;
    virtual void moveCenterPosition() = 0;
    virtual void grumboStandPoint() = 0;
    virtual void removeSparkle() = 0;
    virtual void idleStep() = 0;
    virtual void startIdleStep() = 0;
    virtual void stopIdleStep() = 0;

    // The menus and the shows of the other parts.
    virtual void closeFoodMenu() = 0;
    virtual void closeCleanMenu() = 0;
    // The clean menu, whose buttons call the room's named handlers.
    virtual CleanModalLayer* makeCleanMenu(int tutorial) = 0;
    // The scrubs of the bath so far, which pick Grumbo's bath pictures.
    virtual int scrubCount() const = 0;
    virtual void openNameInput(int depth) = 0;
    // Removes the food Grumbo eats, answering whether there was one.
    virtual bool clearEatenFood() = 0;
    // The end of a cleaning, a bath or the start of the level-up show, by the room's mode.
    virtual void lvUpKira() = 0;
    virtual void startLevelUpShow() = 0;
    virtual void showFairy(int fairy, bool withAlert) = 0;

    // The friend, for the growth shows; null before level 8.
    virtual pk::Sprite* friendSprite() const = 0;
    virtual pk::Action* friendAction(int kind) = 0;
    virtual void loadFriendAnimations() = 0;
    virtual void friendWalkLater() = 0;

protected:
    Room() = default;
    Room(const Room&) = default;
    Room& operator=(const Room&) = default;
};
