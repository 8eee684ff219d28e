#include "engine/render/Canvas.h"

#include "engine/render/TextLayout.h"
#include "support/Colors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pk {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// The canvas itself is held to a tighter tolerance than the nodes drawn on it.
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
    return test::colorNear(actual, expected, tolerance);
}

// An upright 8 x 4 picture: left half red over blue, right half green over white.
Image quadrants() {
    Image image = Image::create(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            image.setPixel(x, y, y < 2 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
        }
    }
    return image;
}

// The same picture stored turned 90° clockwise at (3, 5) of a larger sheet, as packers do.
Image rotatedSheet() {
    Image upright = quadrants();
    Image sheet = Image::create(12, 14);
    sheet.fill({255, 0, 255, 255}); // neighbours that must not show
    for (int v = 0; v < 4; ++v) {
        for (int u = 0; u < 8; ++u) {
            // Clockwise: upright (u, v) goes to stored (h - 1 - v, u).
            sheet.setPixel(3 + (4 - 1 - v), 5 + u, upright.pixel(u, v));
        }
    }
    return sheet;
}

TEST(CanvasTest, RedSquareLandsWhereDesignPointsSay) {
    Canvas canvas(100, 100);
    canvas.clear(kBlack);
    canvas.fillRect(AffineTransform::identity(), {10, 10, 20, 20}, kRed);
    EXPECT_TRUE(near(canvas.pixelAt({10, 10}), kRed));
    EXPECT_TRUE(near(canvas.pixelAt({29, 29}), kRed));
    EXPECT_TRUE(near(canvas.pixelAt({30, 30}), kBlack));
    EXPECT_TRUE(near(canvas.pixelAt({9, 15}), kBlack));
    // y is up: the square sits near the bottom of the pixel rows.
    EXPECT_TRUE(near(canvas.pixel(15, 100 - 15), kRed));
    EXPECT_TRUE(near(canvas.pixel(15, 15), kBlack));
}

TEST(CanvasTest, ShowAllFitsDesignCentredWithMargins) {
    Canvas canvas(400, 480);
    canvas.setDesignSize({640, 960});
    EXPECT_FLOAT_EQ(canvas.scale(), 0.5f);
    EXPECT_FLOAT_EQ(canvas.viewportOffset().x, 40);
    EXPECT_FLOAT_EQ(canvas.viewportOffset().y, 0);
    canvas.clear(kBlack);
    canvas.fillRect(AffineTransform::identity(), {0, 0, 640, 960}, kGreen);
    EXPECT_TRUE(near(canvas.pixel(39, 240), kBlack));
    EXPECT_TRUE(near(canvas.pixel(40, 240), kGreen));
    EXPECT_TRUE(near(canvas.pixel(359, 240), kGreen));
    EXPECT_TRUE(near(canvas.pixel(360, 240), kBlack));
    Point p = canvas.toPixels({320, 480});
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 240);
    Point back = canvas.toDesign(p);
    EXPECT_FLOAT_EQ(back.x, 320);
    EXPECT_FLOAT_EQ(back.y, 480);
}

