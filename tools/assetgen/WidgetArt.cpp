/*
 * Draws the game's interface pieces, such as buttons, panels, titles, balloons, gauges and icons,
 * scaled to the Painter's width and height. A picture is built from back to front: shadow or base,
 * coloured face, outline, then picture and text, so swapping steps changes what covers what.
 * Shapes gather in the painter's current path until a fill or stroke uses it up; a last argument
 * of true keeps that path for the outline that follows. The number `a` selects a variant or a
 * count, and its meaning differs from one method to the next. Nothing is remembered here between
 * calls; the one method that builds on another is `arrow`, which borrows the disc of
 * `roundButton`.
 */
#include "tools/assetgen/WidgetArt.h"

#include "tools/assetgen/CreatureArt.h"
#include "tools/assetgen/GrumboArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgba kInk = Rgba::hex(0x3b2a20);
const Rgba kWhite = Rgba::hex(0xffffff);

// Pressed and locked buttons: darker, greyer and pushed down a little.
Rgba faceColour(const Art& art) {
    Rgba c = Rgba::hex(art.colour);
    // Only `pressed` decides. The colour is first mixed with its own grey, then darkened, so a
    // pressed face still keeps a trace of its hue.
    return art.pressed ? c.mix(c.grey(), 0.6).darker(0.72) : c;
}

} // namespace

void WidgetArt::button(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    // Moves the face, glyph and text down together; the shadow is left out when this is not zero.
    double push = art.pressed ? 4 : 0;
    Rgba c = faceColour(art);
    // Shadow, then the face.
    if (!art.pressed) {
        p.roundRect(3, 6, w - 6, h - 8, (h - 8) / 2);
        p.fill(Rgba::hex(0x000000, 0.25));
    }
    // Pressed, this is exactly the rectangle the shadow has otherwise (top at 6, height h - 8), so
    // the button seems to sink onto its shadow and still ends inside the picture.
    p.roundRect(3, 2 + push, w - 6, h - 8, (h - 8) / 2);
    p.fillVertical(c.mix(kWhite, art.pressed ? 0.05 : 0.35), c, 2, h - 6, true);
    p.stroke(c.darker(0.6), 3);
    if (!art.pressed) {
        p.roundRect(14, 6, w - 28, (h - 8) * 0.38, (h - 8) * 0.19);
        p.fill(Rgba::hex(0xffffff, 0.3));
    }
    // The middle of the face, which runs from 2 to h - 6. For h = 80 that is 38, or 42 when
    // pushed.
    double cy = (h - 6) / 2 + push + 1;
    double size = std::min(h * 0.42, 40.0);
    // The channels add up to 3 for pure white, so only very pale faces get ink text: 0xffffff
    // gives 3, while 0x66bb6a gives about 1.55 and gets white. The test uses the face after
    // dimming, so the text suits the colour really drawn.
    bool light = (c.r + c.g + c.b) > 2.5;
    Rgba text = light ? kInk : kWhite;
    // Ink text needs no outline, so this one is fully transparent and its width below is 0 as
    // well.
    Rgba outline = light ? Rgba::hex(0xffffff, 0.0) : c.darker(0.45);
    // The layout follows from what is filled in: glyph and label side by side, a glyph alone at
    // the left of a wide button or in the middle of a narrow one, else the label alone. At h = 60
    // a lone glyph moves left once the width passes 150.
    if (!art.glyph.empty() && !art.label.empty()) {
        p.emoji(art.glyph, h * 0.55, cy, h * 0.5, art.pressed ? 0.6 : 1.0);
        // The centre shifts right and the width limit shrinks to leave room for the glyph. At 300
        // x 80 the label may span about 70 to 266, and the glyph ends near 64.
        p.outlinedText(art.label, w / 2 + h * 0.22, cy, size, text, outline, light ? 0 : 3, w - h * 1.3);
    } else if (!art.glyph.empty() && w > h * 2.5) {
        // A wide item whose text the screen writes in the middle: the glyph keeps to the left.
        p.emoji(art.glyph, h * 0.6, cy, h * 0.56, art.pressed ? 0.6 : 1.0);
    } else if (!art.glyph.empty()) {
        p.emoji(art.glyph, w / 2, cy, h * 0.6, art.pressed ? 0.6 : 1.0);
    } else {
        p.outlinedText(art.label, w / 2, cy, size, text, outline, light ? 0 : 3, w - 30);
    }
}

