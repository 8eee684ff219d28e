/*
 * Checks labels drawn from a picture of equally sized character cells. Each test gets the same
 * generated map, in which a cell's grey level gives away its index, so a drawn pixel shows which
 * cell was used. The tests go from the cell lookup to drawing on a canvas, and then to reading the
 * cell size and first character from a property list.
 */
#include "engine/scene/LabelAtlas.h"

#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::kBlack;

// A 4 x 3 map of 10 x 12 cells starting at '0'; cell i is grey level 20 * (i + 1).
Image digitMap() {
    Image image = Image::create(40, 36);
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Cells count from left to right, then down. Pixel (15, 30) lies in column 1 of row 2,
            // so its cell is 2 * 4 + 1 = 9 with grey level 200. The last cell, 11, gives 240,
            // which still fits a byte.
            int cell = y / 12 * 4 + x / 10;
            auto v = static_cast<unsigned char>(20 * (cell + 1));
            image.setPixel(x, y, {v, v, v, 255});
        }
    }
    return image;
}

class LabelAtlasTest : public test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        writePicture("num.png", digitMap());
    }
};

TEST_F(LabelAtlasTest, PicksTheCellOfEachCharacter) {
    LabelAtlas* label = LabelAtlas::create("0", "num.png", 10, 12, '0');
    struct Case {
        char c;
        bool found;
        Rect rect;
    };
    // The index is the character code minus that of '0'. '9' gives 9, which is column 1 of row 2,
    // so its cell starts at (10, 24). ';' is index 11, the last cell; '<' would be 12 and '/'
    // would be -1, so both lie just outside the map.
    const Case cases[] = {
        {'0', true, {0, 0, 10, 12}},
        {'3', true, {30, 0, 10, 12}},
        {'4', true, {0, 12, 10, 12}},
        {'9', true, {10, 24, 10, 12}},
        {';', true, {30, 24, 10, 12}},
        {'<', false, {}},
        {'/', false, {}},
        {' ', false, {}},
    };
    for (const Case& c : cases) {
        Rect rect;
        EXPECT_EQ(label->glyphRect(static_cast<unsigned char>(c.c), rect), c.found) << c.c;
        if (c.found) {
            EXPECT_EQ(rect, c.rect) << c.c;
        }
    }
}

TEST_F(LabelAtlasTest, DrawsCellsSideBySideAndSkipsUnknownOnes) {
    // The unknown space draws nothing but keeps its place, so four characters still measure 40.
    LabelAtlas* label = LabelAtlas::create("90 5", "num.png", 10, 12, '0');
    EXPECT_EQ(label->getContentSize(), (Size{40, 12}));
    Canvas canvas(60, 20);
    canvas.clear(kBlack);
    label->setPosition(5, 4);
    label->visit(canvas, RenderState::root());
    auto grey = [](int cell) {
        auto v = static_cast<unsigned char>(20 * (cell + 1));
        return Color4B{v, v, v, 255};
    };
    // The label's lower left corner is at (5, 4), so its cells cover x from 5 to 45 and y from 4
    // to 16. The samples at x = 10, 20, 30 and 40 are the cell centres.
    EXPECT_TRUE(colorNear(canvas.pixelAt({10, 10}), grey(9)));
    EXPECT_TRUE(colorNear(canvas.pixelAt({20, 10}), grey(0)));
    EXPECT_TRUE(colorNear(canvas.pixelAt({30, 10}), kBlack)); // the space
    EXPECT_TRUE(colorNear(canvas.pixelAt({40, 10}), grey(5)));

    label->setString("1");
    EXPECT_EQ(label->getString(), "1");
    EXPECT_EQ(label->getContentSize(), (Size{10, 12}));
}

TEST_F(LabelAtlasTest, ReadsTheMapDescriptionFromAPropertyList) {
    write("fonts/num.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                             "<key>version</key><integer>1</integer>"
                             "<key>textureFilename</key><string>num.png</string>"
                             "<key>itemWidth</key><integer>10</integer>"
                             "<key>itemHeight</key><integer>12</integer>"
                             "<key>firstChar</key><integer>48</integer></dict></plist>");
    writePicture("fonts/num.png", digitMap());
    LabelAtlas* label = LabelAtlas::create("12", "fonts/num.plist");
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{20, 12}));
    Rect rect;
    // firstChar is 48, the code of '0', so '5' is index 5: column 1 of row 1, starting at (10,
    // 12).
    ASSERT_TRUE(label->glyphRect('5', rect));
    EXPECT_EQ(rect, Rect(10, 12, 10, 12));
}

} // namespace
} // namespace pk
