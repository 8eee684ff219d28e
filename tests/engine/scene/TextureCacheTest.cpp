#include "engine/scene/TextureCache.h"

#include "engine/base/AutoreleasePool.h"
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

} // namespace
} // namespace pk
