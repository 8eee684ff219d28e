/*
 * Writes rows through AssetWriter into temporary folders and reads the results back, by raw bytes,
 * by decoding the picture or through the engine's own frame cache, so that the generator and the
 * game are held to one format. A refused row comes back as false with a text in the error string.
 * The sheet test changes the shared file utilities and caches, and empties or restores them at its
 * end so that later tests don't see its folder.
 */
#include "tools/assetgen/AssetWriter.h"

#include "tools/assetgen/ArtPainter.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number by going from the last byte down: the rate 22050 is stored as 22 56
// 00 00 in hex and builds up to 0x5622. The cast to unsigned char keeps bytes above 0x7f from
// being sign-extended.
std::uint32_t le(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(s[at + std::size_t(i)]);
    }
    return v;
}

// Mean brightness of the visible pixels, and how many there are.
std::pair<double, int> brightness(const pk::Image& image) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pk::Color4B c = image.pixel(x, y);
            // Faint edge pixels are left out, since their colour says little about the face. The
            // three channels are summed, not averaged, so a mean runs from 0 to 765.
            if (c.a > 200) {
                sum += c.r + c.g + c.b;
                ++count;
            }
        }
    }
    return {count ? sum / count : 0, count};
}

Art roundButton(bool pressed) {
    Art art;
    art.style = Art::Style::RoundButton;
    art.glyph = "🍙";
    art.label = "吃饭";
    art.colour = 0xf29b38;
    art.pressed = pressed;
    return art;
}

