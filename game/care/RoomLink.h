/*
 * Implements the Room interface on top of MainLayer, so the room's parts can work against Room
 * without knowing the layer's class. Many calls pass straight to a MainLayer method; others read
 * or write the layer's members, or go through its share and friend parts. The link has no state
 * besides its reference, so an answer shows the room as it is at the moment of the call.
 */
#pragma once

#include "game/care/CleanModalLayer.h"
#include "game/care/MainLayer.h"
#include "game/care/Room.h"
#include "game/care/RoomModeRules.h"

// The room as its parts see it: each answer forwards to the room or to the part that owns it.
// Only the room's own source includes this.
class RoomLink final : public Room {
public:
    // Binds the reference and reads nothing yet, so what counts is that the room's members are
    // filled by the time a part calls an accessor.
    explicit RoomLink(MainLayer& room) : m_room(room) {}

    pk::Layer& layer() override { return m_room; }
    int entry() const override { return m_room.m_entry; }
    // Dereferences m_user without a check, so the room must have its user before a part asks for
    // the player.
    UserModel& player() override { return *m_room.m_user; }
    void reloadPlayer() override { m_room.reloadUser(); }
    // Handed out by reference, so what a part changes here changes the room's own care state at
    // once.
    CareState& care() override { return m_room.m_care; }
    RoomMode mode() const override { return m_room.m_mode; }
    // A plain assignment: the mode that was running is overwritten and no RoomModeRules transition
    // is applied on the way.
    void setMode(RoomMode mode) override { m_room.m_mode = mode; }
    void leaveMode(RoomMode mode) override { m_room.leaveMode(mode); }
    int levelMark() const override { return m_room.m_levelMark; }
    void setLevelMark(int level) override { m_room.m_levelMark = level; }

    // The argument means off, not enabled: true disables the buttons.
    void lockButtons(bool off) override { m_room.BtnOffWhenEat(off); }
    void grumboAlert(int n) override { m_room.grumboAlert(n); }
    void closeAlertBalloon() override { m_room.closeAlertBalloon(); }
    grumboSpeakSprite* speech() const override { return m_room.m_speak.get(); }
    grumboSpeakSprite* comment() const override { return m_room.m_comment.get(); }
    void putArrowOver(ArrowTarget target) override { m_room.putArrowOver(target); }
    void putArrowAt(pk::Node* button) override { m_room.putArrowAt(button); }
    void hideArrow() override { m_room.hideArrow(); }
    void removeArrow() override { m_room.removeArrow(); }
    // Hiding leaves the balloon in the scene and the pointer set, so it can be made visible again;
    // removeTutorialBalloon gives it up for good.
    void hideTutorialBalloon() override {
        if (m_room.m_tutorialBaloon) {
            m_room.m_tutorialBaloon->setVisible(false);
        }
    }
    void removeTutorialBalloon() override {
        if (m_room.m_tutorialBaloon) {
            m_room.m_tutorialBaloon->removeFromParent();
            // Clearing the pointer after the detach makes a second removal, or a later hide, do
            // nothing.
            m_room.m_tutorialBaloon = nullptr;
        }
    }
    void animateExpGauge() override { m_room.animateExpGauge(); }
    void fillExpGauge(float seconds) override { m_room.fillExpGauge(seconds); }
    void updateStomachGauge() override { m_room.updateStomachGauge(); }
    void closeStomachBalloon() override { m_room.closeStomachBalloon(); }
    void dialog(const char* title, const char* message, int tag, const char* cancel, const char* others,
                bool answered) override {
        m_room.dialog(title, message, tag, cancel, others, answered);
    }
    void createScreenShot() override { m_room.createScreenShot(); }
    void showIndicator() override { m_room.showIndicator(); }
    void stopIndicator() override { m_room.stopIndicator(); }
    pk::Label* coinLabel() const override { return m_room.getCoinLabel(); }
    void showHintDialog() override { m_room.showHintDialog(); }
    DelegateSlot& delegates() override { return m_room.m_delegates; }
    InAppBillingDelegate& purchaseListener() override { return m_room; }
    // The room itself becomes the social delegate, in the same slot object that delegates()
    // exposes.
    void listenToSocial() override { m_room.m_delegates.setSocialDelegate(&m_room); }
    bool isEvolutionShare() const override { return m_room.m_share->isEvolutionShare(); }
    void setEvolutionShare(bool share) override { m_room.m_share->setEvolutionShare(share); }

    pk::Sprite* grumbo() const override { return m_room.getGrumboSprite(); }
    std::optional<float> buttonRowTop() const override { return m_room.buttonRowTop(); }
    void grumboResting(int action) override { m_room.grumboResting(action); }
    pk::FiniteTimeAction* walkFor(pk::Sprite* sprite) override { return m_room.moveManager(sprite); }
    void moveCenterPosition() override { m_room.moveCenterPosition(); }
    void grumboStandPoint() override { m_room.grumboStandPoint(); }
    void removeSparkle() override { m_room.removeSparkle(); }
    // A part runs the step by hand, outside any timer, so 0 is passed as the elapsed time.
    void idleStep() override { m_room.idleStep(0); }
    void startIdleStep() override { m_room.startIdleStep(); }
    void stopIdleStep() override { m_room.stopIdleStep(); }

    void closeFoodMenu() override { m_room.closeFoodMenu(); }
    void closeCleanMenu() override { m_room.closeCleanMenu(); }
    // Creates the menu with the MainLayer itself as its first argument, which a part holding just
    // a Room could not supply. Nothing here adds the menu to the scene.
    CleanModalLayer* makeCleanMenu(int tutorial) override {
        return CleanModalLayer::create(&m_room, tutorial);
    }
    int scrubCount() const override { return m_room.getScrubCount(); }
    void openNameInput(int depth) override { m_room.openNameInput(depth); }
    bool clearEatenFood() override { return m_room.clearEatenFood(); }
    void lvUpKira() override { m_room.lvUpKira(); }
    void startLevelUpShow() override { m_room.startLevelUpShow(); }
    void showFairy(int fairy, bool withAlert) override { m_room.showFairy(fairy, withAlert); }

    // This and the three friend calls below go through m_friend unchecked, so the friend part must
    // exist before they are used.
    pk::Sprite* friendSprite() const override { return m_room.m_friend->sprite(); }
    pk::Action* friendAction(int kind) override { return m_room.m_friend->getFriendAction(kind); }
    void loadFriendAnimations() override { m_room.m_friend->loadFriendAnimations(); }
    void friendWalkLater() override { m_room.m_friend->walkLater(); }

private:
    // Not owned: the room has to outlive the link and whatever part still calls through it.
    MainLayer& m_room;
};
