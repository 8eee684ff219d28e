#include "game/app/SplashScene.h"

#include "engine/scene/Label.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class SplashSceneTest : public pk::test::ScreenHarness {};

TEST_F(SplashSceneTest, ShowsThePictureAndTheBuildForThreeSecondsThenTheUpdate) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    show(SplashScene::scene());
    EXPECT_EQ(screenName(), "SplashScene");
    pk::Node* picture = find(std::to_string(SplashScene::kTagPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), pk::Point(320, 480));
    EXPECT_EQ(textOf(std::to_string(SplashScene::kTagLabel)), "v18");
    auto* label = find<pk::Label>(std::to_string(SplashScene::kTagLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), pk::Point(320, 48));
    EXPECT_EQ(label->getColor(), (pk::Color3B{166, 166, 166}));

    runFor(2.9);
    EXPECT_EQ(screenName(), "SplashScene");
    // Frame by frame: the update screen, offline, may move on by itself soon after it opens.
    int frames = 0;
    while (screenName() == "SplashScene" && frames < 12) {
        step();
        ++frames;
    }
    EXPECT_EQ(screenName(), "UpdateLayer");
}

} // namespace