void WidgetArt::roundButton(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    // Half the shorter side less 3, so the disc stays round in an oblong picture and leaves room
    // for its outline and shadow.
    double r = std::min(w, h) / 2 - 3;
    double push = art.pressed ? 3 : 0;
    Rgba c = faceColour(art);
    if (!art.pressed) {
        p.ellipse(w / 2, h / 2 + 3, r, r);
        p.fill(Rgba::hex(0x000000, 0.25));
    }
    p.ellipse(w / 2, h / 2 + push - 1, r, r);
    // The bright spot lies up and to the left of the centre, which makes the flat disc look like a
    // ball.
    p.fillRadial(c.mix(kWhite, art.pressed ? 0.1 : 0.45), c, w / 2 - r * 0.3, h / 2 - r * 0.4, r * 1.6, true);
    p.stroke(c.darker(0.55), std::max(2.0, r / 16));
    p.ellipse(w / 2, h / 2 + push - 1, r - std::max(3.0, r / 10), r - std::max(3.0, r / 10));
    p.stroke(Rgba::hex(0xffffff, art.pressed ? 0.2 : 0.6), std::max(1.5, r / 24));
    // Glyph at the left, a pale empty pill at the right and the label below. It returns early so
    // that the normal centred glyph and label are not drawn over this layout.
    if (art.a == 1) {
        double y = h / 2 + push - 1;
        p.emoji(art.glyph, w * 0.23, y - r * 0.1, r * 0.62, art.pressed ? 0.55 : 1.0);
        p.roundRect(w * 0.44, y - h * 0.17, w * 0.46, h * 0.34, h * 0.17);
        p.fill(Rgba::hex(0xffffff, art.pressed ? 0.55 : 0.85), true);
        p.stroke(c.darker(0.6), 2);
        p.outlinedText(art.label, w / 2, y + r * 0.62, r * 0.28, kWhite, c.darker(0.4), 3, r * 1.2);
        return;
    }
    // A caption inside the disc needs a radius above 30. A 70 x 70 picture has r = 32 and gets
    // one, with the glyph made smaller and raised; at 60 x 60, r = 27 and the label becomes a
    // larger mark at the lower right.
    bool labelled = !art.label.empty() && r > 30;
    double gy = h / 2 + push - (labelled ? r * 0.2 : 0);
    // Drawn without testing for an empty glyph; `arrow` comes through here with one when it wants
    // just the disc.
    p.emoji(art.glyph, w / 2, gy, r * (labelled ? 0.95 : 1.1), art.pressed ? 0.55 : 1.0);
    if (labelled) {
        p.outlinedText(art.label, w / 2, h / 2 + push + r * 0.55, r * 0.36, kWhite, c.darker(0.4), 3,
                       r * 1.6);
    } else if (!art.label.empty()) {
        p.outlinedText(art.label, w * 0.78, h * 0.78 + push, r * 0.7, kWhite, c.darker(0.4), 2);
    }
}

void WidgetArt::badge(Painter& p, const Art& art) {
    double h = p.height();
    // `a` = 1: in the left three quarters, the rest clear.
    double w = art.a == 1 ? p.width() * 0.72 : p.width();
    // The radius is half the shorter inner side, so a square badge becomes a circle and a wide one
    // a pill: 40 x 40 gives radius 18 on a box of 36.
    p.roundRect(2, 2, w - 4, h - 4, std::min(w, h) / 2 - 2);
    p.fillVertical(Rgba::hex(0xff6b6b), Rgba::hex(0xd32f2f), 2, h - 2, true);
    p.stroke(kWhite, 3);
    p.outlinedText(art.label, w / 2, h / 2, h * 0.5, kWhite, Rgba::hex(0x8b0000), 1.5, w - 10);
}

