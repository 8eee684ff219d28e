/*
 * Draws one cartoon old man as vector shapes on a Painter, with every pose described by a small
 * set of numbers instead of separate pictures. The pose methods fill in a Figure (arm angles,
 * lift, tilt, face codes, dirt grade) and hand it to drawFigure, which paints the parts from back
 * to front in its own 280-unit space. Props such as the broom, crumbs and emoji are added before
 * or after that call in canvas pixels, so the call order decides what covers what. The disease
 * marker is the exception: it draws only a cloud and no figure. Nothing is kept between calls, so
 * a frame depends only on its arguments and the canvas size.
 */
#include "tools/assetgen/GrumboArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

double rad(double degrees) {
    return degrees * kPi / 180;
}

const Rgba kSkin = Rgba::hex(0xf6c9a0);
const Rgba kSkinShade = Rgba::hex(0xe0a77c);
const Rgba kHair = Rgba::hex(0xf4f4f0);
const Rgba kInk = Rgba::hex(0x3b2a20);
const Rgba kShirt = Rgba::hex(0xf3efe3);
const Rgba kVest = Rgba::hex(0x8a5a3c);
const Rgba kTrousers = Rgba::hex(0x4e5a7a);
const Rgba kShoe = Rgba::hex(0x3a2a22);

// Dirt spots sit at fixed places so the grades grow one on another.
struct Spot {
    // Centre and radius in figure units: the feet are at y = 0 and up is negative, so −205 lies on
    // the head and −65 near the hips.
    double x, y, r;
};
// The order matters, because a grade draws the first grade × 3 entries. Grade 5 uses all 15, so
// inserting or reordering entries changes which spots the lower grades show.
const Spot kSpots[] = {{-30, -205, 7}, {28, -170, 6},  {-18, -110, 9}, {22, -95, 8},   {-38, -160, 5},
                       {8, -225, 6},   {-5, -80, 10},  {34, -120, 6},  {-26, -72, 7},  {40, -200, 5},
                       {15, -140, 7},  {-40, -130, 6}, {0, -160, 5},   {-12, -190, 4}, {30, -65, 8}};

// Each grade adds 0.07 of a dull olive, so grade 0 is the plain skin and grade 5 has a weight of
// 0.35. From grade 6 on, the skin turns paler than the plain one instead.
Rgba skinFor(int grade) {
    if (grade >= 6) {
        return kSkin.mix(Rgba::hex(0xffe2c8), 0.5);
    }
    return kSkin.mix(Rgba::hex(0xa89a6a), grade * 0.07);
}

// Strokes the same line twice, first in ink 5 units wider and then in colour, which leaves a
// 2.5-unit outline on each side.
void limb(Painter& p, double x0, double y0, double x1, double y1, double width, const Rgba& colour) {
    p.moveTo(x0, y0);
    p.lineTo(x1, y1);
    p.stroke(kInk, width + 5);
    p.moveTo(x0, y0);
    p.lineTo(x1, y1);
    p.stroke(colour, width);
}

void hand(Painter& p, double x, double y, const Rgba& skin) {
    p.ellipse(x, y, 10, 10);
    p.fill(skin, true);
    p.stroke(kInk, 2.5);
}

// Wavy smell lines above a dirty head.
void stinkLines(Painter& p, int count, double top) {
    // Each line climbs 36 units in four steps of 9 and bulges right and left in turn. Lines start
    // at x = −40 and stand 26 apart, so three of them sit at −40, −14 and 12.
    for (int i = 0; i < count; ++i) {
        double x = -40 + i * 26;
        p.moveTo(x, top);
        for (int k = 1; k <= 4; ++k) {
            p.curveTo(x + (k % 2 ? 9 : -9), top - k * 9 + 4, x + (k % 2 ? 9 : -9), top - k * 9 - 1, x,
                      top - k * 9);
        }
        p.stroke(Rgba::hex(0x8a9a3a, 0.75), 3);
    }
}

// Dotted loops, the flight lines of the flies around a grimy man.
void flyTrails(Painter& p, int count) {
    // Loops alternate between left and right, each 30 units lower than the one before: the first
    // is centred at (−55, −200), the second at (55, −170).
    for (int i = 0; i < count; ++i) {
        double cx = (i % 2 ? 55 : -55), cy = -200 + i * 30;
        for (int k = 0; k < 10; ++k) {
            double a = k * 2 * kPi / 10;
            p.ellipse(cx + std::cos(a) * 22, cy + std::sin(a) * 10, 1.8, 1.8);
            p.fill(Rgba::hex(0x333333, 0.7));
        }
    }
}

