#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Seeds and coins one answer of the seed purchase dialog is worth.
struct SeedOffer {
    int seeds = 0;
    int coins = 0;
};

// The farm's arithmetic: functions of stored values, the time and the random fractions only.
class FarmMath {
public:
    static constexpr int kStageSeconds = 600;
    static constexpr int kFlowering = 5;
    static constexpr int kHarvesting = 6;
    static constexpr int kVarieties = 3;
    static constexpr int kLastFarmFood = 15;
    static constexpr int kHarvestCount = 3;

    // 1 to 4 while growing, 5 once flowering (2400 s after planting). A planting time in the
    // future (the clock was set back) counts as just planted.
    static int growthStage(std::int64_t now, std::int64_t seedTime);
    // Whether a stored planting time means "not set": growth restarts from now.
    static bool seedTimeUnset(std::int64_t seedTime) { return seedTime == 0 || seedTime == -1; }
    // 1 for stages up to 3, 2 from stage 4.
    static int halserPose(int stage) { return stage > 3 ? 2 : 1; }

    // The flowering plant's variety, 1 to 3, from a fraction in [0, 1).
    static int variety(float r);
    // 'a', 'b' or 'c' for the varieties 1, 2, 3.
    static char varietyLetter(int plantID) { return static_cast<char>(plantID + 96); }

    // One harvested farm food (1 to 15; catalogue food d + 1) from a fraction, with
    // `unlockedForms` friend forms reached at the farm level (taken as at least 1).
    static int harvestFood(float r, int unlockedForms);
    // 1 dwarf up to farm level 14, 2 up to 19, 3 from 20.
    static int dwarfCount(int farmLevel);
    // A dwarf's next spot: 10 % to 90 % of the width, 50 % to 70 % of the height.
    static pk::Point dwarfPoint(float rx, float ry, const pk::Size& background);

    // The seed purchase dialog's buttons: 0 ten seeds, 1 one, 2 five; none for anything else
    // (a dismissal answers -1).
    static std::optional<SeedOffer> seedOffer(int button);

    // "✕%d", the seed label on entry, and "x%d" after planting or buying.
    static std::string entryLabel(int seeds);
    static std::string countLabel(int seeds);
    // The seed purchase dialog's message with the coins the player holds, whole at any count.
    static std::string seedCountMessage(int coins);
};
