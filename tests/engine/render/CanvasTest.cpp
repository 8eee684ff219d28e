#include "engine/render/Canvas.h"

#include "engine/render/TextLayout.h"
#include "support/Colors.h"
#include "support/PixelDifference.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace pk {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::largestDifference;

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

// A translucent picture with a different colour in every pixel.
Image speckled(int w, int h) {
    Image image = Image::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y,
                           {static_cast<unsigned char>(x * 37), static_cast<unsigned char>(y * 53),
                            static_cast<unsigned char>((x + y) * 11),
                            static_cast<unsigned char>(40 + (x * y) % 216)});
        }
    }
    return image;
}

// A picture drawn one pixel per pixel lands on whole pixels: its own pixels exactly, whatever
// fraction its position has, so a still sprite is sharp and never shimmers.
TEST(CanvasTest, UnscaledPicturesSnapToWholePixels) {
    Image sprite = speckled(7, 5);
    struct Case {
        float x, y;
        int column, row; // where the picture's top-left pixel lands
    };
    const Case cases[] = {{3, 4, 3, 11}, {3.4f, 4.3f, 3, 11}, {3.6f, 4.6f, 4, 10}, {-0.3f, 0.2f, 0, 15}};
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        canvas.clear({0, 0, 0, 0});
        ImageQuad quad{{0, 0, 7, 5}, false, {0, 0, 7, 5}};
        canvas.drawImage(sprite, AffineTransform::translation(c.x, c.y), quad);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                ASSERT_TRUE(near(canvas.pixel(c.column + x, c.row + y), sprite.pixel(x, y), 0))
                    << c.x << "," << c.y << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(canvas.pixel(c.column - 1, c.row).a, 0) << c.x;
        EXPECT_EQ(canvas.pixel(c.column + 7, c.row + 4).a, 0) << c.x;
    }
    // In a window scaled as a whole, a moved sprite lands on whole device pixels too.
    auto drawnAt = [&](float x) {
        auto canvas = std::make_unique<Canvas>(40, 40);
        canvas->setDesignSize({20, 20});
        canvas->clear({0, 0, 0, 0});
        canvas->drawImage(sprite, AffineTransform::translation(x, 3), {{0, 0, 7, 5}, false, {0, 0, 7, 5}});
        return canvas;
    };
    EXPECT_EQ(largestDifference(*drawnAt(3.3f), *drawnAt(3.5f)), 0);
    EXPECT_GT(largestDifference(*drawnAt(3.0f), *drawnAt(3.5f)), 0);
}

// Whatever lies even partly inside the surface or the clip is drawn: skipping what lies wholly
// outside must never eat an edge.
TEST(CanvasTest, PicturesReachingIntoTheVisibleAreaAreDrawn) {
    Image sprite = Image::create(10, 10);
    sprite.fill(kRed);
    struct Case {
        AffineTransform transform;
        Point probe; // a design point the picture must cover
    };
    const float turn = 0.70710678f;
    const Case cases[] = {
        {AffineTransform::translation(-9, 5), {0, 6}},
        {AffineTransform::translation(39, 5), {39, 6}},
        {AffineTransform::translation(5, -9), {6, 0}},
        {AffineTransform::translation(5, 39), {6, 39}},
        // Turned 45° about its corner, its box's corner pokes in at the left.
        {AffineTransform{turn, turn, -turn, turn, -3, 20}, {0, 26}},
        // Scaled up from far outside.
        {AffineTransform{10, 0, 0, 10, -95, 0}, {1, 3}},
    };
    for (const Case& c : cases) {
        Canvas canvas(40, 40);
        canvas.clear(kBlack);
        canvas.drawImage(sprite, c.transform, {{0, 0, 10, 10}, false, {0, 0, 10, 10}});
        EXPECT_TRUE(near(canvas.pixelAt(c.probe), kRed, 90)) << c.probe.x << "," << c.probe.y;
    }
    // Inside a clip: the part within it shows, a picture beside it does not.
    Canvas canvas(40, 40);
    canvas.clear(kBlack);
    canvas.pushClip(AffineTransform::identity(), {10, 10, 10, 10});
    canvas.drawImage(sprite, AffineTransform::translation(15, 15), {{0, 0, 10, 10}, false, {0, 0, 10, 10}});
    canvas.drawImage(sprite, AffineTransform::translation(25, 0), {{0, 0, 10, 10}, false, {0, 0, 10, 10}});
    canvas.fillRect(AffineTransform::identity(), {0, 0, 5, 5}, kGreen);
    canvas.popClip();
    EXPECT_TRUE(near(canvas.pixelAt({16, 16}), kRed));
    EXPECT_TRUE(near(canvas.pixelAt({22, 16}), kBlack));
    EXPECT_TRUE(near(canvas.pixelAt({26, 1}), kBlack));
    EXPECT_TRUE(near(canvas.pixelAt({2, 2}), kBlack));
}