void foamBubbles(Painter& p, double amount, double baseY, int seed, double halfWidth = 95,
                 double rise = 150) {
    // Amount 0 still gives 4 bubbles and amount 1 gives 30. A bubble's sideways place and size
    // depend only on its index and the seed, so as the amount grows the earlier bubbles stay in
    // their columns and rise while new ones join them.
    int count = int(4 + amount * 26);
    for (int i = 0; i < count; ++i) {
        // A sine hash stands in for a random generator, so the same frame always comes out the
        // same. fmod keeps the sign of its input, hence the abs calls that bring both values into
        // 0 to 1.
        double u = std::fmod(std::sin(i * 12.9898 + seed * 4.1) * 43758.5453, 1.0);
        double v = std::fmod(std::cos(i * 78.233 + seed * 2.7) * 12543.1234, 1.0);
        u = std::abs(u);
        v = std::abs(v);
        double x = -halfWidth + u * 2 * halfWidth, y = baseY - v * (10 + amount * rise);
        double r = 6 + std::abs(std::sin(i * 3.1)) * 10;
        p.ellipse(x, y, r, r);
        p.fill(Rgba::hex(0xffffff, 0.92), true);
        p.stroke(Rgba::hex(0x9fd3f0), 2);
        p.ellipse(x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.25);
        p.fill(Rgba::hex(0xd8f1ff));
    }
}

// Paints the head around (hx, hy), the middle of the skull. Ears, skull and side hair use the
// centre as passed; hy is then moved by the bow, so whatever is drawn after that point slides
// while the skull stays. A new feature must go on the correct side of that step.
void head(Painter& p, const GrumboArt::Figure& f, double hx, double hy, const Rgba& skin) {
    // Ears.
    for (int side : {-1, 1}) {
        p.ellipse(hx + side * 55, hy + 4, 12, 16);
        p.fill(skin, true);
        p.stroke(kInk, 3);
    }
    p.ellipse(hx, hy, 56, 54);
    p.fill(skin, true);
    p.stroke(kInk, 3.5);
    // A shiny bald top.
    p.ellipse(hx - 16, hy - 34, 16, 8);
    p.fill(Rgba::hex(0xffffff, 0.55));
    // White side hair.
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            p.ellipse(hx + side * (48 - k * 3), hy - 8 + k * 12, 13, 10);
            p.fill(kHair, true);
            p.stroke(Rgba::hex(0xb0b0a8), 1.5);
        }
    }
    // Bowing tips the head forward: the face slides down under the bald top.
    hy += f.bow * 22;
    // Bushy eyebrows.
    for (int side : {-1, 1}) {
        double tilt = f.eyes == 2 ? side * 5 : 0;
        p.moveTo(hx + side * 10, hy - 20 - tilt);
        p.curveTo(hx + side * 18, hy - 30, hx + side * 30, hy - 30, hx + side * 36, hy - 20 + tilt);
        p.stroke(kHair.darker(0.85), 8);
    }
    // Eyes.
    for (int side : {-1, 1}) {
        double ex = hx + side * 22, ey = hy - 6;
        // Eye code 1 is closed, drawn as an upward arch because y grows downward and 1.5π is the
        // top of a circle. Code 3 is a pair of crosses, and other values, 2 included, give open
        // eyes with a highlight.
        if (f.eyes == 1) {
            p.arc(ex, ey + 3, 8, kPi * 1.1, kPi * 1.9);
            p.stroke(kInk, 3.5);
        } else if (f.eyes == 3) {
            p.moveTo(ex - 6, ey - 6);
            p.lineTo(ex + 6, ey + 6);
            p.moveTo(ex + 6, ey - 6);
            p.lineTo(ex - 6, ey + 6);
            p.stroke(kInk, 3.5);
        } else {
            p.ellipse(ex, ey, 5.5, 7);
            p.fill(kInk);
            p.ellipse(ex + 1.5, ey - 2.5, 1.8, 1.8);
            p.fill(Rgba::hex(0xffffff));
        }
    }
    // Rosy cheeks.
    for (int side : {-1, 1}) {
        p.ellipse(hx + side * 34, hy + 14, 9, 6);
        p.fill(Rgba::hex(0xff8a80, 0.45));
    }
    // Big round nose.
    p.ellipse(hx, hy + 10, 15, 13);
    p.fill(kSkinShade, true);
    p.stroke(kInk, 3);
    // Mouth under a white moustache.
    double my = hy + 36;
    // Mouth codes: 1 is open, 4 open and wider, 2 an arc over the top of a circle (a frown), 3 a
    // small chewing mouth. Other values give the smile, an arc along the bottom.
    switch (f.mouth) {
    case 1:
    case 4:
        p.ellipse(hx, my + 2, f.mouth == 4 ? 16 : 10, f.mouth == 4 ? 12 : 11);
        p.fill(Rgba::hex(0x8a2b2b), true);
        p.stroke(kInk, 2.5);
        break;
    case 2:
        p.arc(hx, my + 12, 12, kPi * 1.15, kPi * 1.85);
        p.stroke(kInk, 3);
        break;
    case 3:
        p.ellipse(hx, my + 2, 9, 5);
        p.fill(Rgba::hex(0x8a2b2b), true);
        p.stroke(kInk, 2);
        break;
    default:
        p.arc(hx, my - 4, 12, kPi * 0.15, kPi * 0.85);
        p.stroke(kInk, 3);
        break;
    }
    // The moustache comes after the nose and mouth so that it overlaps the lower edge of the one
    // and the upper edge of the other.
    for (int side : {-1, 1}) {
        p.moveTo(hx, hy + 20);
        p.curveTo(hx + side * 14, hy + 16, hx + side * 30, hy + 22, hx + side * 34, hy + 34);
        p.curveTo(hx + side * 22, hy + 30, hx + side * 10, hy + 32, hx, hy + 26);
        p.closePath();
        p.fill(kHair, true);
        p.stroke(Rgba::hex(0xb0b0a8), 1.5);
    }
}

