/*
 * Checks text measuring: when a layout is rebuilt, how the size follows the text and font size,
 * and how a fixed box wraps and places the block. Exact glyph sizes depend on the font, so most
 * size checks are ratios or bounds. The static layoutsBuilt counter reveals whether a call caused
 * new layout work.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(TextLayoutTest, SameTextMeasuresTheSameWithoutRelayout) {
    TextLayout a("欢迎来到小屋", "SANS_SERIF", 24);
    TextLayout b("欢迎来到小屋", "SANS_SERIF", 24);
    Size first = a.textSize();
    // The counter is read once a has been measured. b is left unmeasured until after the counter
    // check, because its first measurement may build a layout of its own.
    long built = TextLayout::layoutsBuilt();
    EXPECT_EQ(a.textSize(), first);
    a.setText("欢迎来到小屋"); // unchanged text is not a change
    a.setColor({255, 0, 0});
    EXPECT_EQ(a.contentSize(), first);
    EXPECT_EQ(TextLayout::layoutsBuilt(), built);
    EXPECT_EQ(b.textSize(), first);
    EXPECT_GT(first.width, 24 * 5);
    EXPECT_GE(first.height, 24);
}

TEST(TextLayoutTest, SizeFollowsLinesLengthAndFontSize) {
    TextLayout one("金币不足", "HiraKakuProN-W6", 20);
    TextLayout two("金币不足\n请购买", "HiraKakuProN-W6", 20);
    TextLayout longer("金币不足金币不足", "HiraKakuProN-W6", 20);
    TextLayout bigger("金币不足", "HiraKakuProN-W6", 40);
    EXPECT_GT(two.textSize().height, one.textSize().height * 1.5f);
    // The second line has three characters against four in the first, so the wider first line sets
    // the width.
    EXPECT_EQ(two.textSize().width, one.textSize().width);
    EXPECT_GT(longer.textSize().width, one.textSize().width * 1.8f);
    EXPECT_GT(bigger.textSize().height, one.textSize().height * 1.8f);

    Size before = one.textSize();
    one.setText("金币");
    EXPECT_LT(one.textSize().width, before.width);
    EXPECT_EQ(TextLayout("", "SANS_SERIF", 20).textSize(), Size{});
}

TEST(TextLayoutTest, BoxWrapsAndAlignsTheBlock) {
    TextLayout text("这是一段很长的文字，它应该在方框里换行显示。", "IM_JAPANESE_FONT", 20);
    float oneLine = text.textSize().height;
    text.setDimensions({100, 300});
    EXPECT_EQ(text.contentSize(), (Size{100, 300}));
    EXPECT_LE(text.textSize().width, 100);
    EXPECT_GT(text.textSize().height, oneLine * 3);

    // The offset is measured downwards from the top of the box. With a text height of 200, free
    // would be 100, giving 0 for Top, 50 for Center and 100 for Bottom.
    float free = 300 - text.textSize().height;
    struct Case {
        VerticalTextAlignment alignment;
        float y;
    };
    for (Case c : {Case{VerticalTextAlignment::Top, 0}, Case{VerticalTextAlignment::Center, free / 2},
                   Case{VerticalTextAlignment::Bottom, free}}) {
        text.setVerticalAlignment(c.alignment);
        EXPECT_FLOAT_EQ(text.textOffset().y, c.y);
    }

    // A height of 0 leaves that side open: the width still wraps the text, and the content height
    // follows the wrapped block.
    text.setDimensions({100, 0});
    EXPECT_EQ(text.contentSize().height, text.textSize().height);
}

TEST(TextLayoutTest, EveryFontNameResolvesToTheCjkFace) {
    for (const char* name : {"SANS_SERIF", "HiraKakuProN-W6", "IM_JAPANESE_FONT", "Arial", ""}) {
        EXPECT_EQ(TextLayout::familyFor(name), "Noto Sans CJK SC") << name;
    }
    // The names above share one family, so boldness has to be read from the requested name.
    EXPECT_TRUE(TextLayout::isBoldName("HiraKakuProN-W6"));
    EXPECT_FALSE(TextLayout::isBoldName("SANS_SERIF"));
}

} // namespace
} // namespace pk
