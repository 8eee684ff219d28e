/*
 * Checks that a nine-patch sprite keeps its corners at their own size while its edges and centre
 * stretch to the preferred size. The source picture gives corners, edges and centre a colour each,
 * so a single pixel tells which slice was drawn there. SetUp writes that picture to a file for the
 * tests to load by name, and each test sizes a panel, draws it on m_canvas and probes points near
 * the slice borders.
 */
#include "engine/scene/Scale9Sprite.h"

#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;

// 30 x 30: 10-pixel red corners, green edges, blue centre.
Image ninePatch() {
    Image image = Image::create(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            image.setPixel(x, y, edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue);
        }
    }
    return image;
}

class Scale9SpriteTest : public test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        // The base SetUp has to come first, as it prepares the place the picture is written to.
        writePicture("panel.png", ninePatch());
        m_canvas.clear(kBlack);
    }
    Color4B at(float x, float y) const { return m_canvas.pixelAt({x, y}); }
    void draw(Node* node) { node->visit(m_canvas, RenderState::root()); }
    Canvas m_canvas{200, 120};
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", {0, 0, 30, 30}, {10, 10, 10, 10});
    EXPECT_EQ(panel->getContentSize(), (Size{30, 30}));
    // Placed at (10, 10), the panel covers x 10 to 110 and y 10 to 70. With 10-pixel borders the
    // centre runs from (20, 20) to (100, 60), so (21, 21) and (99, 59) are its extreme blue probes
    // and x 111 is already background.
    panel->setPreferredSize({100, 60});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(10, 10);
    draw(panel);
    struct Probe {
        float x, y;
        Color4B want;
    };
    const Probe probes[] = {
        {12, 12, kRed},   {18, 18, kRed},   {105, 65, kRed},   {22, 15, kGreen},
        {95, 15, kGreen}, {15, 40, kGreen}, {105, 40, kGreen}, {60, 40, kBlue},
        {21, 21, kBlue},  {99, 59, kBlue},  {111, 40, kBlack}, {60, 71, kBlack},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(colorNear(at(p.x, p.y), p.want)) << p.x << "," << p.y;
    }
}

TEST_F(Scale9SpriteTest, TooSmallASizeShrinksTheCorners) {
    Scale9Sprite* panel = Scale9Sprite::create({10, 10, 10, 10}, "panel.png");
    // Two 10-pixel corners need 20 but only 10 is available, so each shrinks to 5 and nothing
    // spills past the panel.
    panel->setPreferredSize({10, 10});
    panel->setAnchorPoint({0, 0});
    draw(panel);
    EXPECT_TRUE(colorNear(at(1, 1), kRed));
    EXPECT_TRUE(colorNear(at(8, 8), kRed));
    EXPECT_TRUE(colorNear(at(11, 5), kBlack));
}

TEST_F(Scale9SpriteTest, RotatedFrameSlicesLikeAnUprightOne) {
    // The nine-patch stored turned clockwise in a sheet.
    Image upright = ninePatch();
    Image sheet = Image::create(40, 40);
    for (int v = 0; v < 30; ++v) {
        for (int u = 0; u < 30; ++u) {
            // Upright (0, 0) goes to sheet (34, 5) and (29, 0) to (34, 34): the top row becomes
            // the right-hand column, read downwards.
            sheet.setPixel(5 + (30 - 1 - v), 5 + u, upright.pixel(u, v));
        }
    }
    // Mark the upright top-left corner so a wrong turn shows.
    for (int v = 0; v < 10; ++v) {
        for (int u = 0; u < 10; ++u) {
            sheet.setPixel(5 + (30 - 1 - v), 5 + u, kBlack);
        }
    }
    Texture2D* texture = Texture2D::createWithImage(sheet);
    // The rectangle starts at (5, 5), the offset used when filling the sheet, and the true marks
    // the frame as turned.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(texture, {5, 5, 30, 30}, true, {}, {30, 30}), {10, 10, 10, 10});
    panel->setPreferredSize({100, 60});
    panel->setAnchorPoint({0, 0});
    // White replaces the black of SetUp, so that the black corner cannot be mistaken for bare
    // canvas.
    m_canvas.clear({255, 255, 255, 255});
    draw(panel);
    EXPECT_TRUE(colorNear(at(5, 55), kBlack));  // top-left corner
    EXPECT_TRUE(colorNear(at(95, 55), kRed));   // top-right
    EXPECT_TRUE(colorNear(at(5, 5), kRed));     // bottom-left
    EXPECT_TRUE(colorNear(at(50, 55), kGreen)); // top edge
    EXPECT_TRUE(colorNear(at(50, 30), kBlue));
}

TEST_F(Scale9SpriteTest, ZeroInsetsSliceInThirds) {
    Scale9Sprite* panel = Scale9Sprite::create("panel.png");
    panel->setPreferredSize({90, 90});
    panel->setAnchorPoint({0, 0});
    draw(panel);
    // A third of 30 is 10, which matches the picture's borders. In a 90-pixel panel the corners
    // therefore cover 0 to 10 and 80 to 90.
    EXPECT_TRUE(colorNear(at(5, 5), kRed));
    EXPECT_TRUE(colorNear(at(45, 5), kGreen));
    EXPECT_TRUE(colorNear(at(45, 45), kBlue));
    EXPECT_TRUE(colorNear(at(85, 85), kRed));
}

} // namespace
} // namespace pk