void spots(Painter& p, int grade, double dx, double dy) {
    // Three spots per grade, none at grade 0. Grade 6 and above keeps just the first spot, shrunk
    // to 0.6 of its size (radius 7 becomes 4.2).
    int count = grade >= 6 ? 1 : grade * 3;
    for (int i = 0; i < count && i < int(std::size(kSpots)); ++i) {
        const Spot& s = kSpots[i];
        p.ellipse(s.x + dx, s.y + dy, s.r * (grade >= 6 ? 0.6 : 1), s.r * 0.8 * (grade >= 6 ? 0.6 : 1));
        p.fill(Rgba::hex(0x6b4f2a, 0.55 + 0.05 * std::min(grade, 5)));
    }
}

} // namespace

// Here cx and baseline place the feet on the canvas and height maps 280 units to pixels: a height
// of 140 gives a scale of 0.5. The tilt turns about the feet because the rotation follows the move
// to the baseline, and bob then shifts him along the tilted axis in figure units.
void GrumboArt::drawFigure(Painter& p, const Figure& f, double cx, double baseline, double height) {
    const Rgba skin = skinFor(f.grade);
    p.save();
    p.translate(cx, baseline);
    double s = height / 280.0;
    p.scale(s, s);
    p.rotate(rad(f.tilt));
    p.translate(0, f.bob);

    double lift = f.sit * 44; // the seated body sits lower
    // Standing, the hips are at −62, the shoulders at −136 and the head centre at −190. Fully
    // seated these become −18, −92 and −146. A full stretch lifts the shoulders by 12 and the head
    // by 18, which lengthens the neck; a full bow lowers the head alone by 38.
    double hipY = -62 + lift, shoulderY = -136 + lift - f.stretch * 12;
    double bowDrop = f.bow * 38;
    double hx = 0, hy = -190 + lift - f.stretch * 18 + bowDrop;

    // The cape hangs behind him, so it must be painted before the legs and body. Flapping widens
    // the hem: half its width is 25 at a flap of 0.2 and 45 at 1.
    if (f.cape) {
        p.moveTo(-36, shoulderY + 4);
        p.curveTo(-70 - f.capeFlap * 20, hipY, -60 - f.capeFlap * 30, -10, -20 - f.capeFlap * 25, -5);
        p.lineTo(20 + f.capeFlap * 25, -5);
        p.curveTo(60 + f.capeFlap * 30, -10, 70 + f.capeFlap * 20, hipY, 36, shoulderY + 4);
        p.closePath();
        p.fill(Rgba::hex(0xe53935), true);
        p.stroke(kInk, 3);
    }

    // Legs: standing legs step; seated legs fold forward as knees.
    if (!f.inTub) {
        // Up to and including 0.5 the standing legs are kept with their feet on the floor, so a
        // partly lowered body looks like bent knees; above it they are swapped for folded ones.
        if (f.sit > 0.5) {
            for (int side : {-1, 1}) {
                p.ellipse(side * 30, hipY + 2, 34, 15);
                p.fill(kTrousers, true);
                p.stroke(kInk, 3);
                p.ellipse(side * 58, hipY + 6, 14, 10);
                p.fill(kShoe);
            }
        } else {
            for (int side : {-1, 1}) {
                // The sign of step picks the foot that lifts. At step 1 the right foot goes to x =
                // 30 and rises 10 while the left is at −30 on the floor; at −1 the feet come
                // together at ±10 and the left one rises.
                double forward = side * f.step;
                double footY = -6 - std::max(0.0, forward) * 10;
                double footX = side * 20 + forward * 10;
                limb(p, side * 16, hipY, footX, footY, 22, kTrousers);
                p.ellipse(footX + side * 6, footY + 2, 17, 9);
                p.fill(kShoe);
            }
        }
    }

    // Body: a white shirt under a brown vest, a round belly.
    double bellyW = 46 * f.belly;
    // The belly factor moves only the curve's control points; the shoulders stay at ±34 and the
    // hips at ±28, so the limbs still join at any girth.
    p.moveTo(-34, shoulderY);
    p.curveTo(-bellyW - 8, shoulderY + 30, -bellyW - 6, hipY, -28, hipY + 4);
    p.lineTo(28, hipY + 4);
    p.curveTo(bellyW + 6, hipY, bellyW + 8, shoulderY + 30, 34, shoulderY);
    p.closePath();
    // In the tub he has nothing on.
    const Rgba& sleeve = f.inTub ? skin : kShirt;
    p.fill(sleeve, true);
    p.stroke(kInk, 3.5);
    if (f.inTub) {
        p.ellipse(0, shoulderY + 44, 3, 3);
        p.fill(kSkinShade);
    }
    for (int side : {-1, 1}) {
        if (f.inTub) {
            break;
        }
        // The outer edge repeats the torso's side curve point for point. If the body curve
        // changes, this one must change with it or shirt will show outside the vest.
        p.moveTo(side * 34, shoulderY);
        p.curveTo(side * (bellyW + 8), shoulderY + 30, side * (bellyW + 6), hipY, side * 28, hipY + 4);
        p.lineTo(side * 12, hipY + 4);
        p.curveTo(side * 16, shoulderY + 40, side * 12, shoulderY + 14, side * 14, shoulderY - 2);
        p.closePath();
        p.fill(kVest, true);
        p.stroke(kInk, 2.5);
    }
    for (int k = 0; k < 3 && !f.inTub; ++k) {
        p.ellipse(-17, shoulderY + 24 + k * 16, 3, 3);
        p.fill(Rgba::hex(0xf2d16b));
    }

    // Arms: angles measured out from hanging, hands at the ends.
    auto arm = [&](int side, double angle, double tx, double ty, bool toTarget) {
        // An arm goes either to a given point or out by an angle, where 0 hangs straight down and
        // 90 points sideways. Angles above 140 are drawn as 140, so 150, 165 and 170 look alike.
        // Past 90 the arm grows from 58 to 74 units: at 150 the hand lies about 48 out from the
        // shoulder joint and 57 above it.
        double sx = side * 36, sy = shoulderY + 10;
        double ex, ey;
        if (toTarget) {
            ex = tx;
            ey = ty;
        } else {
            // A raised arm reaches past the head instead of hiding behind it.
            double a = rad(std::min(angle, 140.0));
            double length = angle > 90 ? 74 : 58;
            ex = sx + side * std::sin(a) * length;
            ey = sy + std::cos(a) * length;
        }
        limb(p, sx, sy, ex, ey, 17, f.inTub ? skin : kShirt);
        hand(p, ex, ey, skin);
    };
    // Hands on the belly win over the other arm settings, then hand to head, then hand to mouth,
    // which leaves the left arm on its own angle. The size of handsOnBelly moves the hands in
    // opposite directions: at 1 they sit 22 and 34 above the hips, near 0 about 26 and 30.
    if (f.handsOnBelly > 0) {
        arm(-1, 0, -20, hipY - 26 + f.handsOnBelly * 4, true);
        arm(1, 0, 20, hipY - 30 - f.handsOnBelly * 4, true);
    } else {
        arm(-1, f.armLeft, 0, 0, false);
        if (f.handToHead > 0) {
            arm(1, 0, 36 + f.handToHead * 6, hy - 40, true);
        } else if (f.handToMouth) {
            arm(1, 0, 16, hy + 44, true);
        } else {
            arm(1, f.armRight, 0, 0, false);
        }
    }

    // The two translations make the chin, 54 below the head's centre, the fixed point of the
    // squash, so the head shortens to 78 % at a full bow without leaving the neck.
    p.save();
    // Foreshortened while bowing.
    p.translate(hx, hy + 54);
    p.scale(1, 1 - f.bow * 0.22);
    p.translate(-hx, -(hy + 54));
    head(p, f, hx, hy, skin);
    p.restore();
    // Painted over the finished head and body. One offset serves all spots, so they follow the
    // head's sitting and stretching exactly but only 60 % of its bow.
    spots(p, f.grade, 0, lift - f.stretch * 18 + bowDrop * 0.6);
    // The head has just covered the end of the arm, so the hand is painted again on top. Its point
    // must match the target given to the arm above, or a second hand appears.
    if (f.handToHead > 0) {
        hand(p, 36 + f.handToHead * 6, hy - 40, skin);
    }
    if (f.handToMouth) {
        hand(p, 16, hy + 44, skin);
    }
    // Dirt signs build up by grade: one smell line at 3, two at 4 and three at 5, with one fly
    // loop at 4 and two at 5. Grade 6 has neither and gets a sparkle.
    if (f.grade >= 3 && f.grade < 6) {
        stinkLines(p, f.grade - 2, hy - 62);
    }
    if (f.grade >= 4 && f.grade < 6) {
        flyTrails(p, f.grade - 3);
    }
    if (f.grade >= 6) {
        p.emoji("✨", 54, hy - 50, 26);
    }

    // The tub comes last so that it hides his lower body and the foam below its rim. The head foam
    // needs its own check because foamBubbles draws four bubbles even for an amount of 0.
    if (f.inTub) {
        // Foam on the head and on the water, then the tub in front of him.
        if (f.foam > 0) {
            foamBubbles(p, f.foam, hy - 44, 3, 46, 24);
        }
        foamBubbles(p, f.foam, -40, 7);
        p.moveTo(-104, -70);
        p.lineTo(104, -70);
        p.curveTo(100, -10, 80, 2, 60, 4);
        p.lineTo(-60, 4);
        p.curveTo(-80, 2, -100, -10, -104, -70);
        p.closePath();
        p.fillVertical(Rgba::hex(0xffffff), Rgba::hex(0xb9d9ec), -70, 4, true);
        p.stroke(kInk, 4);
        p.roundRect(-110, -80, 220, 16, 8);
        p.fill(Rgba::hex(0xe8f4fb), true);
        p.stroke(kInk, 3.5);
        for (int side : {-1, 1}) {
            p.ellipse(side * 62, 6, 10, 6);
            p.fill(Rgba::hex(0xd4a017), true);
            p.stroke(kInk, 2);
        }
    }
    p.restore();
}