void WidgetArt::panel(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    Rgba c = Rgba::hex(art.colour);
    // Corners grow with the panel up to 28: a shorter side of 120 gives 20, and from 168 on the
    // radius stays the same.
    double r = std::min(28.0, std::min(w, h) / 6);
    p.roundRect(4, 8, w - 8, h - 10, r);
    p.fill(Rgba::hex(0x000000, 0.2));
    p.roundRect(3, 3, w - 6, h - 10, r);
    // The dark body shows only as a rim, because the lighter face drawn next is inset by 12 and
    // covers the rest.
    p.fill(c.darker(0.62), true);
    p.stroke(kInk, 3);
    p.roundRect(12, 12, w - 24, h - 28, r * 0.7);
    p.fillVertical(c.mix(kWhite, 0.5), c, 12, h - 16);
    // Stitched edge.
    p.roundRect(18, 18, w - 36, h - 40, r * 0.6);
    p.stroke(c.darker(0.75).mix(kWhite, 0.2), 2);
    // The heading depends on label and height: a labelled panel below 260 has its name inside at
    // the left, a taller one carries a banner on its top edge, and one without a label shows at
    // most its glyph.
    if (!art.label.empty() && h < 260) {
        // A settings section: its icon and name on the left.
        double size = std::min(h * 0.42, 56.0);
        if (!art.glyph.empty()) {
            p.emoji(art.glyph, 30 + size * 0.6, h / 2 - 3, size);
        }
        // The place for the icon is kept even without a glyph, so names line up between panels of
        // equal height. At h = 100 the size is 42, the icon is centred at about 55 and the name at
        // about 132.
        p.outlinedText(art.label, 40 + size * 1.2 + size, h / 2 - 3, size * 0.8, Rgba::hex(0x5d4037),
                       Rgba::hex(0xffffff), 3, w * 0.3);
    } else if (!art.label.empty()) {
        // A tenth of the height, held between 44 and 70: a panel of 300 gets 44, one of 600 gets
        // 60 and one of 900 gets 70.
        double bh = std::max(44.0, std::min(70.0, h * 0.1));
        p.roundRect(w * 0.2, 0, w * 0.6, bh, bh / 2);
        p.fillVertical(Rgba::hex(0xffb74d), Rgba::hex(0xf57c00), 0, bh, true);
        p.stroke(kInk, 3);
        if (!art.glyph.empty()) {
            p.emoji(art.glyph, w * 0.2 + bh * 0.6, bh / 2, bh * 0.7);
        }
        p.outlinedText(art.label, w / 2 + (art.glyph.empty() ? 0 : bh * 0.3), bh / 2, bh * 0.55, kWhite,
                       Rgba::hex(0x8a4a00), 3, w * 0.45);
    } else if (!art.glyph.empty()) {
        // A tray: its picture in the visible left part, clear of the buttons on the right.
        double size = std::min(h * 0.5, 70.0);
        // A tray more than 2.5 times as wide as high has its picture further in, at 0.36 of the
        // width instead of 0.14.
        p.emoji(art.glyph, w > 2.5 * h ? w * 0.36 : w * 0.14, h / 2, size);
    }
}

