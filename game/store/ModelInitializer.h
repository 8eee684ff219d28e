#pragma once

#include "engine/Forward.h"

#include <string>
#include <vector>

// First-launch seeding: the catalogue tables from the seed property lists, the user record's
// starting values and the first progress rows.
class ModelInitializer {
public:
    static constexpr int kStoryCount = 120;

    // Every step below, in this order, inside one store transaction: either all of it is stored
    // or none of it. True when it committed; the caller keeps its first-launch flag otherwise.
    // A catalogue table that already holds rows (an earlier seeding that committed) is kept.
    // A seed file that gives no usable row (missing, unreadable, no complete entry) rolls the
    // whole seeding back and makes it false; entries that lack a field are skipped.
    static bool initialize();

    static void initializeUserModel();
    static void initializeStoryModel();
    static void initializeFairyModel();
    static void initializeFriendModel();
    static void initializeFoodModel();
    static void initializeLevelModel();
    static void initializeUserStoryModel();
    static void initializeUserItemModel();
    static void initializeUserFoodModel();

    // The entry keys in ascending numeric order ("9" before "10"); a key that is not a number
    // counts as 0. Equal numbers keep their byte-wise order.
    static std::vector<std::string> sortedKeys(const pk::Dictionary& entries);
    // The level of story number `story` (1-based).
    static int storyLevel(int story);
};