TEST(CanvasTest, BlendsPremultipliedSourceOverDestination) {
    struct Case {
        const char* name;
        Color4B sprite;
        float opacity;
        Color4B background;
        Color4B expected;
    };
    const Case cases[] = {
        // 128/255 of red over blue: red 128, blue 255 * 127/255.
        {"half-alpha pixels", {255, 0, 0, 128}, 1, kBlue, {128, 0, 127, 255}},
        {"opaque at half opacity", kRed, 0.5f, kBlue, {128, 0, 128, 255}},
        {"half alpha and half opacity", {255, 255, 255, 128}, 0.5f, kBlack, {64, 64, 64, 255}},
        {"transparent background", {255, 0, 0, 128}, 1, {0, 0, 0, 0}, {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        canvas.clear(c.background);
        Image sprite = Image::create(4, 4);
        sprite.fill(c.sprite);
        ImageQuad quad;
        quad.source = {0, 0, 4, 4};
        quad.dest = {2, 2, 4, 4};
        quad.opacity = c.opacity;
        canvas.drawImage(sprite, AffineTransform::identity(), quad);
        EXPECT_TRUE(near(canvas.pixelAt({3, 3}), c.expected)) << c.name;
        EXPECT_TRUE(near(canvas.pixelAt({0, 0}), c.background)) << c.name;
    }
}

TEST(CanvasTest, RotatedAndFlippedRegionsDrawUpright) {
    struct Case {
        const char* name;
        bool rotated, flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", false, false, false, kRed, kGreen, kBlue, kWhite},
        {"rotated", true, false, false, kRed, kGreen, kBlue, kWhite},
        {"rotated flip x", true, true, false, kGreen, kRed, kWhite, kBlue},
        {"rotated flip y", true, false, true, kBlue, kWhite, kRed, kGreen},
        {"flip both", false, true, true, kWhite, kBlue, kGreen, kRed},
    };
    Image plain = quadrants();
    Image sheet = rotatedSheet();
    for (const Case& c : cases) {
        Canvas canvas(40, 20);
        canvas.clear(kBlack);
        ImageQuad quad;
        // Stored origin of the region; the size is always the upright 8 x 4.
        quad.source = c.rotated ? Rect(3, 5, 8, 4) : Rect(0, 0, 8, 4);
        quad.rotated = c.rotated;
        quad.dest = {0, 0, 40, 20};
        quad.flipX = c.flipX;
        quad.flipY = c.flipY;
        canvas.drawImage(c.rotated ? sheet : plain, AffineTransform::identity(), quad);
        EXPECT_TRUE(near(canvas.pixelAt({10, 15}), c.topLeft)) << c.name;
        EXPECT_TRUE(near(canvas.pixelAt({30, 15}), c.topRight)) << c.name;
        EXPECT_TRUE(near(canvas.pixelAt({10, 5}), c.bottomLeft)) << c.name;
        EXPECT_TRUE(near(canvas.pixelAt({30, 5}), c.bottomRight)) << c.name;
        // The sheet's neighbouring pixels never bleed in, even at the region's very edge.
        for (Point edge : {Point{0, 0}, Point{39, 19}, Point{0, 19}, Point{39, 0}}) {
            EXPECT_LT(canvas.pixelAt(edge).r + canvas.pixelAt(edge).b, 300) << c.name;
        }
    }
}

TEST(CanvasTest, HardEdgesKeepScaledSlicesFullToTheirBorder) {
    Image plain = quadrants();
    for (bool hard : {false, true}) {
        Canvas canvas(40, 20);
        canvas.clear(kBlack);
        ImageQuad quad;
        quad.source = {0, 0, 8, 4};
        quad.dest = {0, 0, 40, 20};
        quad.hardEdges = hard;
        canvas.drawImage(plain, AffineTransform::identity(), quad);
        Color4B corner = canvas.pixelAt({0, 19});
        if (hard) {
            EXPECT_TRUE(near(corner, kRed)) << "hard";
        } else {
            EXPECT_LT(corner.r, 240) << "soft edges fade into the background";
        }
        EXPECT_TRUE(near(canvas.pixelAt({10, 15}), kRed));
    }
}

TEST(CanvasTest, TransformMovesScalesAndRotatesDrawing) {
    Canvas canvas(100, 100);
    canvas.clear(kBlack);
    // Rotate 90° counter-clockwise (y up) about (50, 50): a bar to the right ends up above.
    float c = 0, s = 1;
    AffineTransform rotate{c, s, -s, c, 50, 50};
    canvas.fillRect(rotate, {0, -5, 40, 10}, kRed);
    EXPECT_TRUE(near(canvas.pixelAt({50, 80}), kRed));
    EXPECT_TRUE(near(canvas.pixelAt({80, 50}), kBlack));

    AffineTransform scaled{2, 0, 0, 2, 10, 10};
    canvas.fillRect(scaled, {0, 0, 5, 5}, kGreen);
    EXPECT_TRUE(near(canvas.pixelAt({19, 19}), kGreen));
    EXPECT_TRUE(near(canvas.pixelAt({21, 21}), kBlack));
}

TEST(CanvasTest, TintMultipliesChannels) {
    Canvas canvas(4, 4);
    canvas.clear(kBlack);
    Image sprite = Image::create(4, 4);
    sprite.fill({200, 100, 255, 255});
    ImageQuad quad;
    quad.source = {0, 0, 4, 4};
    quad.dest = {0, 0, 4, 4};
    quad.tint = {255, 128, 0};
    canvas.drawImage(sprite, AffineTransform::identity(), quad);
    EXPECT_TRUE(near(canvas.pixel(1, 1), {200, 50, 0, 255}));
    // The picture itself is untouched.
    EXPECT_TRUE(near(sprite.pixel(1, 1), {200, 100, 255, 255}, 0));
}

TEST(CanvasTest, ClipConfinesDrawingUntilPopped) {
    Canvas canvas(40, 40);
    canvas.clear(kBlack);
    canvas.pushClip(AffineTransform::translation(10, 10), {0, 0, 10, 10});
    EXPECT_EQ(canvas.clipDepth(), 1);
    canvas.fillRect(AffineTransform::identity(), {0, 0, 40, 40}, kRed);
    canvas.popClip();
    EXPECT_TRUE(near(canvas.pixelAt({15, 15}), kRed));
    EXPECT_TRUE(near(canvas.pixelAt({25, 25}), kBlack));
    EXPECT_TRUE(near(canvas.pixelAt({5, 5}), kBlack));
    canvas.fillRect(AffineTransform::identity(), {0, 0, 40, 40}, kGreen);
    EXPECT_TRUE(near(canvas.pixelAt({25, 25}), kGreen));
    canvas.popClip(); // unbalanced pop is ignored
    EXPECT_EQ(canvas.clipDepth(), 0);
}

TEST(CanvasTest, CollapsedTransformIsSkippedAndCanvasKeepsWorking) {
    Canvas canvas(20, 20);
    canvas.clear(kBlack);
    AffineTransform collapsed{0, 0, 0, 0, 5, 5};
    canvas.fillRect(collapsed, {0, 0, 10, 10}, kRed);
    Image sprite = Image::create(2, 2);
    sprite.fill(kRed);
    canvas.drawImage(sprite, collapsed, {{0, 0, 2, 2}, false, {0, 0, 2, 2}});
    canvas.pushClip(collapsed, {0, 0, 10, 10});
    canvas.fillRect(AffineTransform::identity(), {0, 0, 20, 20}, kRed);
    canvas.popClip();
    EXPECT_TRUE(near(canvas.pixelAt({6, 6}), kBlack));
    canvas.fillRect(AffineTransform::identity(), {0, 0, 20, 20}, kGreen);
    EXPECT_TRUE(near(canvas.pixelAt({6, 6}), kGreen));
}

TEST(CanvasTest, CircleAndPolygonFillTheirInsides) {
    Canvas canvas(100, 100);
    canvas.clear(kBlack);
    canvas.fillCircle(AffineTransform::identity(), {50, 50}, 20, 32, kRed);
    EXPECT_TRUE(near(canvas.pixelAt({50, 50}), kRed));
    EXPECT_TRUE(near(canvas.pixelAt({50, 68}), kRed));
    EXPECT_TRUE(near(canvas.pixelAt({66, 66}), kBlack)); // outside the circle, inside its box
    canvas.fillPolygon(AffineTransform::identity(), {{0, 0}, {30, 0}, {0, 30}}, {0, 0, 255, 128});
    EXPECT_TRUE(near(canvas.pixelAt({5, 5}), {0, 0, 128, 255}));
    EXPECT_TRUE(near(canvas.pixelAt({25, 25}), kBlack));
    canvas.strokePolyline(AffineTransform::identity(), {{0, 90}, {100, 90}}, false, 4, kGreen);
    EXPECT_TRUE(near(canvas.pixelAt({50, 89}), kGreen));
}

TEST(CanvasTest, TextDrawsInsideItsBoxInItsColour) {
    Canvas canvas(200, 100);
    canvas.clear(kBlack);
    TextLayout text("你好世界", "SANS_SERIF", 40);
    text.setColor({255, 0, 0});
    canvas.drawText(text, AffineTransform::translation(20, 20));
    Size size = text.contentSize();
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            Color4B c = canvas.pixel(x, y);
            if (c.r > 128) {
                Point d = canvas.toDesign({x + 0.5f, y + 0.5f});
                bool in = d.x >= 20 && d.x <= 20 + size.width && d.y >= 20 && d.y <= 20 + size.height;
                (in ? inside : outside)++;
                EXPECT_EQ(c.g, 0);
            }
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST(CanvasTest, SnapshotAndPngKeepDrawnPixels) {
    test::TempDir dir;
    Canvas canvas(64, 32);
    canvas.clear(kWhite);
    canvas.fillRect(AffineTransform::identity(), {10, 10, 10, 10}, kRed);
    Image shot = canvas.snapshot();
    canvas.clear(kBlack);
    EXPECT_TRUE(near(shot.pixel(15, 32 - 15), kRed, 0));
    canvas.fillRect(AffineTransform::identity(), {10, 10, 10, 10}, kRed);
    ASSERT_TRUE(canvas.savePng(dir.file("shot.png")));
    Image back = Image::load(dir.file("shot.png"));
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(back.isOpaque());
    EXPECT_TRUE(near(back.pixel(15, 32 - 15), kRed, 0));
    EXPECT_TRUE(near(back.pixel(40, 5), kBlack, 0));
}

} // namespace
} // namespace pk