void WidgetArt::title(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    Rgba c = Rgba::hex(art.colour);
    if (art.a == 1) {
        // A logo: Grumbo himself jumps beside the name.
        GrumboArt::Figure f;
        f.armLeft = f.armRight = 150;
        f.mouth = 4;
        f.eyes = 1;
        f.step = 0.5;
        GrumboArt::drawFigure(p, f, h * 0.36, h * 0.95, h * 0.9);
        // The name is centred in what remains to the right of the figure. At 400 x 100 that area
        // starts at 72, so the centre is 236 and the width limit 318.
        p.outlinedText(art.label, h * 0.72 + (w - h * 0.72) / 2, h / 2, h * 0.42, c, kInk,
                       std::max(3.0, h / 30), w - h * 0.72 - 10);
        return;
    }
    if (art.a == 3) {
        p.outlinedText(art.label, w / 2, h * 0.4, h * 0.3, c, kInk, std::max(3.0, h / 40), w - 20);
        CreatureArt::pebble(p, 1, w * 0.2, h * 0.76, h * 0.13, 1, 0);
        // This second line is fixed here; only the name above it comes from `art.label`.
        p.outlinedText("大叔和小石头", w * 0.54, h * 0.8, h * 0.13, Rgba::hex(0x8a5a3c), kWhite, 3, w * 0.6);
        return;
    }
    if (art.a == 2) {
        // A ribbon: folded tails behind both ends, the band in the rank's colour.
        double top = h * 0.18, bottom = h * 0.86, fold = h * 0.12;
        // The tails come before the band because their inner ends reach under it: they stop at
        // 0.16 and 0.84 of the width, while the band covers 0.1 to 0.9.
        for (int side : {-1, 1}) {
            double inner = side < 0 ? w * 0.16 : w * 0.84, outer = side < 0 ? 4 : w - 4;
            p.moveTo(inner, top + fold);
            p.lineTo(outer, top + fold);
            // The notch of the swallowtail. Subtracting `side` times the depth moves the point
            // inwards at both ends, and its height is the middle of the tail, halfway between top
            // + fold and bottom + fold.
            p.lineTo(outer - side * w * 0.06, (top + bottom + fold) / 2 + fold / 2);
            p.lineTo(outer, bottom + fold);
            p.lineTo(inner, bottom + fold);
            p.closePath();
            p.fill(c.darker(0.7), true);
            p.stroke(kInk, 3);
        }
        p.roundRect(w * 0.1, top, w * 0.8, bottom - top, 10);
        p.fillVertical(c.mix(kWhite, 0.25), c.darker(0.9), top, bottom, true);
        p.stroke(kInk, 3);
        double cy = (top + bottom) / 2;
        if (!art.glyph.empty()) {
            p.emoji(art.glyph, w * 0.1 + h * 0.36, cy, h * 0.52);
        }
        p.outlinedText(art.label, w / 2 + (art.glyph.empty() ? 0 : h * 0.2), cy, h * 0.5, kWhite,
                       c.darker(0.45), 4, w * 0.5);
        return;
    }
    // Serves both as the glyph's size and as the width reserved for it, so without a glyph the
    // text gets that room too.
    double glyph = art.glyph.empty() ? 0 : std::min(h * 0.8, 100.0);
    // Height above 0.6 of the width counts as square: 100 x 100 is stacked, 200 x 100 is set in
    // one line.
    bool stacked = h > w * 0.6; // square badges put the glyph above the text
    if (stacked) {
        if (!art.glyph.empty()) {
            p.emoji(art.glyph, w / 2, h * 0.38, std::min(w, h) * 0.55);
        }
        p.outlinedText(art.label, w / 2, h * 0.8, h * 0.22, c, kInk, 4, w - 8);
        return;
    }
    double textW = w - glyph - 16;
    // The middle of the room right of the glyph. At 400 x 80 the glyph takes 64, the text may be
    // 320 wide and is centred at 232, which leaves 8 at the right edge.
    double cx = glyph + 8 + textW / 2;
    if (!art.glyph.empty()) {
        p.emoji(art.glyph, glyph / 2 + 4, h / 2, glyph);
    }
    // Here the label itself has the art's colour, so a nearly white one gets an outline of at
    // least 3 instead of 2 to stay readable on a pale ground.
    bool light = (c.r + c.g + c.b) > 2.7;
    p.outlinedText(art.label, cx, h / 2, h * 0.6, c, light ? Rgba::hex(0x4a3a30) : kInk,
                   std::max(light ? 3.0 : 2.0, h / 20), textW);
}

