/*
 * Exercises the incremental asset build in temporary folders and counts which rows each run
 * writes, skips or rejects. The runs of one test share an output folder, so their order matters:
 * each count depends on the files the earlier runs left there. The story test builds nothing; it
 * only fills panel labels in the table from a plist.
 */
#include "tools/assetgen/AssetBuild.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace assetgen {
namespace {

// One row of each of three kinds. The counts below are rows, not files: the sheet is one row
// although it leaves both a .plist and a .png.
std::vector<Asset> smallTable() {
    Art coin;
    coin.style = Art::Style::Emoji;
    coin.glyph = "🪙";
    Art fairy;
    fairy.style = Art::Style::Fairy;
    fairy.a = 3;
    fairy.glyph = "👆";
    return {picture("Common/common_coin.png", 40, 40, coin),
            sheet("animation/yurukyara/yurukyara03", {"yurukyara03_1_1.png", "yurukyara03_2_1.png"},
                  {fairy, fairy}, 60, 60),
            effect("sound/SE/btn.mp3", Voice::Click, 880, 0.05)};
}

TEST(AssetBuildTest, OnlyChangedRowsAreWrittenAgain) {
    pk::test::TempDir out;
    std::vector<Asset> table = smallTable();
    AssetBuild::Result first = AssetBuild::run(table, out.path(), "v1", 2);
    EXPECT_TRUE(first.errors.empty());
    EXPECT_EQ(first.written, 3);
    EXPECT_TRUE(std::filesystem::exists(out.file("animation/yurukyara/yurukyara03.plist")));
    EXPECT_TRUE(std::filesystem::exists(out.file("animation/yurukyara/yurukyara03.png")));

    AssetBuild::Result again = AssetBuild::run(table, out.path(), "v1", 2);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 3);

    // A changed row, a lost file and a new generator each bring their rows back.
    table[0].width = 48;
    std::filesystem::remove(out.file("sound/SE/btn.mp3"));
    AssetBuild::Result changed = AssetBuild::run(table, out.path(), "v1", 2);
    // Two rows are due, the widened coin and the deleted sound; the sheet is the one left alone.
    EXPECT_EQ(changed.written, 2);
    EXPECT_EQ(changed.unchanged, 1);
    EXPECT_TRUE(std::filesystem::exists(out.file("sound/SE/btn.mp3")));
    EXPECT_EQ(AssetBuild::run(table, out.path(), "v2", 1).written, 3);
}

TEST(AssetBuildTest, AFailedRowIsTriedAgainNextTime) {
    pk::test::TempDir out;
    std::vector<Asset> table = smallTable();
    table.push_back(picture("../outside.png", 10, 10));
    AssetBuild::Result result = AssetBuild::run(table, out.path(), "v1", 2);
    EXPECT_EQ(result.written, 3);
    ASSERT_EQ(result.errors.size(), 1u);
    // The rejected row must not be remembered as done, or this run would count it as unchanged and
    // lose its error.
    EXPECT_EQ(AssetBuild::run(table, out.path(), "v1", 2).errors.size(), 1u);
}

TEST(AssetBuildTest, StoryPanelsCarryTheirTextFromTheStoryList) {
    pk::test::TempDir dir;
    dir.write("story.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>2</key><dict><key>title</key><string>t</string>
<key>coment</key><array><string>一</string><string>二</string><string>三</string><string>四</string></array></dict>
</dict></plist>)");
    Art panel;
    panel.style = Art::Style::Story;
    panel.a = 2;
    // The panel number counts from 1, so story 2, panel 3 takes the third string of the array, 三.
    panel.b = 3;
    std::vector<Asset> table = {picture("Story/2_1/story_002_3_01.jpg", 10, 10, panel)};
    panel.a = 9;
    table.push_back(picture("Story/9_1/story_009_3_01.jpg", 10, 10, panel));
    AssetBuild::applyStoryTexts(table, dir.file("story.plist"));
    EXPECT_EQ(table[0].art.label, "三");
    EXPECT_EQ(table[1].art.label, ""); // no such story: left as it was
    AssetBuild::applyStoryTexts(table, dir.file("missing.plist"));
    EXPECT_EQ(table[0].art.label, "三");
}

} // namespace
} // namespace assetgen
