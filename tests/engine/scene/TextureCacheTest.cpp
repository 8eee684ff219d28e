#include "engine/scene/TextureCache.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

// 100 x 100 pictures: 40,000 bytes each.
class TextureCacheTest : public test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        for (int i = 0; i < 6; ++i) {
            writePicture(name(i), solid(100, 100, {static_cast<unsigned char>(40 * i), 0, 0, 255}));
        }
        cache().setByteBudget(3 * kPicture);
    }
    void TearDown() override {
        cache().setByteBudget(TextureCache::kDefaultByteBudget);
        SceneResources::TearDown();
    }
    static constexpr std::size_t kPicture = 100 * 100 * 4;
    static TextureCache& cache() { return *TextureCache::sharedTextureCache(); }
    static std::string name(int i) { return "picture" + std::to_string(i) + ".png"; }
    static bool held(int i) { return cache().textureForKey(name(i)) != nullptr; }
    static void draw(Sprite* sprite) {
        Canvas canvas(100, 100);
        sprite->visit(canvas, RenderState::root());
    }
};

// Past the budget the pictures nothing holds go, the least recently drawn first; a picture a
// sprite shows stays, and one that went is read again when asked for.
TEST_F(TextureCacheTest, HoldsItsPicturesToTheBudgetLeastRecentlyDrawnFirst) {
    RefPtr<Sprite> shown(Sprite::create(name(0)));
    for (int i : {1, 2}) {
        draw(RefPtr<Sprite>(Sprite::create(name(i))).get());
    }
    draw(RefPtr<Sprite>(Sprite::create(name(1))).get()); // 2 is now the least recently drawn
    AutoreleasePool::main().drain();
    EXPECT_EQ(cache().bytesHeld(), 3 * kPicture);
    cache().addImage(name(3));
    EXPECT_TRUE(held(0));
    EXPECT_TRUE(held(1));
    EXPECT_FALSE(held(2));
    EXPECT_TRUE(held(3));
    EXPECT_LE(cache().bytesHeld(), cache().byteBudget());
    // Everything held by sprites: the budget gives way rather than take a picture from a screen.
    std::vector<RefPtr<Sprite>> sprites;
    for (int i = 0; i < 6; ++i) {
        sprites.emplace_back(Sprite::create(name(i)));
        EXPECT_NE(sprites.back()->getTexture(), nullptr) << i;
    }
    EXPECT_EQ(cache().count(), 6u);
    EXPECT_EQ(cache().bytesHeld(), 6 * kPicture);
    Texture2D* again = cache().addImage(name(2));
    EXPECT_EQ(again, sprites[2]->getTexture());
}

// A screen that goes leaves its pictures to the budget once it is gone.
TEST_F(TextureCacheTest, AScreenChangeTrimsTheCache) {
    Scene* first = Scene::create();
    for (int i = 0; i < 5; ++i) {
        first->addChild(Sprite::create(name(i)));
    }
    director().runWithScene(first);
    run(1);
    EXPECT_EQ(cache().count(), 5u);
    Scene* second = Scene::create();
    second->addChild(Sprite::create(name(5)));
    director().replaceScene(second);
    run(1);
    EXPECT_LE(cache().bytesHeld(), cache().byteBudget());
    EXPECT_TRUE(held(5));
}

