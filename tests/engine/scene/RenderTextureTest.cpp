/*
 * Draws nodes into off-screen textures and checks single pixels of the result, read back through
 * an image copy, through a sprite using the texture and through a saved file. Drawing is
 * bracketed: beginWithClear or begin, then the nodes or the running scene, then end, and only then
 * are pixels read. Node positions count up from the bottom while image rows count down from the
 * top, so expected rows are flipped.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::kBlue;
using test::kClear;
using test::kGreen;
using test::kRed;

class RenderTextureTest : public test::SceneResources {};

TEST_F(RenderTextureTest, RedSquareAtTenTenIsRedThere) {
    RenderTexture* target = RenderTexture::create(64, 48);
    LayerColor* square = LayerColor::create(kRed, 10, 10);
    square->setPosition(10, 10);
    target->beginWithClear(0, 0, 1, 1);
    target->renderNode(square);
    target->end();
    Image picture = target->newImage();
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 48);
    // Picture rows run top down: design y 10..20 is rows 28..38.
    EXPECT_TRUE(colorNear(picture.pixel(10, 37), kRed));
    // These two points are opposite corners of the square, whose columns are 10 to 19; column 20
    // and row 38 below are the first ones outside it.
    EXPECT_TRUE(colorNear(picture.pixel(19, 28), kRed));
    EXPECT_TRUE(colorNear(picture.pixel(20, 37), kBlue));
    EXPECT_TRUE(colorNear(picture.pixel(10, 38), kBlue));
}

TEST_F(RenderTextureTest, ItsTextureShowsThroughOtherSprites) {
    RenderTexture* target = RenderTexture::create(20, 20);
    target->beginWithClear(0, 0, 0, 0);
    LayerColor* half = LayerColor::create(kGreen, 10, 20);
    target->renderNode(half);
    target->end();

    Sprite* copy = Sprite::createWithTexture(target->getTexture());
    copy->setAnchorPoint({0, 0});
    Canvas canvas(40, 40);
    canvas.clear(kRed);
    copy->visit(canvas, RenderState::root());
    EXPECT_TRUE(colorNear(canvas.pixelAt({5, 5}), kGreen));
    EXPECT_TRUE(colorNear(canvas.pixelAt({15, 5}), kRed)); // transparent half
    EXPECT_TRUE(colorNear(canvas.pixelAt({25, 25}), kRed));

    // Drawn again, the texture shows the new picture.
    target->beginWithClear(0, 0, 1, 1);
    // Nothing is drawn between begin and end, so the clear alone turns the whole texture opaque
    // blue, and the existing sprite must show that without being rebuilt.
    target->end();
    copy->visit(canvas, RenderState::root());
    EXPECT_TRUE(colorNear(canvas.pixelAt({15, 5}), kBlue));

    // The render texture's own sprite is centred on its position.
    target->setPosition(20, 20);
    // The copy has just painted 0..20 blue, which would hide the edge tested here: centred on 20,
    // the 20 wide texture covers 10..30, so 11 is inside and 9 outside.
    canvas.clear(kRed);
    target->visit(canvas, RenderState::root());
    EXPECT_TRUE(colorNear(canvas.pixelAt({11, 11}), kBlue));
    EXPECT_TRUE(colorNear(canvas.pixelAt({9, 9}), kRed));
}

TEST_F(RenderTextureTest, ScreenshotOfTheRunningSceneSavesAsPng) {
    Scene* scene = Scene::create();
    LayerColor* back = LayerColor::create(kBlue);
    LayerColor* square = LayerColor::create(kRed, 10, 10);
    square->setPosition(10, 10);
    back->addChild(square);
    scene->addChild(back);
    director().runWithScene(scene);
    run(1);

    Size win = director().getWinSize();
    RenderTexture* shot = RenderTexture::create(int(win.width), int(win.height));
    shot->setPosition(win.width / 2, win.height / 2);
    shot->begin();
    shot->renderRunningScene();
    shot->end();
    ASSERT_TRUE(shot->saveToFile("screenshot.png"));
    ASSERT_TRUE(shot->saveToFile("screenshot.png")); // replaces the earlier one

    Image saved = Image::load(dir().file("screenshot.png"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.width(), 640);
    EXPECT_EQ(saved.height(), 960);
    EXPECT_TRUE(saved.isOpaque());
    // Design y 15 is row 945, inside the square's rows 940 to 949. PNG is lossless, so the
    // tolerance can be 0.
    EXPECT_TRUE(colorNear(saved.pixel(15, 960 - 15), kRed, 0));
    EXPECT_TRUE(colorNear(saved.pixel(320, 480), kBlue, 0));

    // The folder "missing" is not created here, and saving must report that by returning false.
    EXPECT_FALSE(shot->saveToFile(dir().file("missing/shot.png")));
    ASSERT_TRUE(shot->saveToFile(dir().file("shot.jpg"), RenderTexture::Format::JPEG));
    EXPECT_TRUE(Image::load(dir().file("shot.jpg")).isOpaque());
}

TEST_F(RenderTextureTest, UntouchedTextureIsTransparent) {
    RenderTexture* target = RenderTexture::create(8, 8);
    EXPECT_TRUE(colorNear(target->newImage().pixel(3, 3), kClear, 0));
    EXPECT_EQ(target->getContentSize(), (Size{8, 8}));
}

} // namespace
} // namespace pk