void WidgetArt::balloon(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    if (art.a == 2) {
        // A notice: a 410 x 88 body in the middle of a clear picture, no tail. At the room's
        // comment place it then clears the coin above it and the offer wall's label at its right,
        // and still holds a line of 13 characters at 30 points.
        double bodyH = std::min(h - 6, 88.0), bodyW = std::min(w - 6, 410.0);
        p.roundRect((w - bodyW) / 2, (h - bodyH) / 2, bodyW, bodyH, bodyH / 2.4);
        p.fill(kWhite, true);
        p.stroke(kInk, 3.5);
        return;
    }
    // Grumbo's balloon keeps a clear strip below its short tail, over the top of his head.
    double tail = art.a == 1 ? h * 0.18 : 13;
    // Body and tail share the height. With `a` = 1 and h = 200 the tail is 36 and the body 160, so
    // the tip ends 4 above the bottom edge; otherwise the tip stops 17 above it.
    double bodyH = art.a == 1 ? h - tail - 4 : h - tail - 17;
    double tx = art.a == 1 ? w * 0.2 : w / 2;
    p.roundRect(3, 3, w - 6, bodyH, std::min(40.0, bodyH / 2.2));
    // The tail joins the same path as the body, so one fill colours both. It starts 3 inside the
    // body's lower edge, which leaves no gap between them.
    p.moveTo(tx - 16, bodyH);
    p.lineTo(tx + (art.a == 1 ? -14 : 0), bodyH + tail);
    p.lineTo(tx + 16, bodyH);
    p.closePath();
    p.fill(kWhite, true);
    p.stroke(kInk, 3.5);
    // Hide the seam between the tail and the body.
    p.rect(tx - 13, bodyH - 4, 26, 6);
    p.fill(kWhite);
    if (art.a == 1) {
        // The stomach balloon: the gauge takes the left half, the right half shows his wish.
        double cy = 3 + bodyH / 2;
        p.emoji("🍙", w * 0.76, cy, std::min(bodyH * 0.62, 64.0));
    }
}

void WidgetArt::gauge(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    double r = h / 2;
    // The variants are separate parts of a gauge. 1 and 2 are full-length coloured bars; how full
    // a gauge is does not enter here.
    switch (art.a) {
    case 1:
    case 2: {
        Rgba top = Rgba::hex(art.a == 1 ? 0xffd54f : 0xff8fb1),
             bottom = Rgba::hex(art.a == 1 ? 0xf57c00 : 0xe91e63);
        p.roundRect(0, 0, w, h, r);
        p.fillVertical(top, bottom, 0, h);
        p.roundRect(r / 2, 2, w - r, h * 0.35, h * 0.17);
        p.fill(Rgba::hex(0xffffff, 0.45));
        break;
    }
    case 3:
        // Only an outline, with the inside left clear. The inset of 1.5 is half the line width, so
        // the stroke is not cut off at the picture's edge.
        p.roundRect(1.5, 1.5, w - 3, h - 3, r - 1.5);
        p.stroke(kInk, 3);
        break;
    case 4:
        p.roundRect(0, 0, w, h, r);
        p.fill(Rgba::hex(0xf7f7f2));
        break;
    case 5:
        p.roundRect(1.5, 1.5, w - 3, h - 3, 10);
        p.fill(kWhite, true);
        p.stroke(Rgba::hex(0x9e9e9e), 3);
        break;
    default: { // a ranking row, in the upper half; the crown sits in a round slot at its left end
        double rowH = h / 2;
        p.roundRect(3, 5, w - 6, rowH - 10, 18);
        p.fillVertical(Rgba::hex(0xfffdf5), Rgba::hex(0xffefc4), 5, rowH - 5, true);
        p.stroke(Rgba::hex(0xd9b26a), 3);
        // The hole must come after the row's fill, which would otherwise paint it over. The ring
        // then has radius 26.5 and width 3, so its inner edge falls exactly on the hole's radius
        // of 25.
        p.punch(35, rowH / 2, 25);
        p.arc(35, rowH / 2, 26.5, 0, 2 * kPi);
        p.stroke(Rgba::hex(0xd9b26a), 3);
        break;
    }
    }
}