TEST(AssetWriterTest, PicturesHaveTheirSizeAndFormat) {
    pk::test::TempDir out;
    AssetWriter writer(out.path());
    std::string error;
    Art room;
    room.style = Art::Style::Backdrop;
    room.a = Art::Room;
    ASSERT_TRUE(writer.write(picture("Main/back/main_back_1_1.jpg", 64, 96, room), error)) << error;
    ASSERT_TRUE(writer.write(picture("Main/button/main_food.png", 70, 70, roundButton(false)), error))
        << error;

    // A JPEG file opens with FF D8, so this shows that the .jpg row was really encoded as one.
    EXPECT_EQ(readFile(out.file("Main/back/main_back_1_1.jpg")).substr(0, 2), "\xff\xd8");
    pk::Image jpeg = pk::Image::load(out.file("Main/back/main_back_1_1.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_TRUE(jpeg.isOpaque());
    EXPECT_EQ(jpeg.width(), 64);
    EXPECT_EQ(jpeg.height(), 96);

    pk::Image png = pk::Image::load(out.file("Main/button/main_food.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 70);
    EXPECT_EQ(png.pixel(0, 0).a, 0); // round: the corners stay clear
    EXPECT_EQ(png.pixel(35, 35).a, 255);
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(out.file("Main/button/main_food.png.part")));
}

TEST(AssetWriterTest, PressedButtonsAreDarkerThanTheirTwin) {
    auto [normal, normalCount] = brightness(ArtPainter::draw(roundButton(false), 120, 120, false));
    auto [pressed, pressedCount] = brightness(ArtPainter::draw(roundButton(true), 120, 120, false));
    // An empty drawing has brightness 0 and would pass as darker, so both must first show over
    // 1000 of their 14400 pixels.
    EXPECT_GT(normalCount, 1000);
    EXPECT_GT(pressedCount, 1000);
    // More than 15 percent darker: a normal mean of 600 needs a pressed one below 510.
    EXPECT_LT(pressed, normal * 0.85);
}

TEST(AssetWriterTest, SheetsLoadThroughTheFrameCache) {
    pk::test::TempDir out;
    AssetWriter writer(out.path());
    std::string error;
    std::vector<Art> poses;
    for (int f = 1; f <= 3; ++f) {
        Art art;
        art.style = Art::Style::Grumbo;
        art.a = Art::Walk;
        art.b = f;
        art.c = 3;
        poses.push_back(art);
    }
    ASSERT_TRUE(writer.write(sheet("animation/grumbo/walk/gr_walk_hg3",
                                   {"gr_walk_hg3_01_1.png", "gr_walk_hg3_02_1.png", "gr_walk_hg3_03_1.png"},
                                   poses, 44, 56),
                             error))
        << error;
    // This sheet has no art and asks for its frames to be stored turned, to cover the rotated case
    // of the loader.
    ASSERT_TRUE(
        writer.write(sheet("animation/extra/turned", {"first.png", "second.png"}, 20, 30, true), error));

    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(out.path());
    // Both folders are named because the cache is asked for the sheets by bare file name.
    files->setSearchPaths({"animation/grumbo/walk", "animation/extra"});
    pk::AutoreleasePool pool;
    pk::SpriteFrameCache* cache = pk::SpriteFrameCache::sharedSpriteFrameCache();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("gr_walk_hg3.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("turned.plist"));
    for (const char* name : {"gr_walk_hg3_01_1.png", "gr_walk_hg3_02_1.png", "gr_walk_hg3_03_1.png"}) {
        pk::SpriteFrame* frame = cache->spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->getRect().size, (pk::Size{44, 56}));
        EXPECT_FALSE(frame->isRotated());
        // Grumbo stands in the middle of his frame.
        pk::Color4B middle =
            frame->getTexture()->getImage().pixel(int(frame->getRect().midX()), int(frame->getRect().midY()));
        EXPECT_GT(middle.a, 0) << name;
    }
    EXPECT_FALSE(cache->hasSpriteFrame("gr_walk_hg3_04_1.png"));
    pk::SpriteFrame* turned = cache->spriteFrameByName("second.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rect keeps the upright 20 by 30 size although the frame is marked as rotated.
    EXPECT_EQ(turned->getRect().size, (pk::Size{20, 30}));

    cache->removeSpriteFrames();
    pk::TextureCache::sharedTextureCache()->removeAllTextures();
    files->setSearchPaths({});
    files->setResourceRoot(oldRoot);
}

TEST(AssetWriterTest, SoundsAreWavDataUnderTheirGivenNames) {
    pk::test::TempDir out;
    AssetWriter writer(out.path());
    std::string error;
    ASSERT_TRUE(writer.write(effect("sound/SE/btn.mp3", 880, 0.1), error)) << error;
    std::string wav = readFile(out.file("sound/SE/btn.mp3"));
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // The RIFF size leaves out its own 8-byte head, the tag and the size field.
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(le(wav, 22, 2), 1u);     // mono
    EXPECT_EQ(le(wav, 24, 4), 22050u); // rate
    EXPECT_EQ(wav.substr(36, 4), "data");
    // 0.1 seconds at 22050 samples a second is 2205 samples, each 2 bytes long.
    EXPECT_EQ(le(wav, 40, 4), 2205u * 2);
}

TEST(AssetWriterTest, AuthoredFilesAreCopiedOnlyWhenChanged) {
    pk::test::TempDir source, out;
    source.write("Data/level.plist", "<plist/>");
    source.write("Data/deep/grumboData.json", "{}");
    AssetWriter writer(out.path());
    std::string error;
    EXPECT_EQ(writer.copyAuthored(source.path(), error), 2);
    EXPECT_EQ(readFile(out.file("Data/level.plist")), "<plist/>");
    EXPECT_EQ(readFile(out.file("Data/deep/grumboData.json")), "{}");
    // Nothing changed, so nothing is copied; after the edit below just that file is.
    EXPECT_EQ(writer.copyAuthored(source.path(), error), 0);
    source.write("Data/level.plist", "<plist>2</plist>");
    EXPECT_EQ(writer.copyAuthored(source.path(), error), 1);
    EXPECT_EQ(readFile(out.file("Data/level.plist")), "<plist>2</plist>");
    // A source folder that does not exist counts as an empty one and gives 0.
    EXPECT_EQ(writer.copyAuthored(out.file("missing"), error), 0);
}

TEST(AssetWriterTest, BadRowsAreRefused) {
    pk::test::TempDir out;
    AssetWriter writer(out.path());
    std::string error;
    // A path that climbs out, an absolute path, a zero width and a sheet without frames. The
    // vector type is spelled out because sheet also has a form that takes a frame count.
    for (const Asset& bad : {picture("../escape.png", 10, 10), picture("/abs.png", 10, 10),
                             picture("z.png", 0, 10), sheet("s", std::vector<std::string>{}, 10, 10)}) {
        EXPECT_FALSE(writer.write(bad, error)) << bad.path;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(out.path() + "../escape.png"));
}

} // namespace
} // namespace assetgen
