/*
 * Works out fairy choices, places, fades and timing from the arguments alone, keeping no state
 * between calls. The long-press table is indexed by button tag, so its order must follow the tags.
 */
#include "game/care/FairyRules.h"

#include "game/care/Fairies.h"

#include <algorithm>

namespace {

// By tag − 50: food, eat, clean, game, other, share, share's menu, offer wall, its menu, bath,
// broom, farm, friend. 0 is no fairy.
constexpr int kLongPressFairies[] = {Fairies::kFoodButton,
                                     Fairies::kEatButton,
                                     Fairies::kCleanButton,
                                     Fairies::kGameButton,
                                     Fairies::kOtherButton,
                                     Fairies::kShareButton,
                                     0,
                                     Fairies::kOfferWallButton,
                                     0,
                                     Fairies::kBathButton,
                                     Fairies::kBroomButton,
                                     Fairies::kFarmButton,
                                     Fairies::kFriendButton};

} // namespace

std::optional<int> FairyRules::longPressFairy(int tag) {
    if (tag < kFirstLongPressTag || tag > kLastLongPressTag) {
        return std::nullopt;
    }
    // The range check above keeps the index within the 13 entries. Tag 50 reads entry 0, while tag
    // 56 reads entry 6, a 0, and so gives no fairy.
    const int fairy = kLongPressFairies[tag - kFirstLongPressTag];
    return fairy > 0 ? std::optional<int>(fairy) : std::nullopt;
}

int FairyRules::fadedOpacity(int opacity) {
    return std::clamp(opacity - kFadeStep, 0, 255);
}

pk::Point FairyRules::position(float r1, float r2, pk::Size window) {
    // For a height of 480, r2 = 0 gives 456, r2 = 0.5 gives 372 and r2 = 1 gives 288.
    const float top = 0.95f * window.height;
    const float bottom = 0.6f * window.height;
    return {r1 * 230 + 50, top + r2 * (bottom - top)};
}

bool FairyRules::promotionDue(std::int64_t openedAt, std::int64_t now) {
    // Exactly 29 seconds is not yet due, 30 is.
    return openedAt != 0 && now - openedAt > kPromotionAwaySeconds;
}