void WidgetArt::stars(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    double step = w / 5;
    for (int i = 0; i < 5; ++i) {
        p.starPath(step * (i + 0.5), h / 2, std::min(step, h) * 0.45, 0.45);
        // `a` is the number of golden stars: 3 gives three golden and two grey, 0 or less gives
        // none and 5 or more fills the row.
        if (i < art.a) {
            p.fillVertical(Rgba::hex(0xfff176), Rgba::hex(0xffa000), 0, h, true);
        } else {
            p.fill(Rgba::hex(0xdddddd), true);
        }
        p.stroke(kInk, 2);
    }
}

void WidgetArt::box(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    const std::uint32_t colours[] = {0xef5350, 0x42a5f5, 0x66bb6a, 0xffa726, 0xab47bc,
                                     0x26c6da, 0xec407a, 0x9ccc65, 0xffca28};
    // `a` counts from 1 and must not be lower, since it becomes an array index: 1 takes the first
    // colour, 9 the last and 10 the first again.
    Rgba c = Rgba::hex(colours[(art.a - 1) % 9]);
    // Odd numbers get a yellow ribbon, even ones a white. As there are nine colours, 1 and 10
    // share a red box but differ in ribbon, so looks repeat only after 18.
    Rgba ribbon = art.a % 2 ? Rgba::hex(0xfff176) : Rgba::hex(0xffffff);
    p.roundRect(w * 0.12, h * 0.38, w * 0.76, h * 0.56, 8);
    p.fillVertical(c.mix(kWhite, 0.2), c.darker(0.8), h * 0.38, h * 0.94, true);
    p.stroke(kInk, 3);
    // The lid is wider than the box and overlaps its top, from 0.26 to 0.42 of the height against
    // a start at 0.38, so it hides the box's upper edge.
    p.roundRect(w * 0.06, h * 0.26, w * 0.88, h * 0.16, 6);
    p.fill(c.mix(kWhite, 0.3), true);
    p.stroke(kInk, 3);
    p.rect(w / 2 - w * 0.07, h * 0.26, w * 0.14, h * 0.68);
    p.fill(ribbon, true);
    p.stroke(kInk, 2);
    for (int side : {-1, 1}) {
        p.ellipse(w / 2 + side * w * 0.14, h * 0.2, w * 0.15, h * 0.09);
        p.fill(ribbon, true);
        p.stroke(kInk, 2.5);
    }
    p.outlinedText("?", w / 2 + w * 0.24, h * 0.66, h * 0.24, kWhite, kInk, 3);
}

void WidgetArt::arrow(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    if (art.a == 0) {
        // The tutorial's pointing arrow, downwards.
        p.moveTo(w * 0.3, 3);
        p.lineTo(w * 0.7, 3);
        p.lineTo(w * 0.7, h * 0.5);
        p.lineTo(w - 4, h * 0.5);
        p.lineTo(w / 2, h - 3);
        p.lineTo(4, h * 0.5);
        p.lineTo(w * 0.3, h * 0.5);
        p.closePath();
        p.fillVertical(Rgba::hex(0xff8a65), Rgba::hex(0xe53935), 0, h, true);
        // Keeps the path so that the thin ink line runs along the middle of the wide white one,
        // leaving a white rim on both sides that stands out on dark and light grounds.
        p.stroke(kWhite, 4, true);
        p.stroke(kInk, 1.5);
        return;
    }
    Art round;
    round.glyph = "";
    round.colour = 0xffa726;
    // Only the pressed state is taken over; colour, glyph and label of the caller's art play no
    // part in these arrows.
    round.pressed = art.pressed;
    round.style = Art::Style::RoundButton;
    roundButton(p, round);
    // The triangle points left for 1 and right for other values. Its offset of 2 or -1 equals the
    // disc's own push - 1 in `roundButton`, so the two sink together; change one and the other
    // must follow.
    double dir = art.a == 1 ? -1 : 1, cx = w / 2, cy = h / 2 + (art.pressed ? 2 : -1);
    p.moveTo(cx + dir * w * 0.22, cy);
    p.lineTo(cx - dir * w * 0.12, cy - h * 0.22);
    p.lineTo(cx - dir * w * 0.12, cy + h * 0.22);
    p.closePath();
    p.fill(kWhite, true);
    p.stroke(Rgba::hex(0x8a4a00), 2);
}

