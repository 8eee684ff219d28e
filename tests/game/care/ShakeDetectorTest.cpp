/*
 * Checks that a detector compares samples in pairs and that a reset starts the pairing afresh.
 */
#include "game/care/ShakeDetector.h"

#include <gtest/gtest.h>

namespace {

// The first sample of each pair is never compared; the second is compared with it.
TEST(ShakeDetectorTest, AChangeAboveTwoGBetweenAPairIsAShake) {
    const struct {
        double before;
        double after;
        bool shake;
    } cases[] = {
        {0, 2.9, false}, {0, 3.0, true}, {1, -2.5, true}, {-1, 1.99, false}, {0.5, -2.6, true},
    };
    // The two values sit on different axes, yet the change runs from one to the other: -1 to 1.99
    // is 2.99 and no shake, 1 to -2.5 is 3.5 and a shake.
    for (const auto& c : cases) {
        ShakeDetector detector;
        EXPECT_FALSE(detector.sample({c.before, 0, 0, 0}));
        EXPECT_EQ(detector.sample({0, c.after, 0, 0}), c.shake) << c.before << " -> " << c.after;
    }
}

TEST(ShakeDetectorTest, ResetForgetsThePreviousSampleAndTheCount) {
    ShakeDetector detector;
    EXPECT_FALSE(detector.sample({5, 0, 0, 0}));
    EXPECT_FALSE(detector.sample({5, 0, 0, 0}));
    EXPECT_FALSE(detector.sample({-5, 0, 0, 0})) << "an odd sample is not compared";
    detector.reset();
    // Had the count survived the reset, this would be the fourth sample and be compared with -5, a
    // change of 10.
    EXPECT_FALSE(detector.sample({5, 0, 0, 0})) << "first sample again";
    EXPECT_FALSE(detector.sample({5, 0, 0, 0})) << "no change since the previous one";
}

} // namespace
