#pragma once

#include "game/farm/FarmRules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class UserItemModel;
class UserModel;

// The farm over the store. Each call reloads user row 1 and the seed row, applies FarmRules and
// FarmMath with the engine clock and random source, and stores the change at once; the screens
// keep nothing of the records between calls.
class FarmStore {
public:
    // The seed row, created (with item ID 1) and stored when missing.
    static std::unique_ptr<UserItemModel> seedRow();
    static int seedCount();

    // The number of level rows whose maxExp is at most the user's EXP, at least 1. Not the
    // room's level: one lower within most levels.
    static int farmLevel();
    // Friend forms reached at the farm level, at least 1: how many farm foods a harvest draws from.
    static int unlockedForms();

    struct Planting {
        // The seed is in the ground and the stock is stored.
        bool planted = false;
        // Nothing planted for want of a seed (with `needSeed`).
        bool noSeed = false;
        // The seed count afterwards.
        int seeds = 0;
    };
    // Puts a seed in the ground now and takes it from the stock, never below 0, in one batch.
    // With `needSeed` nothing happens without a seed. When the store refuses the batch nothing
    // is planted either.
    static Planting plant(bool needSeed);
    // A planted seed whose time is unset starts growing now. Returns the user record as read
    // (null without a row), for the caller's stage check.
    static std::unique_ptr<UserModel> plotRecord();
    // The flowering plant's variety: drawn once and stored, then kept.
    static int plantVariety();

    // The harvest, stored as one batch at the tap: the plot is cleared and each food's stock
    // rises by one. `farmFoods` are farm food numbers (catalogue food d + 1). A `tutorial` code
    // is stored in the same batch. False when the store refused it (then nothing changed).
    static bool harvest(const std::vector<int>& farmFoods, std::optional<int> tutorial = std::nullopt);
    // Three farm foods drawn from the foods the friend forms unlock.
    static std::vector<int> drawHarvest();

    // Buys the offer when the coins cover it: the seed row and the user record in one batch.
    // Nothing is bought when the store refuses the batch.
    static SeedPurchase buySeeds(const SeedOffer& offer);
    // False when there is no record or the store refused it.
    static bool storeTutorial(int tutorial);
};
