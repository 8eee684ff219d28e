#pragma once

#include <cstdint>

// Arithmetic on coins, EXP, hearts and other counters of the player's record: results stop at
// the ends of the range instead of wrapping, so a hostile or corrupted value can never turn a
// balance negative or overflow (which would also be undefined behaviour).
class Saturating {
public:
    // a + b, held to the int range.
    static int add(int a, int b);
    // a - b, held to the int range.
    static int subtract(int a, int b);
    // a + b, held to [low, high] (low <= high).
    static int addWithin(int a, int b, int low, int high);
    static int clamp(std::int64_t value, int low, int high);
    // The double's integer part (towards zero), held to the int range; NaN gives 0.
    static int toInt(double value);
    // Wide values (times) narrowed to the int range.
    static int toInt(std::int64_t value);
};
