/*
 * Exercises Image by decoding bytes, encoding to PNG and JPEG, going through files, and reading
 * and writing pixels. Pixels are held premultiplied as 0xAARRGGBB words, while pixel() and
 * setPixel() use straight colours, so colours are compared within a tolerance that allows for
 * rounding between the two forms. Bad input is made by cutting good files short or rewriting the
 * size in their headers, and it has to end in a null Image with a message. The last test pins down
 * sharing: a plain copy shares pixels and opacity, copy() separates them.
 */
#include "engine/render/Image.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace pk {
namespace {

// Alpha has to match exactly, since premultiplying never changes it; the tolerance covers the
// colour channels alone. The subtraction is done in int, so a smaller actual value gives a
// negative difference and does not wrap.
void expectNear(Color4B actual, Color4B expected, int tolerance, const char* what) {
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << what << " r=" << int(actual.r);
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << what << " g=" << int(actual.g);
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << what << " b=" << int(actual.b);
    EXPECT_EQ(actual.a, expected.a) << what;
}

// A 2 x 1 RGBA PNG written by another encoder: (255, 0, 0, 128) and opaque blue.
const unsigned char kStraightAlphaPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xd0, 0xc0, 0xc0, 0xf0, 0xff, 0x3f, 0x00, 0x0d, 0x7e, 0x03, 0x7e, 0xea, 0x1e,
    0x17, 0x21, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(ImageTest, PngStraightAlphaIsPremultipliedOnceOnLoad) {
    std::string error;
    Image image = Image::decode(kStraightAlphaPng, sizeof kStraightAlphaPng, &error);
    ASSERT_FALSE(image.isNull()) << error;
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    // One translucent pixel is enough to make the whole image count as not opaque.
    EXPECT_FALSE(image.isOpaque());
    // Premultiplied in memory: red at half alpha is stored as 128 red, not 255 and not 64.
    EXPECT_EQ(image.pixels()[0], 0x80800000u);
    EXPECT_EQ(image.pixels()[1], 0xff0000ffu);
    // Reading divides the alpha back out: 128 * 255 / 128 = 255, so this pixel survives without
    // loss and needs no tolerance.
    expectNear(image.pixel(0, 0), {255, 0, 0, 128}, 0, "translucent red");
    expectNear(image.pixel(1, 0), {0, 0, 255, 255}, 0, "blue");
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndOpacity) {
    test::TempDir dir;
    Image translucent = Image::create(3, 2);
    translucent.setPixel(0, 0, {255, 0, 0, 255});
    translucent.setPixel(1, 0, {0, 255, 0, 128});
    translucent.setPixel(2, 1, {10, 20, 200, 200});
    ASSERT_TRUE(translucent.savePng(dir.file("t.png")));
    Image back = Image::load(dir.file("t.png"));
    ASSERT_FALSE(back.isNull());
    EXPECT_FALSE(back.isOpaque());
    for (int y = 0; y < 2; ++y) {
        // The comparison is with what the source reads back, not with the literals above, and
        // takes in the pixels that were never set.
        for (int x = 0; x < 3; ++x) {
            // Premultiplied storage loses at most a step or two at partial alpha.
            expectNear(back.pixel(x, y), translucent.pixel(x, y), 2, "round trip");
        }
    }

    Image opaque = Image::create(4, 4, true);
    opaque.fill({30, 60, 90, 255});
    std::string bytes = opaque.encodePng();
    // The error argument may be left out.
    Image opaqueBack = Image::decode(bytes.data(), bytes.size());
    ASSERT_FALSE(opaqueBack.isNull());
    EXPECT_TRUE(opaqueBack.isOpaque());
    expectNear(opaqueBack.pixel(3, 3), {30, 60, 90, 255}, 0, "opaque");
}

TEST(ImageTest, JpegLoadsOpaqueWithCloseColours) {
    Image source = Image::create(16, 16, true);
    source.fill({200, 40, 40, 255});
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            source.setPixel(x, y, {40, 40, 200, 255});
        }
    }
    std::string bytes = source.encodeJpeg(95);
    ASSERT_FALSE(bytes.empty());
    std::string error;
    Image image = Image::decode(bytes.data(), bytes.size(), &error);
    ASSERT_FALSE(image.isNull()) << error;
    EXPECT_TRUE(image.isOpaque());
    EXPECT_EQ(image.width(), 16);
    // Both samples lie well inside their half, away from the colour edge between columns 7 and 8,
    // where lossy coding strays furthest.
    expectNear(image.pixel(2, 8), {200, 40, 40, 255}, 8, "left half");
    expectNear(image.pixel(13, 8), {40, 40, 200, 255}, 8, "right half");
}

// Overwrites `size` bytes in place, highest byte first: 30000 is 0x7530, so with size 2 it writes
// 0x75, then 0x30. The string must already reach at + size, and size may be at most 4 to match the
// 32-bit value.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = char(value >> (8 * (size - 1 - i)));
    }
}

