/*
 * Presses the play button of a simple top screen and checks that one step later the run is
 * showing, with a single view reported.
 */
#include "game/jump/GameTopStandInLayer.h"

#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class GameTopStandInLayerTest : public pk::test::ScreenHarness {};

TEST_F(GameTopStandInLayerTest, PlayStartsOneRunAtOnce) {
    seedCatalogue();
    show(GameTopStandInLayer::scene());
    EXPECT_EQ(screenName(), "GameTopStandInLayer");
    ASSERT_TRUE(press("10/11"));
    step();
    EXPECT_EQ(screenName(), "GameLayer");
    EXPECT_EQ(host().callCount("sendView"), 1u);
}

} // namespace