void GrumboArt::drawPose(Painter& p, int pose, int frame, int grade) {
    Figure f;
    f.grade = grade;
    double w = p.width(), h = p.height();
    // The figure fills the canvas apart from 10 pixels above and below. The lambda holds f by
    // reference, so it draws whatever the fields contain when it is called; settings made after
    // the call have no effect.
    auto draw = [&]() { drawFigure(p, f, w / 2, h - 10, h - 20); };
    switch (pose) {
    case Art::Walk:
        f.step = frame % 2 ? 1 : -1;
        f.bob = frame % 2 ? -4 : 0;
        f.armLeft = frame % 2 ? 18 : -8;
        f.armRight = frame % 2 ? -8 : 18;
        draw();
        break;
    case Art::HandUp: {
        // The arm rises from 10 degrees at frame 1 to 125 at frame 6 and holds there. From frame 7
        // it waves between 139 and 111, both under the 140-degree limit in drawFigure.
        double t = std::min(1.0, (frame - 1) / 5.0);
        f.armRight = 10 + t * 115 + (frame > 6 ? (frame % 2 ? 14 : -14) : 0);
        f.armLeft = 8;
        f.mouth = frame > 4 ? 1 : 0;
        draw();
        break;
    }
    case Art::Normal:
        f.armLeft = f.armRight = 8;
        f.bob = frame == 2 ? 2 : 0;
        f.eyes = frame == 2 ? 1 : 0;
        draw();
        break;
    case Art::Scratch:
        // The low value is 0.2 and not 0 because anything above 0 is what selects the hand-to-head
        // arm; the two values rub the hand between x = 37.2 and 42.
        f.handToHead = frame % 2 ? 1 : 0.2;
        f.armLeft = 8;
        f.eyes = 1;
        f.mouth = 3;
        f.tilt = frame % 2 ? 3 : -2;
        draw();
        break;
    case Art::Stretch: {
        // At frame 10 the body is fully stretched. The arms reach their drawn limit of 140 degrees
        // at frame 8, so the last frames differ only in the stretch.
        double t = frame / 10.0;
        f.armLeft = f.armRight = 20 + t * 150;
        f.stretch = t;
        f.eyes = 1;
        f.mouth = frame > 5 ? 1 : 0;
        draw();
        break;
    }
    case Art::Sweep: {
        f.armLeft = 40;
        f.armRight = 40;
        f.step = frame % 2 ? 0.5 : -0.5;
        f.mouth = 0;
        double swing = frame % 2 ? -18 : 14;
        // The broom is placed in canvas pixels and painted before him, so he stands in front of
        // it. The dust follows after him and shifts by three times the swing, to the same side as
        // the broom.
        p.save();
        p.translate(w / 2 + swing * 0.8, h - 70);
        p.rotate(rad(swing));
        p.emoji("🧹", 0, 0, 120);
        p.restore();
        draw();
        // Dust kicked up by the broom.
        for (int i = 0; i < 4; ++i) {
            p.ellipse(w / 2 + swing * 3 + (i - 2) * 16, h - 22 - (i % 2) * 8, 10 + i * 2, 7 + i);
            p.fill(Rgba::hex(0xbfb3a0, 0.5));
        }
        break;
    }
    case Art::Hungry:
        f.handsOnBelly = frame % 2 ? 1 : 0.3;
        f.belly = 0.85;
        f.eyes = 2;
        f.mouth = 2;
        f.bob = 6;
        f.tilt = frame == 2 ? -3 : 2;
        draw();
        // Two zigzag lines at his right side, in canvas pixels, so they do not lean with his tilt.
        for (int k = 0; k < 2; ++k) {
            double y = h - 110 + k * 14;
            p.moveTo(w / 2 + 60, y);
            for (int i = 1; i <= 4; ++i) {
                p.lineTo(w / 2 + 60 + i * 7, y + (i % 2 ? -6 : 6));
            }
            p.stroke(Rgba::hex(0x7a5a3a), 3);
        }
        break;
    case Art::Full:
        f.handsOnBelly = frame % 2 ? 1 : 0.4;
        f.belly = 1.35;
        f.eyes = 1;
        f.mouth = 4;
        draw();
        p.emoji(frame == 2 ? "💕" : "🎵", w - 30, 40 + frame * 4, 30);
        break;
    case Art::Sit:
        // Frames 1 to 5 give 0 to 1 in quarters. Frame 3 is exactly 0.5 and still has standing
        // legs; frame 4, at 0.75, is the first with folded ones.
        f.sit = (frame - 1) / 4.0;
        f.armLeft = f.armRight = 18 + f.sit * 20;
        f.eyes = frame == 5 ? 1 : 0;
        draw();
        break;
    case Art::Eat:
        f.sit = 1;
        f.armLeft = 20;
        // Frame 0 is the resting picture with closed eyes. After it, odd frames bring the hand to
        // an open mouth and even frames chew, with crumbs falling.
        if (frame == 0) {
            f.armRight = 20;
            f.eyes = 1;
        } else if (frame % 2) {
            f.mouth = 1;
            f.handToMouth = true;
        } else {
            f.mouth = 3;
            f.armRight = 30;
            f.eyes = 1;
        }
        draw();
        if (frame > 0 && frame % 2 == 0) {
            // Crumbs while he chews.
            for (int i = 0; i < 4; ++i) {
                p.ellipse(w / 2 - 18 + i * 12, h * 0.67 + (i % 2) * 8, 3, 3);
                p.fill(Rgba::hex(0xd7b98a));
            }
        }
        break;
    case Art::Bow:
        // Frames 1 to 7 run from upright to the full bow.
        f.bow = (frame - 1) / 6.0;
        f.armLeft = f.armRight = 6;
        // A value of 0.01 is just enough to choose the hands-on-belly arms with almost no offset
        // between frames. It also overrides the arm angles set above, which therefore show only in
        // frames 1 and 2.
        f.handsOnBelly = frame > 2 ? 0.01 : 0; // hands together in front
        f.eyes = frame > 2 ? 1 : 0;
        draw();
        if (frame >= 5) {
            for (int side : {-1, 1}) {
                // Motion marks beside the lowered head.
                double from = side < 0 ? 2.7 : -0.45;
                // Each arc spans 0.9 radians: 2.7 to 3.6 lies around π on the left, −0.45 to 0.45
                // around 0 on the right.
                p.arc(w / 2, h * 0.47, 82, from, from + 0.9);
                p.stroke(Rgba::hex(0x8a6a4a, 0.6), 3);
            }
        }
        break;
    case Art::Bath:
        f.inTub = true;
        // The foam grows from nothing at frame 0 to its full amount at frame 11, while the arms
        // swap heights on every frame to scrub.
        f.foam = frame / 11.0;
        f.armLeft = frame % 2 ? 150 : 120;
        f.armRight = frame % 2 ? 120 : 150;
        f.eyes = frame % 3 == 0 ? 1 : 0;
        f.mouth = 1;
        draw();
        break;
    case Art::Cheer: {
        // Jumping for joy: up with both arms high, then landing with them spread.
        bool up = frame == 10;
        // Only frame 10 is the jump; any other frame number gives the landing. The upward bob
        // moves just the figure, so the shadow below, drawn in canvas pixels, stays at floor
        // level.
        f.armLeft = f.armRight = up ? 165 : 125;
        f.eyes = 1;
        f.mouth = 4;
        f.step = up ? 0.4 : 0;
        f.bob = up ? -14 : 3;
        draw();
        if (up) {
            // His shadow stays on the floor.
            p.ellipse(w / 2, h - 8, 46, 6);
            p.fill(Rgba::hex(0x000000, 0.15));
        }
        p.emoji(up ? "✨" : "🎵", 30, up ? 40 : 56, up ? 34 : 28);
        p.emoji(up ? "🎵" : "✨", w - 30, up ? 64 : 44, up ? 28 : 34);
        break;
    }
    case Art::Disease:
        drawDiseaseMarker(p, frame);
        break;
    // A pose number not listed above gives the default figure with only the dirt grade applied.
    default:
        draw();
        break;
    }
}

