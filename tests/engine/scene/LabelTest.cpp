/*
 * Checks text labels as scene nodes: when they measure their text, how a fixed box and alignment
 * place it, and how colour and opacity reach the pixels. Labels are drawn with visit onto a small
 * canvas whose pixels are then searched, since exact glyph shapes depend on the font. The layout
 * counter of TextLayout shows that drawing reuses an existing layout.
 */
#include "engine/scene/Label.h"

#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::colorNear;
using test::kBlack;

class LabelTest : public test::SceneResources {};

TEST_F(LabelTest, MeasuresOncePerChangeAndNotPerFrame) {
    Label* label = Label::create("金币：100", "HiraKakuProN-W6", 28);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 28 * 3);
    EXPECT_GE(size.height, 28);
    EXPECT_EQ(Label::create("金币：100", "HiraKakuProN-W6", 28)->getContentSize(), size);

    Canvas canvas(200, 100);
    long built = TextLayout::layoutsBuilt();
    for (int frame = 0; frame < 5; ++frame) {
        label->visit(canvas, RenderState::root());
    }
    label->setString("金币：100"); // same text
    label->setColor({255, 0, 0});
    EXPECT_EQ(TextLayout::layoutsBuilt(), built);

    label->setString("金币：100000");
    // The counter is checked before the new size is read, so setString itself must have built the
    // layout; the visit below must not add another.
    EXPECT_EQ(TextLayout::layoutsBuilt(), built + 1);
    EXPECT_GT(label->getContentSize().width, size.width);
    label->visit(canvas, RenderState::root());
    EXPECT_EQ(TextLayout::layoutsBuilt(), built + 1);

    label->setString("第一行\n第二行");
    EXPECT_GT(label->getContentSize().height, size.height * 1.5f);
}

TEST_F(LabelTest, DimensionsFixTheBoxAndAlignmentMovesTheText) {
    Label* label =
        Label::create("OK", "SANS_SERIF", 30, {200, 60}, TextAlignment::Right, VerticalTextAlignment::Bottom);
    EXPECT_EQ(label->getContentSize(), (Size{200, 60}));
    // With anchor and position at zero the box covers the canvas exactly, so x = 100 is the middle
    // of both.
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    Canvas canvas(200, 60);
    canvas.clear(kBlack);
    label->visit(canvas, RenderState::root());
    // Ink only in the right part of the box.
    int left = 0, right = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The threshold leaves out faint edge pixels, counting clearly lit ones as ink.
            if (canvas.pixel(x, y).r > 100) {
                (x < 100 ? left : right)++;
            }
        }
    }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 20);
}

TEST_F(LabelTest, ColourAndOpacityApplyToTheText) {
    // A full block glyph gives a solid area, so some pixels have the pure text colour without edge
    // blending.
    Label* label = Label::create("█", "SANS_SERIF", 40);
    label->setColor({0, 255, 0});
    label->setOpacity(255);
    label->setPosition(50, 50);
    Canvas canvas(100, 100);
    canvas.clear(kBlack);
    label->visit(canvas, RenderState::root());
    bool green = false, other = false;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            Color4B c = canvas.pixel(x, y);
            green = green || colorNear(c, {0, 255, 0, 255}, 2);
            // The canvas starts black, so red or blue could only come from text drawn in the wrong
            // colour.
            other = other || c.r > 10 || c.b > 10;
        }
    }
    EXPECT_TRUE(green);
    EXPECT_FALSE(other);

    // Clearing first removes the green from the earlier visit, which would otherwise still be
    // there at opacity 0.
    canvas.clear(kBlack);
    label->setOpacity(0);
    label->visit(canvas, RenderState::root());
    EXPECT_TRUE(colorNear(canvas.pixelAt({50, 50}), kBlack));
}

} // namespace
} // namespace pk
