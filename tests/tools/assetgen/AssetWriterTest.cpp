#include "tools/assetgen/AssetWriter.h"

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
#include <set>

namespace assetgen {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(s[at + std::size_t(i)]);
    }
    return v;
}

TEST(AssetWriterTest, PicturesHaveTheirSizeFormatAndNameColour) {
    pk::test::TempDir out;
    AssetWriter writer(out.path());
    std::string error;
    ASSERT_TRUE(writer.write(picture("Main/back/main_back_1_1.jpg", 64, 96), error)) << error;
    ASSERT_TRUE(writer.write(picture("Common/common_back.png", 50, 40), error)) << error;
    ASSERT_TRUE(writer.write(picture("Common/common_back_selected.png", 50, 40), error)) << error;

    pk::Image jpeg = pk::Image::load(out.file("Main/back/main_back_1_1.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(readFile(out.file("Main/back/main_back_1_1.jpg")).substr(0, 2), "\xff\xd8");
    EXPECT_TRUE(jpeg.isOpaque());
    EXPECT_EQ(jpeg.width(), 64);
    EXPECT_EQ(jpeg.height(), 96);

    pk::Image png = pk::Image::load(out.file("Common/common_back.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.width(), 50);
    EXPECT_FALSE(png.isOpaque()); // rounded corners
    EXPECT_EQ(png.pixel(0, 0).a, 0);
    pk::Color4B fill = AssetWriter::colorFor("common_back.png");
    pk::Color4B inside = png.pixel(8, 8);
    EXPECT_NEAR(inside.r, fill.r, 3);
    EXPECT_NEAR(inside.g, fill.g, 3);
    EXPECT_NEAR(inside.b, fill.b, 3);

    // A pressed button is its normal twin, darker.
    pk::Color4B pressed = pk::Image::load(out.file("Common/common_back_selected.png")).pixel(8, 8);
    EXPECT_LT(pressed.r + pressed.g + pressed.b, inside.r + inside.g + inside.b);
    EXPECT_FALSE(AssetWriter::colorFor("a.png") == AssetWriter::colorFor("b.png"));
}

TEST(AssetWriterTest, SheetsLoadThroughTheFrameCache) {
    pk::test::TempDir out;
    AssetWriter writer(out.path());
    std::string error;
    ASSERT_TRUE(writer.write(sheet("animation/grumbo/walk/gr_walk_hg3", 3, 20, 30), error)) << error;
    ASSERT_TRUE(
        writer.write(sheet("animation/extra/turned", {"first.png", "second.png"}, 20, 30, true), error));

    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(out.path());
    files->setSearchPaths({"animation/grumbo/walk", "animation/extra"});
    pk::AutoreleasePool pool;
    pk::SpriteFrameCache* cache = pk::SpriteFrameCache::sharedSpriteFrameCache();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("gr_walk_hg3.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("turned.plist"));
    for (const char* name : {"gr_walk_hg3_01_1.png", "gr_walk_hg3_02_1.png", "gr_walk_hg3_03_1.png"}) {
        pk::SpriteFrame* frame = cache->spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->getRect().size, (pk::Size{20, 30}));
        EXPECT_FALSE(frame->isRotated());
        // The frame's own colour fills its middle.
        pk::Color4B want = AssetWriter::colorFor(name);
        pk::Color4B got = frame->getTexture()->getImage().pixel(int(frame->getRect().minX()) + 4,
                                                                int(frame->getRect().minY()) + 6);
        EXPECT_NEAR(got.r, want.r, 3) << name;
        EXPECT_NEAR(got.b, want.b, 3) << name;
    }
    EXPECT_FALSE(cache->hasSpriteFrame("gr_walk_hg3_04_1.png"));
    pk::SpriteFrame* turned = cache->spriteFrameByName("second.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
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
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(le(wav, 22, 2), 1u);     // mono
    EXPECT_EQ(le(wav, 24, 4), 22050u); // rate
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(le(wav, 40, 4), 2205u * 2);
    // Silent at the edges (faded), loud in the middle.
    EXPECT_EQ(le(wav, 44, 2), 0u);
    int peak = 0;
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
        peak = std::max(peak, std::abs(int(static_cast<std::int16_t>(le(wav, i, 2)))));
    }
    EXPECT_GT(peak, 8000);

    EXPECT_NE(AssetWriter::wavFor(effect("a", 440, 0.1)), AssetWriter::wavFor(effect("a", 880, 0.1)));
}

TEST(AssetWriterTest, AuthoredFilesAreCopiedWithTheirFolders) {
    pk::test::TempDir source, out;
    source.write("Data/level.plist", "<plist/>");
    source.write("Data/deep/grumboData.json", "{}");
    AssetWriter writer(out.path());
    std::string error;
    EXPECT_EQ(writer.copyAuthored(source.path(), error), 2);
    EXPECT_EQ(readFile(out.file("Data/level.plist")), "<plist/>");
    EXPECT_EQ(readFile(out.file("Data/deep/grumboData.json")), "{}");
    EXPECT_EQ(writer.copyAuthored(out.file("missing"), error), 0);
}

TEST(AssetWriterTest, BadRowsAreRefused) {
    pk::test::TempDir out;
    AssetWriter writer(out.path());
    std::string error;
    for (const Asset& bad : {picture("../escape.png", 10, 10), picture("/abs.png", 10, 10),
                             picture("z.png", 0, 10), sheet("s", std::vector<std::string>{}, 10, 10)}) {
        EXPECT_FALSE(writer.write(bad, error)) << bad.path;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(out.path() + "../escape.png"));
}

TEST(AssetTableTest, PathsAreUniqueAndTheSoundsAreThere) {
    std::set<std::string> paths;
    for (const Asset& asset : assetTable()) {
        std::string key = asset.kind == Asset::Kind::Sheet ? asset.path + ".plist" : asset.path;
        EXPECT_TRUE(paths.insert(key).second) << "twice: " << key;
    }
    for (const char* sound : {"sound/BGM/main_bgm.mp3", "sound/BGM/jump_bgm.mp3", "sound/SE/ofuro.mp3",
                              "sound/SE/souji.mp3", "sound/SE/kira.mp3", "sound/SE/btn.mp3",
                              "sound/SE/gohan.mp3", "sound/SE/levelup.mp3", "sound/SE/hiyoshi.mp3"}) {
        EXPECT_TRUE(paths.count(sound)) << sound;
    }
}

} // namespace
} // namespace assetgen