// A picture read ahead is kept once ready, counted toward the budget, and is what addImage gives;
// a damaged or missing one is left for addImage to refuse with its usual line.
TEST_F(TextureCacheTest, PicturesReadAheadAreKeptAndDamagedOnesLeftToAddImage) {
    cache().prefetch(name(0));
    cache().prefetch(name(0));
    EXPECT_LE(cache().prefetching(), 1u);
    cache().finishPrefetching();
    EXPECT_EQ(cache().prefetching(), 0u);
    ASSERT_TRUE(held(0));
    EXPECT_EQ(cache().bytesHeld(), kPicture);
    Texture2D* ready = cache().textureForKey(name(0));
    EXPECT_EQ(cache().addImage(name(0)), ready);
    cache().prefetch(name(0));
    EXPECT_EQ(cache().prefetching(), 0u) << "kept already";

    write("damaged.png", "not a picture");
    LogCapture log;
    cache().prefetch("damaged.png");
    cache().prefetch("missing.png");
    cache().finishPrefetching();
    EXPECT_EQ(cache().count(), 1u);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(cache().addImage("damaged.png"), nullptr);
    EXPECT_TRUE(log.contains("TextureCache: cannot read"));

    // Asked for while still on its way, or dropped with everything.
    cache().prefetch(name(1));
    EXPECT_NE(cache().addImage(name(1)), nullptr);
    EXPECT_EQ(cache().prefetching(), 0u);
    cache().prefetch(name(2));
    cache().removeAllTextures();
    EXPECT_EQ(cache().prefetching(), 0u);
    EXPECT_EQ(cache().count(), 0u);
}

// A picture read ahead makes room from the pictures nothing wants, never from another one read
// ahead: one that does not fit is left to be read when it is asked for.
TEST_F(TextureCacheTest, PicturesReadAheadKeepWithinTheBudget) {
    RefPtr<Sprite> shown[] = {RefPtr<Sprite>(Sprite::create(name(0))),
                              RefPtr<Sprite>(Sprite::create(name(1)))};
    cache().addImage(name(2));
    cache().prefetch(name(3));
    cache().finishPrefetching();
    EXPECT_FALSE(held(2)) << "wanted by nothing";
    EXPECT_TRUE(held(3));
    cache().prefetch(name(4));
    cache().finishPrefetching();
    EXPECT_TRUE(held(3)) << "read ahead too, not asked for yet";
    EXPECT_FALSE(held(4));
    EXPECT_LE(cache().bytesHeld(), cache().byteBudget());
    EXPECT_NE(cache().addImage(name(4)), nullptr);
    EXPECT_TRUE(held(4));
    EXPECT_LE(cache().bytesHeld(), cache().byteBudget());
    // Pictures in use fill the budget: nothing is read for nothing.
    RefPtr<Sprite> third(Sprite::create(name(4)));
    cache().prefetch(name(5));
    EXPECT_EQ(cache().prefetching(), 0u);
}

// Read ahead for a canvas at twice the design, the picture comes with the copy that canvas keeps
// of it, so the frame that first shows it makes none, and draws what a picture read then draws.
TEST_F(TextureCacheTest, APictureReadAheadForAScaledCanvasComesScaled) {
    Image shaded = Image::create(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            shaded.setPixel(x, y,
                            {static_cast<unsigned char>(x * 2), static_cast<unsigned char>(y * 2), 90, 255});
        }
    }
    writePicture("ahead.png", shaded);
    writePicture("late.png", shaded);
    cache().setByteBudget(TextureCache::kDefaultByteBudget);
    Canvas ahead(200, 200), late(200, 200);
    ahead.setDesignSize({100, 100});
    late.setDesignSize({100, 100});
    cache().prefetch("ahead.png", &ahead);
    cache().finishPrefetching();
    ASSERT_TRUE(cache().textureForKey("ahead.png"));
    const std::size_t prepared = cache().textureForKey("ahead.png")->getImage().bytes();
    EXPECT_GT(prepared, kPicture) << "the scaled copy is there";

    for (auto [canvas, picture] : {std::pair{&ahead, "ahead.png"}, std::pair{&late, "late.png"}}) {
        RefPtr<Sprite> sprite(Sprite::create(picture));
        sprite->setPosition(50.3f, 49.6f);
        canvas->clear({0, 0, 0, 255});
        sprite->visit(*canvas, RenderState::root());
    }
    EXPECT_EQ(cache().textureForKey("ahead.png")->getImage().bytes(), prepared) << "no second copy made";
    EXPECT_GT(cache().textureForKey("late.png")->getImage().bytes(), kPicture) << "made while drawing";
    for (int y = 0; y < 200; y += 7) {
        for (int x = 0; x < 200; x += 7) {
            ASSERT_EQ(ahead.pixel(x, y), late.pixel(x, y)) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace pk
