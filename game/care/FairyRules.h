#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>

// The fairies' rules as plain functions: which button calls which fairy, whether a fairy may
// come for the friend forms reached, where it flies and how it fades, and the promotion fairy.
class FairyRules {
public:
    static constexpr int kTagOffset = 500;
    static constexpr int kFadeStep = 5;
    static constexpr float kFadeDelaySeconds = 7.0f;
    static constexpr float kFadeSeconds = 0.05f;
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr int kFrames = 3;
    // Seconds away from the promotion page that must be exceeded for its fairy.
    static constexpr std::int64_t kPromotionAwaySeconds = 29;
    static constexpr int kFirstLongPressTag = 50;
    static constexpr int kLastLongPressTag = 62;

    // The fairy a long press of the room button with this tag calls, if any.
    static std::optional<int> longPressFairy(int tag);
    // A fairy comes only once the player has reached as many friend forms as it asks for.
    static bool mayAppear(int ownedForms, int fairyUserLevel) { return ownedForms >= fairyUserLevel; }
    // One fade step of a byte opacity: down by kFadeStep, never below 0.
    static int fadedOpacity(int opacity);
    // Where a fairy appears: x from r1 in [50, 280), y from r2 between 0.95 and 0.6 of the height.
    static pk::Point position(float r1, float r2, pk::Size window);
    // The promotion fairy is due when more than kPromotionAwaySeconds have passed since the page
    // was opened (0 meaning it was not).
    static bool promotionDue(std::int64_t openedAt, std::int64_t now);
    // The sheet and the frame format ("yurukyara07", "yurukyara07_%d_1.png").
    static const char* sheetFormat() { return "yurukyara%02d"; }
    static const char* frameFormat() { return "yurukyara%02d_%%d_1.png"; }
};
