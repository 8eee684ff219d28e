/*
 * Gives pixel tests named colours and a check that reports both colours when they differ too much.
 */
#pragma once

// Plain colours and a per-channel comparison for tests that read pixels back.
// Header-only: needs engine/base only.

#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pk::test {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kClear{0, 0, 0, 0};

// The tolerance is inclusive and applies to each channel alone: at 3, 252 passes for 255 and 251
// fails. Alpha counts too, so kClear never matches kBlack at the default.
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        // The int casts print channels as numbers rather than characters.
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
               << int(actual.a) << ") want (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << "," << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace pk::test
