/*
 * Draws sprites, colour layers and shapes straight into a 200 x 200 canvas and checks single
 * pixels. No director or scene takes part: draw() visits a node from the root state, so a node
 * without a parent is placed directly in canvas points. Picture rows run downwards while canvas y
 * runs upwards, which is why the top of a picture shows at the larger y. The canvas is cleared to
 * black before each test, so black means unpainted unless a tint made it so.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/LogCapture.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// 20 x 10: left half red, right half blue.
Image halves() {
    Image image = Image::create(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            image.setPixel(x, y, x < 10 ? kRed : kBlue);
        }
    }
    return image;
}

class SpriteTest : public test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        writePicture("halves.png", halves());
        m_canvas.clear(kBlack);
    }
    void draw(Node* node) { node->visit(m_canvas, RenderState::root()); }
    Color4B at(float x, float y) const { return m_canvas.pixelAt({x, y}); }

    Canvas m_canvas{200, 200};
};

TEST_F(SpriteTest, DrawsWithPositionAnchorScaleAndRotation) {
    Sprite* sprite = Sprite::create("halves.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{20, 10}));
    // The 20 x 10 picture now spans x 90..110 and y 95..105, so y 106 lies just outside it.
    sprite->setPosition(100, 100);
    draw(sprite);
    // Centred on its position.
    EXPECT_TRUE(colorNear(at(92, 98), kRed));
    EXPECT_TRUE(colorNear(at(108, 98), kBlue));
    EXPECT_TRUE(colorNear(at(100, 106), kBlack));

    // Drawing adds to what is there, so the first picture has to be wiped before the black checks
    // below.
    m_canvas.clear(kBlack);
    // Clockwise quarter turn, doubled: the red half now points up, 20 points long.
    sprite->setRotation(90);
    sprite->setScale(2);
    draw(sprite);
    // The turned 40 x 20 picture covers x 90..110 and y 80..120. The point at x 115 would be
    // painted if only the scale had worked.
    EXPECT_TRUE(colorNear(at(100, 115), kRed));
    EXPECT_TRUE(colorNear(at(100, 84), kBlue));
    EXPECT_TRUE(colorNear(at(115, 100), kBlack));
    EXPECT_TRUE(colorNear(at(100, 125), kBlack));
}

TEST_F(SpriteTest, ChildSpriteFollowsParentTransformAndOpacity) {
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    parent->setScale(2);
    parent->setOpacity(128);
    Sprite* child = Sprite::create("halves.png");
    child->setAnchorPoint({0, 0});
    child->setPosition(10, 10);
    parent->addChild(child);
    draw(parent);
    // Child origin at 50 + 2 * 10 = 70; red spans 70..90, blue 90..110; half opacity over black.
    EXPECT_TRUE(colorNear(at(75, 75), {128, 0, 0, 255}));
    // The height doubles too, from 10 to 20, so the child covers y 70..90.
    EXPECT_TRUE(colorNear(at(105, 85), {0, 0, 128, 255}));
    EXPECT_TRUE(colorNear(at(111, 80), kBlack));
}

TEST_F(SpriteTest, ColourTintsAndFlipsMirror) {
    Sprite* sprite = Sprite::create("halves.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    // The flip mirrors the picture within its own area; it does not move it across the anchor.
    sprite->setFlipX(true);
    // The tint multiplies each channel: blue gives 255 * 128 / 255 = 128, while red is multiplied
    // by 0.
    sprite->setColor({0, 255, 128});
    draw(sprite);
    // Mirrored: blue on the left, tinted to (0, 0, 128); red on the right, tinted to black.
    EXPECT_TRUE(colorNear(at(2, 5), {0, 0, 128, 255}));
    EXPECT_TRUE(colorNear(at(17, 5), kBlack));
}

TEST_F(SpriteTest, RotatedTrimmedFrameDrawsUprightAtItsOffset) {
    // The upright 8 x 4 picture (top red, bottom green) is stored turned clockwise at (2, 3)
    // of the sheet and was trimmed from a 16 x 12 original, shifted right 2 and up 1.
    Image sheet = Image::create(16, 16);
    // Here u and v walk the upright picture from its top left. Its corner (0, 0) is stored at (5,
    // 3) and (7, 3) at (2, 10), so the stored block is 4 wide and 8 high.
    for (int v = 0; v < 4; ++v) {
        for (int u = 0; u < 8; ++u) {
            sheet.setPixel(2 + (4 - 1 - v), 3 + u, v < 2 ? kRed : kGreen);
        }
    }
    Texture2D* texture = Texture2D::createWithImage(sheet);
    // The rectangle gives the corner in the sheet but the upright size, 8 x 4, not the stored 4 x
    // 8.
    SpriteFrame* frame = SpriteFrame::create(texture, {2, 3, 8, 4}, true, {2, 1}, {16, 12});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    // The content size is the untrimmed original, so anchors and layout do not shift when a packer
    // trims.
    EXPECT_EQ(sprite->getContentSize(), (Size{16, 12}));
    // (16 - 8) / 2 + 2 = 6 across, (12 - 4) / 2 + 1 = 5 up.
    EXPECT_EQ(sprite->getOffsetPosition(), (Point{6, 5}));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(20, 20);
    sprite->setScale(4);
    draw(sprite);
    // Region spans x 20 + 4 * 6 = 44 .. 76 and y 20 + 4 * 5 = 40 .. 56: red above green.
    EXPECT_TRUE(colorNear(at(60, 52), kRed));
    EXPECT_TRUE(colorNear(at(60, 43), kGreen));
    // This point and the next lie inside the scaled content box, x 20..84 and y 20..68, but in the
    // trimmed margin, which stays unpainted.
    EXPECT_TRUE(colorNear(at(40, 48), kBlack));
    EXPECT_TRUE(colorNear(at(60, 60), kBlack));
}

TEST_F(SpriteTest, DisplayFrameSwapsPictureAndIsRecognised) {
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage("halves.png");
    ASSERT_NE(texture, nullptr);
    // Both frames share one texture and differ only in rectangle, so recognising a frame cannot
    // rest on the texture alone.
    SpriteFrame* left = SpriteFrame::create(texture, {0, 0, 10, 10});
    SpriteFrame* right = SpriteFrame::create(texture, {10, 0, 10, 10});
    Sprite* sprite = Sprite::createWithSpriteFrame(left);
    EXPECT_TRUE(sprite->isFrameDisplayed(left));
    EXPECT_FALSE(sprite->isFrameDisplayed(right));
    sprite->setDisplayFrame(right);
    EXPECT_TRUE(sprite->isFrameDisplayed(right));
    EXPECT_EQ(sprite->displayFrame(), right);
    sprite->setPosition(50, 50);
    draw(sprite);
    EXPECT_TRUE(colorNear(at(50, 50), kBlue));

    // A frame made from the shown region describes it.
    Sprite* whole = Sprite::create("halves.png");
    SpriteFrame* described = whole->displayFrame();
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->getRect(), Rect(0, 0, 20, 10));
    EXPECT_TRUE(whole->isFrameDisplayed(described));
}

TEST_F(SpriteTest, EmptyAndMissingSpritesDrawNothing) {
    LogCapture log;
    Sprite* missing = Sprite::create("nosuch.png");
    // A missing picture still yields a sprite, one without texture or size, so callers get no
    // null.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size{});
    EXPECT_TRUE(log.contains("nosuch.png"));
    Sprite* noFrame = Sprite::createWithSpriteFrameName("nosuch_01_1.png");
    ASSERT_NE(noFrame, nullptr);
    Sprite* empty = Sprite::create();
    draw(missing);
    draw(noFrame);
    draw(empty);
    EXPECT_TRUE(colorNear(at(0, 0), kBlack));

    // An empty sprite takes a picture later.
    empty->setTexture(TextureCache::sharedTextureCache()->addImage("halves.png"));
    // Setting a texture on an empty sprite also gives it the picture's size.
    EXPECT_EQ(empty->getContentSize(), (Size{20, 10}));
}

TEST_F(SpriteTest, JpegBackgroundDrawsOpaque) {
    Image picture = Image::create(40, 40, true);
    picture.fill({20, 200, 60, 255});
    writePicture("back/main_back.jpg", picture);
    FileUtils::sharedFileUtils()->setSearchPaths({"back"});
    Sprite* back = Sprite::create("main_back.jpg");
    ASSERT_NE(back->getTexture(), nullptr);
    EXPECT_TRUE(back->getTexture()->getImage().isOpaque());
    back->setPosition(100, 100);
    draw(back);
    // JPEG is lossy, hence the wider tolerance of 6.
    EXPECT_TRUE(colorNear(at(100, 100), {20, 200, 60, 255}, 6));
}

TEST_F(SpriteTest, ColourLayersAndShapesPaint) {
    LayerColor* layer = LayerColor::create({0, 0, 255, 255}, 50, 50);
    layer->setPosition(10, 10);
    draw(layer);
    EXPECT_TRUE(colorNear(at(30, 30), kBlue));
    // The layer has its corner, not its centre, at (10, 10) and ends at 60.
    EXPECT_TRUE(colorNear(at(70, 70), kBlack));

    DrawNode* shapes = DrawNode::create();
    shapes->drawDot({150, 150}, 10, kWhite, 24);
    shapes->drawRect({120, 20}, {180, 40}, kGreen);
    shapes->drawSegment({0, 190}, {200, 190}, 4, kRed);
    draw(shapes);
    EXPECT_TRUE(colorNear(at(150, 150), kWhite));
    // 12 points from the centre of a dot with radius 10.
    EXPECT_TRUE(colorNear(at(150, 162), kBlack));
    EXPECT_TRUE(colorNear(at(150, 30), kGreen));
    EXPECT_TRUE(colorNear(at(100, 189), kRed));
}

} // namespace
} // namespace pk