// The dirt grade is left at the Figure's default here. Any pose other than 1, 2 and 4 takes the
// cape branch, where 5 has the cape nearly still and the rest have it spread.
void GrumboArt::drawJumping(Painter& p, int pose) {
    Figure f;
    double w = p.width(), h = p.height();
    switch (pose) {
    case 1: // rising, arms up
        f.armLeft = f.armRight = 150;
        f.mouth = 4;
        f.step = 0.3;
        break;
    case 2: // crouched on a bounce
        f.armLeft = f.armRight = 60;
        // At 0.3 the body drops about 13 units while the standing legs keep their feet in place,
        // which reads as a crouch.
        f.sit = 0.3;
        f.mouth = 1;
        break;
    case 4: // hit
        f.eyes = 3;
        f.mouth = 2;
        f.armLeft = f.armRight = 100;
        f.tilt = 15;
        break;
    default: // with the cape
        f.cape = true;
        f.capeFlap = pose == 5 ? 0.2 : 1.0;
        f.armLeft = 170;
        f.armRight = 40;
        f.mouth = 4;
        break;
    }
    drawFigure(p, f, w / 2, h - 4, h - 8);
    if (pose == 4) {
        p.emoji("💫", w / 2, 16, 30);
    }
}

// His feet are set 60 pixels below the canvas so that he is cut off at the bottom. On a canvas 200
// high the scale is about 0.86, which puts his chin near y = 143, just at the box's top edge of
// 142. The box is painted after him to cover what is below.
void GrumboArt::drawInBox(Painter& p, int box) {
    double w = p.width(), h = p.height();
    Figure f;
    f.armLeft = f.armRight = 160;
    f.mouth = 4;
    f.eyes = box % 2 ? 1 : 0;
    // Only the upper half shows: the box hides the rest.
    drawFigure(p, f, w / 2, h + 60, h + 40);
    const std::uint32_t colours[] = {0xef5350, 0x42a5f5, 0x66bb6a, 0xffa726, 0xab47bc,
                                     0x26c6da, 0xec407a, 0x9ccc65, 0xffca28};
    // Boxes count from 1, so box must be at least 1. The nine colours repeat: box 10 has the
    // colour of box 1.
    Rgba c = Rgba::hex(colours[(box - 1) % 9]);
    p.roundRect(8, h - 58, w - 16, 54, 6);
    p.fill(c, true);
    p.stroke(kInk, 3);
    p.rect(w / 2 - 10, h - 58, 20, 54);
    p.fill(Rgba::hex(0xffeb3b));
    p.emoji("🎉", w - 26, 26, 34);
}

