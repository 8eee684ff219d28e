/*
 * Formats coin and distance labels and looks up which fairies a distance earns.
 */
#include "game/jump/JumpRunRules.h"

#include "game/care/Fairies.h"

#include <cstdio>

namespace {

std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct Milestone {
    int above;
    int fairyID;
};
constexpr Milestone kMilestones[] = {
    {24999, Fairies::kRun25000}, {49999, Fairies::kRun50000}, {74999, Fairies::kRun75000}};

} // namespace

std::string JumpRunRules::startCoinText(int coins) {
    return format("金币 %4d枚", coins);
}

std::string JumpRunRules::coinText(int coins) {
    return format("金币 %d枚", coins);
}

std::string JumpRunRules::distanceText(int distance) {
    return format("%dm", distance);
}

// The limits add up instead of replacing each other: 60,000 returns the first two IDs in table
// order, 25,000 is the shortest distance that returns one, and anything less gives an empty list.
std::vector<int> JumpRunRules::milestoneFairies(int distance) {
    std::vector<int> fairies;
    for (const Milestone& m : kMilestones) {
        if (distance > m.above)
            fairies.push_back(m.fairyID);
    }
    return fairies;
}
