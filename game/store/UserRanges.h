#pragma once

#include <cstdint>
#include <string>
#include <vector>

class UserModel;

// The range of every number in the user record. Values from outside the game (a server's
// restore, a record read at launch that another program or a damaged file wrote) are held to
// these before any rule does arithmetic on them.
class UserRanges {
public:
    // The level table's top.
    static constexpr int kMaxExp = 7420;
    // Far more than any player can buy or earn, far from the int range's end.
    static constexpr int kMaxCoin = 1'000'000'000;
    static constexpr int kMaxHearts = 3;
    // Stomach, trust and the physical meter.
    static constexpr int kMaxMeter = 100;
    static constexpr int kMaxStage = 99;
    static constexpr int kFirstTutorial = 100;
    static constexpr int kLastTutorial = 1000;
    static constexpr int kMaxPlant = 3;
    // Times are 64-bit Unix seconds, so a clock past 2038-01-19 keeps working; the bound is the end
    // of year 9999 (UTC).
    static constexpr std::int64_t kLatestTime = 253'402'300'799;

    struct Range {
        int field; // UserModel::Field
        const char* name;
        std::int64_t low;
        std::int64_t high;
    };
    static const std::vector<Range>& ranges();
    // Whether `value` is in the range of `field` (a field without a range takes any value).
    static bool inRange(int field, std::int64_t value);

    // The fields out of range, as "name=value", in field order; empty when all are in range.
    static std::vector<std::string> outOfRange(const UserModel& user);
    // Brings every field into range (to the nearest end); the fields changed, as outOfRange
    // named them before.
    static std::vector<std::string> clamp(UserModel& user);
    // The stored user row held to the ranges, written back when something changed (with a debug
    // line naming the values); the fields changed. Run at launch, before any rule reads the row.
    static std::vector<std::string> clampStoredUser();
};