void GrumboArt::drawMolt(Painter& p, int frame) {
    double w = p.width(), h = p.height();
    double t = frame / 60.0;
    // The old skin is painted first, so he stays in front of it. The two drift apart as t grows:
    // at frame 30 the skin is 15 pixels to the right and he is 5 to the left, and the skin's
    // opacity has gone from about 0.35 to 0.5.
    if (frame < 60) {
        // The old skin lifts off him, pale and loose, while he wriggles free.
        Figure skin;
        skin.grade = 2;
        skin.armLeft = skin.armRight = 20;
        skin.eyes = 1;
        p.beginLayer();
        p.translate(t * 30, -t * 6);
        drawFigure(p, skin, w / 2, h - 10, h - 20);
        p.endLayer(0.35 + 0.3 * t);
    }
    Figure f;
    f.grade = frame >= 60 ? 6 : 0;
    // Until frame 60 the arms swing between 5 and 55 degrees and the body rocks by up to 6, at
    // different speeds so that the wriggling looks uneven. At 60 he stands straight with raised
    // arms and grade 6.
    f.armLeft = f.armRight = frame >= 60 ? 150 : 30 + std::sin(frame * 1.3) * 25;
    f.tilt = frame >= 60 ? 0 : std::sin(frame * 0.9) * 6;
    f.eyes = 1;
    f.mouth = frame >= 60 ? 4 : 1;
    drawFigure(p, f, w / 2 - t * 10, h - 10, h - 20);
    // The sparkle shows for two frames and rests for two, moving over five columns and three rows:
    // frame 8 puts it at (120, 70). The final frame has it regardless.
    if (frame % 4 < 2 || frame >= 60) {
        p.emoji("✨", 30 + (frame % 5) * 30, 30 + (frame % 3) * 20, 28);
    }
}

