/*
 * Keeps integer results inside a range, either by catching the overflow of an int operation or by
 * computing in 64 bits and clamping afterwards.
 */
#include "game/util/Saturating.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

} // namespace

int Saturating::add(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Overflow needs both operands on the same side of zero, so the sign of b tells which end
        // was passed.
        return b > 0 ? kMax : kMin;
    }
    return sum;
}

int Saturating::subtract(int a, int b) {
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? kMax : kMin;
    }
    return difference;
}

int Saturating::addWithin(int a, int b, int low, int high) {
    // Widened before adding, so the sum itself cannot overflow: kMax + 1 reaches clamp() intact.
    return clamp(static_cast<std::int64_t>(a) + b, low, high);
}

int Saturating::clamp(std::int64_t value, int low, int high) {
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return static_cast<int>(value);
}

int Saturating::toInt(double value) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // Compared as doubles: kMax itself is not exact in float, but is in double.
    if (value >= static_cast<double>(kMax)) {
        return kMax;
    }
    if (value <= static_cast<double>(kMin)) {
        return kMin;
    }
    return static_cast<int>(value);
}

int Saturating::toInt(std::int64_t value) {
    return clamp(value, kMin, kMax);
}