void WidgetArt::cover(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    bool rare = art.a == 1;
    p.roundRect(6, 6, w - 12, h - 12, 24);
    p.fillVertical(rare ? Rgba::hex(0xfff3b0) : Rgba::hex(0xe8e4f0),
                   rare ? Rgba::hex(0xe0b020) : Rgba::hex(0xb8b0c8), 6, h - 6, true);
    p.stroke(rare ? Rgba::hex(0xa07800) : Rgba::hex(0x7a7090), 4);
    // A dark silhouette of what is still to be met.
    if (art.a == 2) {
        p.ellipse(w / 2, h * 0.56, w * 0.3, h * 0.24);
        p.fill(Rgba::hex(0x4a4458, 0.85));
    } else {
        // The paired side shapes are half transparent and come first, so the darker head and body
        // stand out in front of them.
        for (int side : {-1, 1}) {
            p.ellipse(w / 2 + side * w * 0.2, h * 0.42, w * 0.16, h * 0.22);
            p.fill(Rgba::hex(0x4a4458, 0.5));
        }
        p.ellipse(w / 2, h * 0.36, w * 0.12, w * 0.12);
        p.fill(Rgba::hex(0x4a4458, 0.85));
        p.ellipse(w / 2, h * 0.62, w * 0.12, h * 0.18);
        p.fill(Rgba::hex(0x4a4458, 0.85));
    }
    p.outlinedText("?", w / 2, h * 0.5, h * 0.36, kWhite, kInk, 4);
    if (rare) {
        p.emoji("⭐", w - 34, 34, 40);
    }
}

void WidgetArt::frame(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    Rgba c = Rgba::hex(art.colour);
    p.roundRect(4, 4, w - 8, h - 8, 20);
    p.fill(c.darker(0.8), true);
    p.stroke(kInk, 3);
    p.roundRect(18, 16, w - 36, h - 32, 12);
    p.fill(Rgba::hex(0xfffdf6), true);
    p.stroke(c.darker(0.6), 2);
    // Little film holes along the edges: a comic strip.
    for (double x = 30; x < w - 30; x += 34) {
        p.roundRect(x, 6, 14, 6, 2);
        p.roundRect(x, h - 12, 14, 6, 2);
    }
    p.fill(Rgba::hex(0xffffff, 0.8));
    p.emoji("📖", 44, h / 2, 40);
}

void WidgetArt::toggle(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    bool on = art.a == 1;
    Rgba c = on ? Rgba::hex(0x66bb6a) : Rgba::hex(0xb0b0b0);
    p.roundRect(3, 3, w - 6, h - 6, (h - 6) / 2);
    p.fillVertical(c.mix(kWhite, 0.3), c.darker(0.85), 3, h - 3, true);
    p.stroke(c.darker(0.55), 3);
    // Leaves a gap of 4 between knob and track, whose edge is at 3.
    double kr = (h - 14) / 2;
    double kx = on ? w - 7 - kr : 7 + kr;
    p.ellipse(kx, h / 2, kr, kr);
    p.fill(kWhite, true);
    p.stroke(Rgba::hex(0x888888), 2);
    // Centres the word in the part of the track the knob leaves free, mirrored between on and off.
    // At 120 x 50 the knob's radius is 18 and the word is centred at 41 when on, at 79 when off.
    double textX = on ? (w - 2 * kr - 10) / 2 + 4 : w - (w - 2 * kr - 10) / 2 - 4;
    p.outlinedText(art.label, textX, h / 2, h * 0.42, kWhite, c.darker(0.45), 2.5, w - 2 * kr - 20);
}

