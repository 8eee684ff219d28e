#pragma once

#include "engine/Forward.h"
#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/care/CareTags.h"

#include <string>
#include <vector>

class Room;
struct RoomModeAllows;

// The room's friend (from level 8) and the fairies that visit the room: the friend's walks, moods
// and depth beside Grumbo, the new forms, and the fairy sprites with their fading.
class RoomFriend {
public:
    static constexpr float kEvolutionFriendFromCentre = 120;

    explicit RoomFriend(Room& room) : m_room(room) {}

    pk::Sprite* sprite() const { return m_sprite.get(); }
    void setSprite(pk::Sprite* sprite) { m_sprite = sprite; }
    const std::string& getFriendPattern() const { return m_pattern; }
    void setFriendPattern(const std::string& pattern) { m_pattern = pattern; }
    const std::string& getFriendSpriteName() const { return m_spriteName; }
    void setFriendSpriteName(const std::string& name) { m_spriteName = name; }
    pk::Dictionary* getFriendAnims() const { return m_anims.get(); }
    void setFriendAnims(pk::Dictionary* anims) { m_anims = anims; }
    pk::Dictionary* getActionPlist() const { return m_actionPlist.get(); }
    void setActionPlist(pk::Dictionary* plist) { m_actionPlist = plist; }

    // At setup the next friend form moves in once the level has reached its level.
    void friendProgressCheck();
    // The friend at Grumbo's start point walking on its own timers, or (with the evolution entry)
    // standing beside the centre; the depth step starts.
    void addFriend(pk::Point startPoint, float backgroundHeight);
    int getFriendAnimationIndex() const;
    // Friend forms reached, at least 1.
    int getFriendLevel() const;
    // The frame-name format of the friend's animation `kind`; remembers the sheet name.
    std::string getFriendSpriteName(int kind);
    // A fresh action playing the friend's animation `kind`, built at setup.
    pk::Action* getFriendAction(int kind);
    pk::Animation* getLevelAnimation(int kind, const std::string& frameFormat);
    // Reads the action table and builds the friend's five animations for its current form.
    void loadFriendAnimations();
    void moveFriend();
    // The first walk, a while from now.
    void walkLater();
    void frindRandomAction();
    void frindAngerAction();
    void deleteAngerAction();
    void friendZorderSchedule(float dt = 0);
    // A touch on the room that may lie on the friend: the count towards its fairy, and its mood.
    void friendTouched(pk::Touch* touch);
    int getFriendTouchCount() const { return m_touchCount; }

    void showFairy(int fairy, bool withAlert);
    // Fairies earned away from the room: the first with its alert, then their rows cleared.
    void showFairiesReachedWhileAway();
    // Fades every fairy on screen one step; a faded one is removed. Stops with the last.
    void fadeAwayFairy(float dt = 0);
    const std::vector<int>& fairiesOnScreen() const { return m_fairies; }

private:
    RoomModeAllows allows() const;

    Room& m_room;
    pk::RefPtr<pk::Sprite> m_sprite;
    std::string m_pattern;
    std::string m_spriteName;
    pk::RefPtr<pk::Dictionary> m_anims;
    pk::RefPtr<pk::Dictionary> m_actionPlist;
    std::vector<pk::RefPtr<pk::Animation>> m_animations;
    float m_grumboFootOffset = 0;
    float m_friendFootOffset = 0;
    int m_touchCount = 0;
    std::vector<int> m_fairies;
};
