#pragma once

#include "engine/Forward.h"

#include <optional>
#include <string>

// The sheet and frame-name format of one of the friend's animations.
struct FriendPictures {
    std::string sheet;       // "friend4_07"
    std::string frameFormat; // "friend07_normal_%02d_1.png"
};

// One entry of the friend action table: how long each frame shows, and whether it plays there
// and back.
struct FriendActionEntry {
    float delay = 0.15f;
    bool reverse = false;
};

// The friend's rules as plain functions of the level, the friend forms reached and the draws.
class FriendRules {
public:
    // The friend's animations, by kind.
    static constexpr int kWalk = 0;
    static constexpr int kStand = 1;
    static constexpr int kAction1 = 2;
    static constexpr int kAction2 = 3;
    static constexpr int kEat = 4;
    static constexpr int kKinds = 5;

    static constexpr int kFriendLevel = 8;
    static constexpr float kWalkFrameSeconds = 0.1f;
    static constexpr float kStandFrameSeconds = 0.2f;
    static constexpr float kEatFrameSeconds = 0.2f;
    static constexpr float kFirstWalkSeconds = 4.0f;
    static constexpr float kRestSeconds = 3.0f;
    static constexpr float kDepthStepSeconds = 0.1f;
    static constexpr float kGrumboFootOffset = 13;
    static constexpr float kDepthDesignHeight = 480;
    static constexpr float kAngerInset = 45;
    static constexpr float kAngerFrameSeconds = 0.3f;
    static constexpr int kAngerFrames = 2;
    static constexpr const char* kAngerSheet = "action";
    static constexpr const char* kAngerFrameFormat = "friend_action%d_1.png";
    static constexpr const char* kActionTable = "friendAnimation.plist";

    // The form whose pictures the friend shows at this level; one lower while it evolves.
    static int formIndex(int level, bool evolving = false);
    static FriendPictures pictures(int kind, int formIndex);
    // The friend's foot-line offset at this level, before scaling to the background.
    static float footOffset(int level);
    // Both offsets are given for a 480-point-high background.
    static float depthScale(float backgroundHeight);
    // The friend is drawn in front of Grumbo when Grumbo's feet are no lower than its own.
    static bool friendInFront(float grumboFoot, float friendFoot) { return grumboFoot >= friendFoot; }
    // The number in "friends_count%d_1.png" for the friend button.
    static int buttonPicture(int level);
    // Animation 1, 2 or 3, by trunc(r × 3).
    static int randomActionKind(float r);
    // One touch in five (trunc(r × 5) = 1) makes the friend cross.
    static bool getsCross(float r);
    // The entry of "Action1" (kAction1) or "Action2" (kAction2) for the form; a missing or
    // malformed entry gives the defaults.
    static FriendActionEntry actionEntry(const pk::Dictionary* table, int kind, int form);
    // Whether the next form (with its arrival level, if there is one) moves in at this level.
    static bool formJoins(int level, std::optional<int> nextFormLevel) {
        return nextFormLevel && level >= *nextFormLevel;
    }
};
