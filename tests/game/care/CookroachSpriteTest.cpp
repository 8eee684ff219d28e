/*
 * Runs the cockroach sprite in a real scene and checks which pictures it loads and where its
 * dashes leave it. The random draws and the texture cache are shared by the whole process, so the
 * tests script the one, empty the other and put the draws back afterwards.
 */
#include "game/care/CookroachSprite.h"

#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class CookroachSpriteTest : public pk::test::ScreenHarness {
protected:
    void TearDown() override {
        pk::Random::reset();
        ScreenHarness::TearDown();
    }
    static bool loaded(const char* picture) {
        return pk::TextureCache::sharedTextureCache()->textureForKey(picture) != nullptr;
    }
};

TEST_F(CookroachSpriteTest, TheMosaicSettingPicksTheSoftenedPictures) {
    for (bool mosaic : {true, false}) {
        SCOPED_TRACE(mosaic);
        // Without this the second pass would still find the pictures of the first.
        pk::TextureCache::sharedTextureCache()->removeAllTextures();
        pk::Scene* scene = pk::Scene::create();
        scene->addChild(CookroachSprite::create(mosaic));
        show(scene);
        runFor(1.3);
        EXPECT_EQ(loaded("gokiburi_1.png") && loaded("gokiburi_2.png"), mosaic);
        EXPECT_EQ(loaded("gokiburi_1_1.png") && loaded("gokiburi_2_2.png"), !mosaic);
    }
}

TEST_F(CookroachSpriteTest, ItDashesEveryFewSecondsAsItsDrawsSay) {
    // The period (2.5 s), then a = 16 at half height: put at the right and across to the left.
    pk::Random::scriptFractions({0.5f, 0.8f, 0.5f, 0.0f, 0.5f});
    CookroachSprite* goki = CookroachSprite::create(false);
    pk::Scene* scene = pk::Scene::create();
    scene->addChild(goki);
    show(scene);
    // The runner starts at 1.17 widths, so dividing gives the width back.
    const float width = goki->runner()->getPositionX() / 1.17f;
    // Stops just short of the 2.5 s period; the next 0.3 s reach 2.75 s, after the dash.
    runFor(2.45);
    EXPECT_FALSE(goki->runner()->isFlipX());
    runFor(0.3);
    EXPECT_NEAR(goki->runner()->getPositionX(), 1.17f * width - 1.5f * width, 0.5f);
    // a = 0: it stays where it is.
    const float x = goki->runner()->getPositionX();
    // Reaches 5.25 s, past the second period at 5.0 s.
    runFor(2.5);
    EXPECT_FLOAT_EQ(goki->runner()->getPositionX(), x);
}

} // namespace
