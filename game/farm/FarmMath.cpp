/*
 * Turns times, random fractions and button numbers into stages, foods, positions, offers and label
 * texts. Nothing here keeps state, so equal inputs give equal results, and the clamps hold results
 * within their ranges.
 */
#include "game/farm/FarmMath.h"

#include <algorithm>
#include <cmath>

int FarmMath::growthStage(std::int64_t now, std::int64_t seedTime) {
    const std::int64_t elapsed = now - seedTime;
    if (elapsed < 0) {
        return 1;
    }
    // Whole division makes 599 s stage 1, 600 s stage 2 and 2400 s stage 5. The cap is applied in
    // 64 bits, before the cast could overflow.
    return static_cast<int>(std::min<std::int64_t>(elapsed / kStageSeconds + 1, kFlowering));
}

int FarmMath::variety(float r) {
    return std::clamp(static_cast<int>(std::floor(r * kVarieties)) + 1, 1, kVarieties);
}

int FarmMath::harvestFood(float r, int unlockedForms) {
    const int n = std::max(1, unlockedForms);
    // With 4 forms, 0.9 gives 0.9 * 3 + 1 = 3.7, so food 3. With 1 form it is food 1.
    const int d = static_cast<int>(std::floor(r * static_cast<float>(n - 1) + 1));
    return std::clamp(d, 1, kLastFarmFood);
}

int FarmMath::dwarfCount(int farmLevel) {
    if (farmLevel >= 20) {
        return 3;
    }
    return farmLevel >= 15 ? 2 : 1;
}

pk::Point FarmMath::dwarfPoint(float rx, float ry, const pk::Size& background) {
    return {(rx * 800 + 100) * 0.001f * background.width, (ry * 200 + 500) * 0.001f * background.height};
}

std::optional<SeedOffer> FarmMath::seedOffer(int button) {
    // Each offer costs 30 coins a seed.
    switch (button) {
    case 0:
        return SeedOffer{10, 300};
    case 1:
        return SeedOffer{1, 30};
    case 2:
        return SeedOffer{5, 150};
    default:
        return std::nullopt;
    }
}

// Appended rather than written as "x" + to_string: g++ 12 warns falsely (-Wrestrict) on that form.
std::string FarmMath::entryLabel(int seeds) {
    std::string label = "✕";
    return label.append(std::to_string(seeds));
}

std::string FarmMath::countLabel(int seeds) {
    std::string label = "x";
    return label.append(std::to_string(seeds));
}

std::string FarmMath::seedCountMessage(int coins) {
    std::string message = "选择一个喜欢的数字吧\n(现有金币数量";
    return message.append(std::to_string(coins)).append("金币)");
}