void GrumboArt::drawSkin(Painter& p, int frame) {
    double w = p.width(), h = p.height();
    // The shed skin: a pale, limp, see-through Grumbo, with more bitten off it in every frame.
    Figure f;
    f.grade = 0;
    f.eyes = 1;
    f.armLeft = f.armRight = 40;
    f.tilt = -8;
    // The figure and its bites share a layer, so the holes are cut from the skin alone and the 0.6
    // opacity applies to the finished shape as a whole.
    p.beginLayer();
    drawFigure(p, f, w / 2, h - 10, h - 40);
    // Frame 1 is whole, and each later frame adds a row of three bites 52 pixels further down
    // while keeping the earlier ones. Frame 5 has four rows, starting at y = 40, 92, 144 and 196,
    // with the middle bite of each 14 lower.
    for (int i = 1; i < frame; ++i) {
        for (int k = 0; k < 3; ++k) {
            p.punch(w * (0.3 + 0.2 * k), 40 + (i - 1) * 52 + (k % 2) * 14, 30);
        }
    }
    p.endLayer(0.6);
}

void GrumboArt::drawDiseaseMarker(Painter& p, int frame) {
    double w = p.width();
    double bob = frame == 2 ? -5 : frame == 3 ? 3 : 0;
    // A dark little rain cloud with germs over his head; the rest of the frame stays clear.
    double cy = 38 + bob;
    // The five puffs are gathered into one path and then filled and outlined together.
    for (int i = 0; i < 5; ++i) {
        p.ellipse(w / 2 - 44 + i * 22, cy - (i % 2) * 12, 26, 20);
    }
    p.fill(Rgba::hex(0x6a5a8a, 0.92), true);
    p.stroke(Rgba::hex(0x3a2a4a), 3);
    for (int i = 0; i < 4; ++i) {
        // Each drop falls 8 pixels per frame and returns to the top after three. Frame 1 has
        // offsets of 8, 16, 0 and 8, and frame 2 has 16, 0, 8 and 16, so the drops do not fall in
        // step.
        double x = w / 2 - 36 + i * 24, y = cy + 26 + ((i + frame) % 3) * 8;
        p.moveTo(x, y);
        p.lineTo(x - 4, y + 12);
        p.stroke(Rgba::hex(0x7fa8d8), 3);
    }
    p.emoji("🦠", w / 2 - 24 + frame * 4, cy - 2, 30);
    p.emoji("🤒", w / 2 + 26, cy - 6, 34);
}

} // namespace assetgen
