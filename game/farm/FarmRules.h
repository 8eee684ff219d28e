#pragma once

#include "game/farm/FarmMath.h"

// What a seed purchase came to.
struct SeedPurchase {
    bool bought = false; // false: too few coins, nothing stored
    int seeds = 0;       // the seed count afterwards
    int coins = 0;       // the coins afterwards
};

// The farm's codes and decisions over the stored counts; FarmMath holds its arithmetic and
// FarmStore loads and stores what these decide.
class FarmRules {
public:
    static constexpr int kSeedItemID = 1;
    static constexpr int kTutorialPlanted = 301;
    static constexpr int kTutorialHarvested = 303;
    static constexpr int kTutorialDone = 500;

    // The offer bought with `coins` over a stock of `seeds` (a count below 0 is none), or, with
    // too few coins, the counts as they are.
    static SeedPurchase buySeeds(int coins, int seeds, const SeedOffer& offer);
    // The stock after a seed goes in the ground, never below 0.
    static int seedsAfterPlanting(int seeds);
    // A stored variety that is one (1 to 3); otherwise a new one is to be drawn.
    static bool isVariety(int plantID) { return plantID >= 1 && plantID <= FarmMath::kVarieties; }
};
