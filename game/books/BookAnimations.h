#pragma once

#include "engine/Forward.h"

#include <vector>

#include <string>

struct FriendBookMotion;

// The books' animations, from the fairy and friend sheets.
class BookAnimations {
public:
    static constexpr float kFairyFrameSeconds = 0.15f;

    // The fairy's three frames forward, then back.
    static std::vector<pk::FiniteTimeAction*> fairyFlutter(int id);
    // The friend's action 1 (card) or action 2 (page); empty when the motion has no frames.
    static pk::Animation* friendAction(int id, bool onCard, const FriendBookMotion& motion);
    // The same frames backwards.
    static pk::Animation* friendActionReversed(int id, bool onCard, const FriendBookMotion& motion);
    // The friend's standing picture, shown for `seconds`.
    static pk::Animation* friendStill(int id, float seconds);

    // The first frame of a fairy and of a friend's action, by name.
    static std::string fairyFrame(int id);
    static std::string friendActionFrame(int id, bool onCard);
    // Shows the cached frame at once, so a picture has its size before its animation's first step.
    static void showFirstFrame(pk::Sprite* sprite, const std::string& frame);
};
