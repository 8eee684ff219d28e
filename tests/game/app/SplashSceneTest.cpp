#include "game/app/SplashScene.h"

#include "engine/scene/Label.h"
#include "game/app/AppTags.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class SplashSceneTest : public pk::test::ScreenHarness {};

TEST_F(SplashSceneTest, ShowsThePictureAndTheBuildForThreeSecondsThenTheUpdate) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    show(SplashScene::scene());
    EXPECT_EQ(screenName(), "SplashScene");
    pk::Node* picture = find(std::to_string(asInt(SplashTag::Picture)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), pk::Point(320, 480));
    EXPECT_EQ(textOf(std::to_string(asInt(SplashTag::Label))), "v18");
    auto* label = find<pk::Label>(std::to_string(asInt(SplashTag::Label)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), pk::Point(320, 48));
    EXPECT_EQ(label->getColor(), (pk::Color3B{166, 166, 166}));

    runFor(2.9);
    EXPECT_EQ(screenName(), "SplashScene");
    // At three seconds the splash hands over to the update screen. Offline, the update's failure
    // comes from a worker and may be heard in that very frame, moving the game on before the
    // update screen was ever the running one; so the screens are followed until the game proper
    // starts, and the update's own log line shows that it ran.
    int frames = 0;
    while (screenName() == "SplashScene" && frames < 12) {
        step();
        ++frames;
    }
    EXPECT_NE(screenName(), "SplashScene") << "the splash stayed past three seconds";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (screenName() == "UpdateLayer" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step();
    }
    EXPECT_EQ(log().count("update: 网络错误"), 1u);
    EXPECT_EQ(screenName(), "StoryLayer") << "the first launch goes on to the prologue";
}

} // namespace