// The small PNG above with its header claiming another size (the chunk's checksum made to fit).
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png(reinterpret_cast<const char*>(kStraightAlphaPng), sizeof kStraightAlphaPng);
    // The signature takes 8 bytes and the header chunk's length and type 4 each, which puts the
    // width at 16 and the height at 20.
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    std::uint32_t crc = 0xffffffffu;
    // A PNG checksum covers the chunk's type and data but not its length: here 4 + 13 bytes, 12 to
    // 28, with the checksum itself at 29. Without a fitting one a decoder could reject the file
    // for its checksum, and the size limit would go untested.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(png[i]);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives a mask of all ones when the low bit is set and zero otherwise,
            // so the polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
    }
    putBigEndian(png, 29, ~crc, 4);
    return png;
}

// A small JPEG with its frame header claiming another size.
std::string jpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string jpeg = Image::create(16, 16, true).encodeJpeg();
    // After the two marker bytes come a 2-byte length and 1 byte of precision, then the height at
    // 5 and the width at 7. This relies on the encoder writing a baseline frame header.
    std::size_t frame = jpeg.find("\xff\xc0");
    putBigEndian(jpeg, frame + 5, height, 2);
    putBigEndian(jpeg, frame + 7, width, 2);
    return jpeg;
}

TEST(ImageTest, BadInputGivesNullImageAndReason) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // 40 bytes hold the signature and the complete header chunk (33 bytes), then break off inside
    // the type name of the data chunk.
    std::string truncatedPng(reinterpret_cast<const char*>(kStraightAlphaPng), 40);
    // Whole headers, then the scan stops three quarters of the way.
    Image stripes = Image::create(64, 64, true);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            stripes.setPixel(x, y,
                             {std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t((x ^ y) * 4), 255});
        }
    }
    const std::string wholeJpeg = stripes.encodeJpeg();
    // Shows that the uncut file decodes, so a failure of the shortened one comes from the cut.
    ASSERT_FALSE(Image::decode(wholeJpeg.data(), wholeJpeg.size()).isNull());
    const std::string truncatedJpeg = wholeJpeg.substr(0, wholeJpeg.size() * 3 / 4);
    // At 4 bytes a pixel, 40000 x 40000 needs 6.4 GB, more than 32 bits can count, while 16000 x
    // 16000 needs 1.02 GB and still fits; the limit has to catch both.
    const Case cases[] = {
        {"empty", ""},
        {"text", "hello, not a picture"},
        {"truncated png", truncatedPng},
        {"truncated jpeg", truncatedJpeg},
        {"jpeg header only", std::string("\xff\xd8\xff\xe0", 4)},
        // Headers claiming pictures of gigabytes are refused before anything is allocated.
        {"png claiming 40000 x 40000", pngClaiming(40000, 40000)},
        {"png claiming 16000 x 16000", pngClaiming(16000, 16000)},
        {"jpeg claiming 30000 x 30000", jpegClaiming(30000, 30000)},
    };
    for (const Case& c : cases) {
        std::string error;
        Image image = Image::decode(c.bytes.data(), c.bytes.size(), &error);
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // The case's name decides this check: a new oversized case needs "claiming" in its name to
        // have its message tested.
        if (std::string(c.name).find("claiming") != std::string::npos) {
            EXPECT_NE(error.find("too large"), std::string::npos) << c.name << ": " << error;
        }
    }
    std::string error;
    test::TempDir dir;
    EXPECT_TRUE(Image::load(dir.file("missing/picture.png"), &error).isNull());
    EXPECT_NE(error.find(dir.file("missing/picture.png")), std::string::npos);
    EXPECT_TRUE(Image::load(dir.path(), &error).isNull()); // a folder, not a file: no throw
    EXPECT_FALSE(Image::create(2, 2).savePng(dir.file("missing/out.png")));
}

TEST(ImageTest, TranslucentPixelTurnsOpaqueImageTranslucent) {
    Image image = Image::create(2, 2, true);
    image.fill({255, 255, 255, 255});
    // A plain copy refers to the same pixels and opacity, so the write through `image` below shows
    // up in `shared`.
    Image shared = image;
    image.setPixel(0, 0, {0, 0, 0, 0});
    EXPECT_FALSE(shared.isOpaque());
    expectNear(shared.pixel(0, 0), {0, 0, 0, 0}, 0, "cleared");
    expectNear(shared.pixel(1, 1), {255, 255, 255, 255}, 0, "kept");
    Image independent = image.copy();
    independent.setPixel(1, 1, {1, 2, 3, 255});
    expectNear(image.pixel(1, 1), {255, 255, 255, 255}, 0, "copy is independent");
}

} // namespace
} // namespace pk
