#include "tools/assetgen/ContactSheet.h"

#include "engine/render/Image.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace assetgen {
namespace {

// Every picture and every sheet frame gets a cell; sounds do not. A set larger than a page goes
// on to numbered pages, in a folder made for them.
TEST(ContactSheetTest, EveryPictureAndFrameIsOnAPage) {
    std::vector<Asset> table;
    for (int i = 0; i < 180; ++i) {
        table.push_back(picture("Common/p" + std::to_string(i) + ".png", 20, 20));
    }
    table.push_back(sheet("animation/s", 3, 20, 20));
    table.push_back(effect("sound/SE/btn.mp3", 880, 0.1));
    std::vector<ContactSheet::Entry> entries = ContactSheet::entries(table);
    ASSERT_EQ(entries.size(), 183u);
    EXPECT_EQ(entries[181].name, "s_02_1.png");
    EXPECT_EQ(entries[181].frame, 1);

    pk::test::TempDir out;
    std::string error;
    EXPECT_EQ(ContactSheet::write(table, out.file("pages/sheet.png"), 2, error), 2) << error;
    pk::Image first = pk::Image::load(out.file("pages/sheet.png"));
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(first.isOpaque());
    EXPECT_TRUE(std::filesystem::exists(out.file("pages/sheet-2.png")));
    EXPECT_FALSE(std::filesystem::exists(out.file("pages/sheet-3.png")));
}

} // namespace
} // namespace assetgen