// A turned and scaled picture drawn the same way frame after frame is kept turned and blitted:
// it must look like the one drawn directly, follow the picture when its pixels change, and move
// with its position.
TEST(CanvasTest, TurnedPicturesDrawnAgainLookTheSame) {
    Image sprite = speckled(12, 9);
    const float c = 0.8f * std::cos(0.5f), s = 0.8f * std::sin(0.5f);
    AffineTransform turned{c, s, -s, c, 20, 14};
    ImageQuad quad{{0, 0, 12, 9}, false, {0, 0, 12, 9}};
    quad.opacity = 0.8f;
    quad.tint = {255, 200, 120};
    Canvas first(48, 40);
    first.clear(kBlue);
    first.drawImage(sprite, turned, quad);
    for (int frame = 0; frame < 3; ++frame) {
        Canvas again(48, 40);
        again.clear(kBlue);
        again.drawImage(sprite, turned, quad);
        EXPECT_LE(largestDifference(first, again), 2) << "frame " << frame;
    }
    // Whole-pixel moves shift the same picture.
    Canvas moved(48, 40);
    moved.clear(kBlue);
    AffineTransform shifted = turned;
    shifted.tx += 5;
    shifted.ty -= 3;
    moved.drawImage(sprite, shifted, quad);
    for (int y = 4; y < 36; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_TRUE(near(moved.pixel(x + 5, y + 3), first.pixel(x, y), 2)) << x << "," << y;
        }
    }
    // New pixels: the kept copy goes.
    sprite.fill(kGreen);
    Canvas repainted(48, 40);
    repainted.clear(kBlue);
    repainted.drawImage(sprite, turned, quad);
    EXPECT_TRUE(
        near(repainted.pixelAt({20 + 6 * c - 4.5f * s, 14 + 6 * s + 4.5f * c}), {0, 200, 0, 255}, 60));
}

// On a screen larger than the design, pictures are kept scaled to the screen and blitted: the
// frame must be the one the backend draws when it scales each picture itself, for every kind of
// region, every frame, and after a move.
TEST(CanvasTest, PicturesKeptAtTheScreensScaleDrawAsScaledDirectly) {
    Image translucent = speckled(12, 8);
    Image opaque = Image::create(12, 8, true);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            opaque.setPixel(x, y, translucent.pixel(x, y).r > 128 ? kRed : kGreen);
        }
    }
    Image sheet = rotatedSheet();
    struct Case {
        const char* name;
        const Image* image;
        ImageQuad quad;
    };
    ImageQuad whole{{0, 0, 12, 8}, false, {0, 0, 12, 8}};
    ImageQuad faded = whole, tinted = whole, flipped = whole, hard = whole;
    faded.opacity = 0.5f;
    tinted.tint = {255, 128, 40};
    flipped.flipX = flipped.flipY = true;
    hard.hardEdges = true;
    const Case cases[] = {
        {"translucent", &translucent, whole},
        {"opaque", &opaque, whole},
        {"faded", &translucent, faded},
        {"tinted opaque", &opaque, tinted},
        {"flipped", &translucent, flipped},
        {"hard edges", &opaque, hard},
        {"turned sheet frame", &sheet, {{3, 5, 8, 4}, true, {0, 0, 8, 4}}},
    };
    for (const Case& c : cases) {
        for (float scale : {2.0f, 2.25f}) {
            const int side = static_cast<int>(40 * scale);
            // The backend scales it: one design point per pixel, the node scaled instead (at
            // points that land on whole pixels, where the screen's drawing snaps them).
            Canvas direct(side, side);
            direct.clear(kBlue);
            for (Point at : {Point{4, 8}, Point{16, 20}}) {
                AffineTransform t{scale, 0, 0, scale, at.x * scale, at.y * scale};
                direct.drawImage(*c.image, t, c.quad);
            }
            for (int frame = 0; frame < 2; ++frame) {
                Canvas kept(side, side);
                kept.setDesignSize({40, 40});
                kept.clear(kBlue);
                for (Point at : {Point{4, 8}, Point{16, 20}}) {
                    kept.drawImage(*c.image, AffineTransform::translation(at.x, at.y), c.quad);
                }
                // Blending the scaled copy rounds once more where it is translucent.
                EXPECT_LE(largestDifference(direct, kept), scale == 2 ? 0 : 2)
                    << c.name << " at " << scale << ", frame " << frame;
            }
        }
    }
    // New pixels: the kept copy goes.
    Canvas before(80, 80);
    before.setDesignSize({40, 40});
    before.drawImage(opaque, AffineTransform::translation(5, 6), whole);
    opaque.fill(kWhite);
    Canvas after(80, 80);
    after.setDesignSize({40, 40});
    after.clear(kBlack);
    after.drawImage(opaque, AffineTransform::translation(5, 6), whole);
    EXPECT_TRUE(near(after.pixelAt({10, 10}), kWhite, 0));
}

// Tinted frames of one sheet each get their own tinted region: more frames and tints than a
// screen shows at once, each with its own colour and none of its neighbours'.
TEST(CanvasTest, TintedFramesOfASheetKeepToTheirRegions) {
    Image sheet = Image::create(40, 4);
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 4; ++y) {
            sheet.setPixel(x, y, x / 4 % 2 ? kWhite : kBlue);
        }
    }
    for (int round = 0; round < 2; ++round) {
        for (int frame = 0; frame < 10; ++frame) {
            Canvas canvas(8, 8);
            canvas.clear(kBlack);
            ImageQuad quad{{float(frame * 4), 0, 4, 4}, false, {0, 0, 8, 8}};
            quad.tint = {static_cast<unsigned char>(50 + 20 * frame), 255,
                         static_cast<unsigned char>(255 - 20 * frame)};
            canvas.drawImage(sheet, AffineTransform::identity(), quad);
            Color4B expected = frame % 2 ? Color4B{quad.tint.r, quad.tint.g, quad.tint.b, 255}
                                         : Color4B{0, 0, quad.tint.b, 255};
            for (int x : {1, 4, 6}) {
                EXPECT_TRUE(near(canvas.pixel(x, 7 - x), expected, 3))
                    << "frame " << frame << " round " << round;
            }
            if (frame % 2 == 0) {
                // Scaled up, the soft edges of a blue frame would turn pale if its white
                // neighbours were sampled.
                for (int x : {0, 7}) {
                    Color4B edge = canvas.pixel(x, 4);
                    EXPECT_LE(edge.r + edge.g, 2) << "frame " << frame;
                }
            }
        }
    }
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
