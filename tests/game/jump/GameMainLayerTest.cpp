/*
 * Checks the two stacked backgrounds that scroll down as the climb goes on: one leaving the bottom
 * is put back above the other and takes the next picture for the distance.
 */
#include "game/jump/GameMainLayer.h"

#include "engine/scene/Sprite.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace {

class GameMainLayerTest : public pk::test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        for (const char* name :
             {"game_background_01.png", "game_background_02.png", "game_background_03.png"})
            writePicture(name, solid(640, 960, {40, 90, 160, 255}));
    }
};

TEST_F(GameMainLayerTest, BackgroundsStackAndTakeTheDistancesPictureWhenTheyWrap) {
    GameMainLayer* layer = GameMainLayer::create();
    ASSERT_NE(layer, nullptr);
    pk::Sprite* a = layer->getBackgroundA();
    pk::Sprite* b = layer->getBackgroundB();
    EXPECT_EQ(a->getPosition(), (pk::Point{320, 0}));
    EXPECT_EQ(b->getPosition(), (pk::Point{320, 960}));
    EXPECT_EQ(a->getAnchorPoint(), (pk::Point{0.5f, 0}));

    // A goes from 0 to -900 and is still partly in view, so it keeps its place and picture.
    layer->moveBackground(900, 2500);
    EXPECT_FLOAT_EQ(a->getPositionY(), -900);
    EXPECT_EQ(layer->getBackgroundAName(), "game_background_01.png");

    // A leaves the bottom: it goes above B with the band's first picture, then B the second.
    layer->moveBackground(100, 2500);
    EXPECT_FLOAT_EQ(a->getPositionY(), 920);
    EXPECT_FLOAT_EQ(b->getPositionY(), -40);
    EXPECT_EQ(layer->getBackgroundAName(), "game_background_02.png");
    // B goes from -40 to -1000 and wraps by two picture heights: -1000 + 1920 = 920, right above A
    // at -40.
    layer->moveBackground(960, 2600);
    EXPECT_FLOAT_EQ(b->getPositionY(), 920);
    EXPECT_EQ(layer->getBackgroundBName(), "game_background_03.png");
    EXPECT_EQ(b->getContentSize(), (pk::Size{640, 960}));
}

} // namespace
