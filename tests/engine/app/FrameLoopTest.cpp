#include "engine/app/FrameLoop.h"

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(FrameLoopTest, StepsWithRealTimeCappedAndRestartsAfterAPause) {
    Director* director = Director::sharedDirector();
    director->purge();
    FrameLoop loop(0.25);
    EXPECT_FLOAT_EQ(loop.tick(100.0), 0); // the first tick has nothing to measure
    EXPECT_FLOAT_EQ(loop.tick(100.016), 0.016f);
    EXPECT_FLOAT_EQ(loop.tick(105.0), 0.25f); // a stall counts as the cap
    EXPECT_FLOAT_EQ(loop.tick(104.0), 0);     // a clock going back is no time
    director->stopAnimation();
    loop.tick(104.5);
    director->startAnimation();
    // Back from the background: the time away is not a frame.
    EXPECT_FLOAT_EQ(loop.tick(900.0), 0);
    EXPECT_FLOAT_EQ(loop.tick(900.1), 0.1f);
    EXPECT_EQ(director->getTotalFrames(), 6u);
    director->purge();
}

} // namespace
} // namespace pk
