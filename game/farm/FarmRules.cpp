/*
 * Decides seed counts and coins without storing them: a purchase at exactly the price succeeds,
 * and a negative stock counts as none.
 */
#include "game/farm/FarmRules.h"

#include "game/util/Saturating.h"

#include <algorithm>

SeedPurchase FarmRules::buySeeds(int coins, int seeds, const SeedOffer& offer) {
    const int held = std::max(0, seeds);
    if (coins < offer.coins) {
        return {false, held, coins};
    }
    return {true, Saturating::add(held, offer.seeds), coins - offer.coins};
}

int FarmRules::seedsAfterPlanting(int seeds) {
    return std::max(0, seeds - 1);
}