void WidgetArt::card(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    Rgba c = Rgba::hex(art.colour);
    p.roundRect(2, 2, w - 4, h - 4, std::min(w, h) / 8);
    p.fill(c, true);
    p.stroke(c.darker(0.6), 2);
    p.text(art.label, w / 2, h / 2, std::min(h / 4, 40.0), kInk, w * 0.9);
}

void WidgetArt::emoji(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    double size = std::min(w, h);
    switch (art.a) {
    case 1: // lying on the floor: a dust shadow under it
        p.ellipse(w / 2, h * 0.8, w * 0.4, h * 0.12);
        p.fill(Rgba::hex(0x6d5a40, 0.35));
        p.emoji(art.glyph, w / 2, h * 0.48, size * 0.78);
        break;
    case 2: // a harvest to show off: glow and plate
        p.ellipse(w / 2, h / 2, w * 0.48, h * 0.48);
        // The glow fades to nothing at the same radius as the ellipse's half width, so no hard rim
        // shows.
        p.fillRadial(Rgba::hex(0xfff59d, 0.95), Rgba::hex(0xfff59d, 0.0), w / 2, h / 2, w * 0.48);
        p.ellipse(w / 2, h * 0.74, w * 0.38, h * 0.1);
        p.fill(kWhite, true);
        p.stroke(Rgba::hex(0xbdbdbd), 3);
        // This glyph is a name, not a character to print, so it is sent to its own drawing. Only
        // this variant and the default one make that check.
        if (art.glyph == "daikon") {
            CreatureArt::daikon(p, w / 2, h * 0.5, size * 0.62);
        } else {
            p.emoji(art.glyph, w / 2, h * 0.5, size * 0.62);
        }
        break;
    case 3: { // light, so that a colour tint shows: a white spring with an up arrow
        // Four flat rings, each 0.12 of the height above the last, look like a coil. The top one
        // reaches 0.36, just where the arrow's base lies. The glyph is not used.
        for (int i = 0; i < 4; ++i) {
            p.ellipse(w / 2, h * 0.78 - i * h * 0.12, w * 0.3, h * 0.06);
            p.stroke(Rgba::hex(0xf0f0f0), 5);
        }
        p.moveTo(w / 2, h * 0.06);
        p.lineTo(w * 0.8, h * 0.36);
        p.lineTo(w * 0.2, h * 0.36);
        p.closePath();
        p.fill(kWhite, true);
        p.stroke(Rgba::hex(0x9e9e9e), 2);
        break;
    }
    case 4: // greyed, an empty slot
        p.emoji(art.glyph, w / 2, h / 2, size * 0.9, 0.45);
        break;
    case 5: { // with soap bubbles round it
        p.emoji(art.glyph, w * 0.5, h * 0.56, size * 0.68);
        // Centre x, centre y and radius as fractions. The radius is scaled by the width in both
        // directions, so the bubbles stay round even if the picture is not square.
        const double bubbles[][3] = {
            {0.2, 0.22, 0.09}, {0.8, 0.18, 0.07}, {0.86, 0.5, 0.05}, {0.12, 0.62, 0.06}, {0.5, 0.12, 0.05}};
        for (const auto& b : bubbles) {
            p.ellipse(w * b[0], h * b[1], w * b[2], w * b[2]);
            p.fill(Rgba::hex(0xffffff, 0.75), true);
            p.stroke(Rgba::hex(0x81d4fa), 2);
        }
        break;
    }
    default:
        if (art.glyph == "daikon") {
            CreatureArt::daikon(p, w / 2, h / 2, size * 0.9);
        } else {
            p.emoji(art.glyph, w / 2, h / 2, size * 0.92);
        }
        break;
    }
}

} // namespace assetgen
