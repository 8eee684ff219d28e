#include "tools/assetgen/SceneryArt.h"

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

double noise(int i, int seed) {
    double v = std::sin(i * 12.9898 + seed * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// The four ellipses form one path with one fill, so their overlaps do not show even when alpha is
// below 1. At s = 1 the cloud reaches 64 left and 68 right of cx.
void cloud(Painter& p, double cx, double cy, double s, double alpha = 0.95) {
    p.ellipse(cx - 30 * s, cy, 34 * s, 24 * s);
    p.ellipse(cx + 4 * s, cy - 14 * s, 40 * s, 32 * s);
    p.ellipse(cx + 38 * s, cy + 2 * s, 30 * s, 22 * s);
    p.ellipse(cx, cy + 10 * s, 56 * s, 18 * s);
    p.fill(Rgba::hex(0xffffff, alpha));
}

// Grumbo's room, seen from high up: a strip of wall behind the top bar and a floor that reaches
// nearly to it, since the trash may land anywhere from 120 to 760 points below the top. He eats
// sitting on the cushion at 0.762 of the height from the bottom, and the food, put at the centre
// of the window, lies on the low table in front of him.
void room(Painter& p, bool large) {
    double w = p.width(), h = p.height();
    const double floorY = 150;
    Rgba wall = large ? Rgba::hex(0xdfe9f5) : Rgba::hex(0xf7e7c6);
    p.rect(0, 0, w, floorY);
    p.fillVertical(wall.mix(kWhite, 0.3), wall, 0, floorY);
    for (double x = 0; x < w; x += 40) {
        p.rect(x, 0, 16, floorY);
    }
    p.fill(Rgba{wall.r * 0.95, wall.g * 0.93, wall.b * 0.9, 0.6});
    // The window, right of the gauges, behind the coin row and the offer wall.
    double wx = 462, wy = -20, ww = 172, wh = floorY;
    p.roundRect(wx, wy, ww, wh, 8);
    p.fillVertical(large ? Rgba::hex(0x1a2a5a) : Rgba::hex(0x8fd3ff),
                   large ? Rgba::hex(0x4a5a9a) : Rgba::hex(0xd8f1ff), wy, wy + wh, true);
    p.stroke(Rgba::hex(0x8a5a3c), 10);
    if (large) {
        p.emoji("🌙", wx + 130, wy + 105, 36);
    } else {
        cloud(p, wx + 60, wy + 110, 0.45);
    }
    p.moveTo(wx + ww / 2, wy);
    p.lineTo(wx + ww / 2, wy + wh);
    p.stroke(Rgba::hex(0x8a5a3c), 7);
    // Skirting board, then the floor boards running away from the viewer.
    p.rect(0, floorY - 12, w, 14);
    p.fill(Rgba::hex(0x8a5a3c));
    p.rect(0, floorY, w, h - floorY);
    p.fillVertical(large ? Rgba::hex(0xb9834e) : Rgba::hex(0xd2a062),
                   large ? Rgba::hex(0x9a6a3a) : Rgba::hex(0xc08a52), floorY, h);
    const double vanishY = -700;
    for (int k = -9; k <= 9; ++k) {
        double xb = w / 2 + k * 72;
        double xt = w / 2 + (xb - w / 2) * (floorY - vanishY) / (h - vanishY);
        p.moveTo(xt, floorY);
        p.lineTo(xb, h);
    }
    p.stroke(Rgba::hex(0x7a4a24, 0.3), 2);
    for (int i = 1; i < 14; ++i) {
        double y = floorY + std::pow(i / 14.0, 1.25) * (h - floorY);
        double scale = (y - vanishY) / (h - vanishY);
        for (int k = -9; k <= 9; ++k) {
            if ((k + i) % 3 != 0) {
                continue;
            }
            double x0 = w / 2 + k * 72 * scale, x1 = w / 2 + (k + 1) * 72 * scale;
            p.moveTo(x0, y);
            p.lineTo(x1, y);
        }
    }
    p.stroke(Rgba::hex(0x7a4a24, 0.25), 2);
    // A big rug under the table: where he walks, stands for his shows and takes his bath.
    p.ellipse(w / 2, 520, 292, 158);
    p.fill(large ? Rgba::hex(0x7e57c2, 0.5) : Rgba::hex(0xe57373, 0.45), true);
    p.stroke(Rgba::hex(0xffffff, 0.6), 6);
    p.ellipse(w / 2, 520, 262, 134);
    p.stroke(Rgba::hex(0xffffff, 0.3), 3);
    // His cushion: he sits on it for his meals.
    p.roundRect(w / 2 - 78, 318, 156, 58, 18);
    p.fillVertical(large ? Rgba::hex(0x5c6bc0) : Rgba::hex(0xd9534f),
                   large ? Rgba::hex(0x3949ab) : Rgba::hex(0xa8322e), 318, 376, true);
    p.stroke(kInk.mix(kWhite, 0.2), 3);
    p.ellipse(w / 2, 347, 8, 5);
    p.fill(Rgba::hex(0xffd54f));
    // The low round table with his plate's place on it.
    for (int side : {-1, 1}) {
        p.roundRect(w / 2 + side * 118 - 9, 452, 18, 74, 6);
        p.fill(Rgba::hex(0x6d4326), true);
        p.stroke(kInk, 2.5);
    }
    p.roundRect(w / 2 - 14, 480, 28, 64, 6);
    p.fill(Rgba::hex(0x6d4326), true);
    p.stroke(kInk, 2.5);
    p.ellipse(w / 2, 468, 156, 66);
    p.fill(Rgba::hex(0x7a4a2a), true);
    p.stroke(kInk, 3);
    p.ellipse(w / 2, 456, 156, 66);
    p.fillVertical(Rgba::hex(0xc98a52), Rgba::hex(0xa86a3a), 390, 522, true);
    p.stroke(kInk, 3);
    p.ellipse(w / 2, 456, 132, 52);
    p.stroke(Rgba::hex(0xffffff, 0.18), 3);
    // A few belongings in the far corners, clear of the table.
    if (large) {
        p.emoji("📺", 70, 190, 96);
        p.emoji("🪴", 598, 196, 96);
    } else {
        p.emoji("📻", 66, 196, 80);
        p.emoji("🪴", 598, 196, 96);
    }
}

// The plate behind the room's gauges, drawn from the screen's top left corner: dark under the
// white labels, light (`large`) under the black ones the room uses from level 40 on. The lower row
// ends before the coin.
void gaugePlate(Painter& p, bool large) {
    Rgba plate = large ? Rgba::hex(0xfff8ea, 0.85) : Rgba::hex(0x4a3020, 0.78);
    Rgba rim = large ? Rgba::hex(0x8a5a3c, 0.9) : Rgba::hex(0xf7e7c6, 0.9);
    const double r = 18, inner = 12, left = 4, top = 6, right = 462, step = 58, lowRight = 352, bottom = 106;
    p.moveTo(left + r, top);
    p.arcOn(right - r, top + r, r, -kPi / 2, 0);
    p.arcOn(right - r, step - r, r, 0, kPi / 2);
    p.lineTo(lowRight + inner, step);
    p.curveTo(lowRight, step, lowRight, step, lowRight, step + inner);
    p.arcOn(lowRight - r, bottom - r, r, 0, kPi / 2);
    p.arcOn(left + r, bottom - r, r, kPi / 2, kPi);
    p.arcOn(left + r, top + r, r, kPi, kPi * 1.5);
    p.closePath();
    p.fill(plate, true);
    p.stroke(rim, 2.5);
}

void farm(Painter& p) {
    double w = p.width(), h = p.height();
    // The sky runs down to half the height and the field begins at 48 percent, so the two overlap
    // and leave no gap.
    p.rect(0, 0, w, h * 0.5);
    p.fillVertical(Rgba::hex(0x7ec8f8), Rgba::hex(0xd8f1ff), 0, h * 0.5);
    p.emoji("☀️", w - 90, 90, 110);
    cloud(p, 140, 120, 1.1);
    cloud(p, 420, 200, 0.8);
    // Hills, then the field.
    p.moveTo(0, h * 0.42);
    p.curveTo(w * 0.25, h * 0.32, w * 0.5, h * 0.4, w * 0.7, h * 0.36);
    p.curveTo(w * 0.85, h * 0.33, w, h * 0.38, w, h * 0.4);
    // The hills go down to 55 percent, but the field drawn next covers them from 48 percent, so
    // their straight lower edge never shows.
    p.lineTo(w, h * 0.55);
    p.lineTo(0, h * 0.55);
    p.closePath();
    p.fill(Rgba::hex(0x8bc34a));
    p.rect(0, h * 0.48, w, h * 0.52);
    p.fillVertical(Rgba::hex(0x9ccc65), Rgba::hex(0x689f38), h * 0.48, h);
    p.emoji("🏡", 100, h * 0.42, 120);
    p.emoji("🌳", 560, h * 0.41, 120);
    // Wooden fence.
    for (double x = 10; x < w; x += 46) {
        p.roundRect(x, h * 0.46, 14, 60, 4);
    }
    p.fill(Rgba::hex(0xd7a86e), true);
    p.stroke(Rgba::hex(0x8a5a3c), 2);
    // The rails come after the posts and therefore run across the front of them.
    p.rect(0, h * 0.48, w, 10);
    p.rect(0, h * 0.5 + 14, w, 10);
    p.fill(Rgba::hex(0xc9955a));
    // The plot in the middle, where the crop grows.
    p.ellipse(w / 2, h / 2 + 60, 190, 70);
    // The gradient spans exactly the height of the plot, 70 above and below its centre at h / 2 +
    // 60.
    p.fillVertical(Rgba::hex(0x8d6e63), Rgba::hex(0x5d4037), h / 2 - 10, h / 2 + 130, true);
    p.stroke(Rgba::hex(0x4e342e), 4);
    // Five furrows, 20 apart. The outermost lie 40 from the centre line, where the plot still
    // reaches 156 to each side, so their half length of 150 stays inside the soil.
    for (int i = -2; i <= 2; ++i) {
        p.moveTo(w / 2 - 150, h / 2 + 60 + i * 20);
        p.curveTo(w / 2 - 50, h / 2 + 50 + i * 20, w / 2 + 50, h / 2 + 50 + i * 20, w / 2 + 150,
                  h / 2 + 60 + i * 20);
    }
    p.stroke(Rgba::hex(0x4e342e, 0.5), 3);
    // Flowers fall in the lowest part, from 72 to 98 percent of the height, below the plot on a
    // tall painter. Every third one, starting with the first, is a tulip.
    for (int i = 0; i < 14; ++i) {
        p.emoji(i % 3 ? "🌼" : "🌷", noise(i, 1) * w, h * 0.72 + noise(i, 2) * h * 0.26, 30);
    }
}

// The jump world climbs from the garden sky through the clouds and the sunset into space. The
// pictures are stacked: each band's first picture fades from the colour of the band below (at
// its bottom) to its own (at its top), and its second picture, repeated, is its own colour at
// both edges, so every seam meets. Nothing is drawn across an edge, since the picture above may
// be another.
void sky(Painter& p, int band) {
    double w = p.width(), h = p.height();
    // The colour at the bottom and the top edge of each picture, 1 to 12.
    const std::uint32_t garden = 0xc4ebff, high = 0x9ad6ff, upper = 0x6fbfff, sunset = 0xffc89a,
                        dusk = 0x9a6ab8, night = 0x2a2a6a, space = 0x0a0a26;
    struct Edges {
        std::uint32_t bottom, top;
    };
    const Edges edges[] = {{garden, garden}, {garden, high},  {high, high},     {high, upper},
                           {upper, upper},   {upper, sunset}, {sunset, sunset}, {sunset, dusk},
                           {dusk, dusk},     {dusk, night},   {night, space},   {space, space}};
    const Edges& e = edges[std::clamp(band, 1, 12) - 1];
    p.rect(0, 0, w, h);
    p.fillVertical(Rgba::hex(e.top), Rgba::hex(e.bottom), 0, h);
    if (e.top == e.bottom) {
        // A repeated picture: a soft lighter middle, the same colour again at both edges.
        p.rect(0, 0, w, h);
        p.fillRadial(Rgba::hex(0xffffff, band >= 10 ? 0.05 : 0.18), Rgba::hex(0xffffff, 0), w / 2, h / 2,
                     h * 0.5);
    }
    // Clouds, birds and stars keep 90 points clear of the edges.
    auto inside = [&](double v) { return 90 + v * (h - 180); };
    if (band <= 7) {
        for (int i = 0; i < 5; ++i) {
            cloud(p, 60 + noise(i, band) * (w - 120), inside(noise(i + 9, band)),
                  0.6 + noise(i, band + 3) * 0.6, band >= 6 ? 0.7 : 0.9);
        }
    }
    if (band == 1) {
        p.emoji("🪁", 470, 260, 80);
    }
    if (band >= 4 && band <= 5) {
        p.emoji("🎈", 520, 300, 70);
        p.emoji("🐦", 140, 600, 50);
    }
    if (band == 7) {
        p.ellipse(w * 0.7, h * 0.55, 80, 80);
        p.fillRadial(Rgba::hex(0xfff176), Rgba::hex(0xff7043, 0.0), w * 0.7, h * 0.55, 150);
    }
    if (band >= 8) {
        for (int i = 0; i < 40 + band * 6; ++i) {
            double r = 1.5 + noise(i, band + 20) * 3;
            p.ellipse(noise(i, band + 11) * w, 10 + noise(i, band + 13) * (h - 20), r, r);
            double fade = band == 8 ? (1 - noise(i, band + 13)) : 1.0; // fewer stars low in the dusk
            p.fill(Rgba::hex(0xffffff, (0.5 + noise(i, 5) * 0.5) * fade));
        }
    }
    if (band == 10) {
        p.emoji("🌙", 480, 200, 120);
    } else if (band == 11) {
        p.emoji("🪐", 160, 300, 130);
        p.emoji("🛰️", 480, 700, 80);
    } else if (band == 12) {
        p.emoji("🌍", 480, 760, 130);
        p.emoji("⭐", 140, 200, 60);
    } else if (band == 9) {
        p.emoji("🌠", 200, 300, 90);
    }
}

void titleBack(Painter& p, int variant) {
    double w = p.width(), h = p.height();
    // The later variants grow with Grumbo's level: day, evening, night, seasons.
    const std::uint32_t tops[] = {0x8fd3ff, 0xffd59a, 0x5a6ab8, 0xffc1e3, 0x9be7c4,
                                  0xffb07a, 0x2a3a7a, 0xc7e9ff, 0xffe8a3};
    const char* const props[] = {"🌳", "🌻", "🌙", "🌸", "🍀", "🍁", "⭐", "⛄", "🌈"};
    Rgba top = Rgba::hex(tops[(variant - 1) % 9]);
    p.rect(0, 0, w, h);
    p.fillVertical(top, top.mix(kWhite, 0.6), 0, h * 0.7);
    p.rect(0, h * 0.68, w, h * 0.32);
    p.fillVertical(Rgba::hex(0x9ccc65), Rgba::hex(0x689f38), h * 0.68, h);
    for (int i = 0; i < 4; ++i) {
        cloud(p, noise(i, variant) * w, 120 + noise(i, variant + 5) * 300, 0.8, 0.85);
    }
    p.emoji(props[(variant - 1) % 9], 90, h * 0.62, 120);
    p.emoji(props[(variant + 3) % 9], 560, h * 0.6, 100);
    for (int i = 0; i < 10; ++i) {
        p.emoji(i % 2 ? "🌼" : "🌷", noise(i, variant + 30) * w, h * 0.74 + noise(i, variant + 31) * h * 0.22,
                34);
    }
    GrumboArt::Figure f;
    f.armRight = 150;
    f.armLeft = 20;
    f.mouth = 4;
    f.eyes = variant % 2;
    GrumboArt::drawFigure(p, f, w * 0.62, h * 0.78, 360);
    if (variant >= 3) {
        CreatureArt::pebble(p, std::min(11, variant), w * 0.3, h * 0.8, 60, 1, 0);
    }
}

void soft(Painter& p, std::uint32_t colour) {
    double w = p.width(), h = p.height();
    Rgba c = Rgba::hex(colour);
    p.rect(0, 0, w, h);
    p.fillVertical(c.mix(kWhite, 0.5), c, 0, h);
    // The dot grid has a fixed size: centres 70 apart across and 64 down, with odd rows shifted by
    // half a step. They reach x = 665 and y = 960, and a larger painter stays plain beyond that.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 10; ++x) {
            p.ellipse(x * 70 + (y % 2) * 35, y * 64, 12, 12);
        }
    }
    p.fill(Rgba::hex(0xffffff, 0.35));
}

void festive(Painter& p) {
    double w = p.width(), h = p.height();
    p.rect(0, 0, w, h);
    p.fillVertical(Rgba::hex(0xffe082), Rgba::hex(0xffb74d), 0, h);
    // Each of the 24 slots is 15 degrees wide and the ray fills half of it. The length of 1200 has
    // to exceed the distance from the hub to the farthest corner, or the outer ends of the rays
    // would show.
    for (int i = 0; i < 24; ++i) {
        double a0 = i * 2 * kPi / 24, a1 = a0 + kPi / 24;
        p.moveTo(w / 2, h * 0.45);
        p.lineTo(w / 2 + std::cos(a0) * 1200, h * 0.45 + std::sin(a0) * 1200);
        p.lineTo(w / 2 + std::cos(a1) * 1200, h * 0.45 + std::sin(a1) * 1200);
        p.closePath();
    }
    p.fill(Rgba::hex(0xffffff, 0.22));
    for (int i = 0; i < 30; ++i) {
        const std::uint32_t confetti[] = {0xef5350, 0x42a5f5, 0x66bb6a, 0xab47bc, 0xffffff};
        // Translate and rotate add to the transform already set, so each piece of confetti needs
        // its own save and restore. Half a turn is range enough, since a rectangle looks the same
        // after 180 degrees.
        p.save();
        p.translate(noise(i, 7) * w, noise(i, 8) * h);
        p.rotate(noise(i, 9) * kPi);
        p.rect(-6, -3, 12, 6);
        p.fill(Rgba::hex(confetti[i % 5]));
        p.restore();
    }
}

void splash(Painter& p) {
    double w = p.width(), h = p.height();
    p.rect(0, 0, w, h);
    p.fillVertical(Rgba::hex(0xfff8e1), Rgba::hex(0xffe0b2), 0, h);
    GrumboArt::Figure f;
    f.armRight = 160;
    f.mouth = 4;
    f.eyes = 1;
    GrumboArt::drawFigure(p, f, w / 2, h * 0.62, 380);
    // The title shrinks when it is wider than the painter less 60, which leaves about 30 free at
    // each side.
    p.outlinedText("Pebblekin", w / 2, h * 0.74, 84, Rgba::hex(0xffb830), kInk, 5, w - 60);
    p.outlinedText("大叔和小石头", w / 2, h * 0.82, 40, Rgba::hex(0x8a5a3c), kWhite, 3);
}

void bar(Painter& p, std::uint32_t colour, const char* glyph) {
    double w = p.width(), h = p.height();
    Rgba c = Rgba::hex(colour);
    p.rect(0, 0, w, h);
    p.fillVertical(c.mix(kWhite, 0.35), c, 0, h);
    p.rect(0, h - 6, w, 6);
    p.fill(c.darker(0.6));
    // A null glyph gives a plain bar, which backdrop uses when it places its own picture or text.
    if (glyph) {
        p.emoji(glyph, 50, h / 2, h * 0.6);
        p.emoji(glyph, w - 50, h / 2, h * 0.6);
    }
}

void book(Painter& p) {
    double w = p.width(), h = p.height();
    p.roundRect(6, 10, w - 12, h - 16, 26);
    p.fill(Rgba::hex(0x8a5a3c), true);
    p.stroke(kInk, 4);
    for (int side : {0, 1}) {
        // Side 0 runs from 24 to w / 2 - 6 and side 1 from w / 2 + 6 to w - 24. That leaves a
        // gutter of 12 in the middle, where the spine is drawn.
        p.roundRect(24 + side * (w / 2 - 18), 26, w / 2 - 30, h - 50, 14);
        p.fillVertical(Rgba::hex(0xfffdf4), Rgba::hex(0xf5ead0), 26, h - 24, true);
        p.stroke(Rgba::hex(0xd7c7a0), 2);
    }
    p.moveTo(w / 2, 24);
    p.lineTo(w / 2, h - 22);
    p.stroke(Rgba::hex(0x6d4c41), 6);
}

// Only the caption changes from panel to panel; the scene follows a few words of the text.
const char* propFor(const std::string& text) {
    struct Word {
        const char* word;
        const char* glyph;
    };
    const Word words[] = {
        {"香蕉", "🍌"},    {"饭", "🍙"},   {"吃", "🍙"},    {"洗澡", "🛁"},    {"扫", "🧹"},
        {"土地", "🌱"},    {"种", "🌱"},   {"石", "🪨"}, {"妖精", "🧚"}, {"跳", "🦘"},
        {"家", "🏠"},      {"雨", "☔"},   {"星", "⭐"},    {"月", "🌙"},      {"花", "🌸"},
        {"睡", "💤"},      {"哭", "💧"},   {"笑", "😄"},    {"难过", "💧"},    {"路", "🛤️"},
        {"朋友", "🤝"}, {"礼物", "🎁"}, {"生日", "🎂"},  {"海", "🌊"},      {"雪", "❄️"}};
    // The first match in table order wins, not the first in the text: a panel that names both 家
    // and 雨 gets the house. Searching bytes works for UTF-8, because one whole character never
    // matches in the middle of others.
    for (const Word& w : words) {
        if (text.find(w.word) != std::string::npos) {
            return w.glyph;
        }
    }
    // The result can be read even when no word matches, so story looks at its first character and
    // needs no null check.
    return "";
}

} // namespace

void SceneryArt::backdrop(Painter& p, const Art& art) {
    switch (art.a) {
    case Art::Room:
        room(p, false);
        break;
    case Art::RoomLarge:
        room(p, true);
        break;
    case Art::Farm:
        farm(p);
        break;
    case Art::Sky:
        sky(p, art.b);
        break;
    case Art::Title:
        titleBack(p, art.b);
        break;
    case Art::Splash:
        splash(p);
        break;
    case Art::Soft:
        soft(p, 0xffd6e8);
        break;
    case Art::Festive:
        festive(p);
        break;
    case Art::Menu:
        soft(p, 0xcfe8ff);
        break;
    case Art::Ranking:
        sky(p, 4);
        // Low down, where neither the game top nor the ranking puts anything.
        p.emoji("🏆", p.width() / 2, p.height() * 0.92, 110);
        // The game top's heart strip runs at a quarter of the height from the bottom: a dark plate
        // there keeps its white countdown and empty hearts readable over the clouds. The ranking
        // panel covers it.
        p.roundRect(70, p.height() * 0.75 - 37, p.width() - 140, 74, 37);
        p.fill(Rgba::hex(0x1f3a5f, 0.55), true);
        p.stroke(Rgba::hex(0xffffff, 0.7), 3);
        break;
    case Art::HighScore:
        festive(p);
        break;
    case Art::TopBar:
        // The run's pause button sits at the right end, so only the left end has a cloud.
        bar(p, 0x5aa0e6, nullptr);
        p.emoji("☁️", 50, p.height() / 2, p.height() * 0.6);
        break;
    case Art::Header:
        bar(p, 0xffa726, "⭐");
        break;
    case Art::Banner: {
        bar(p, 0x66bb6a, nullptr);
        p.emoji("📱", 60, p.height() / 2, 70);
        p.outlinedText("更多好玩的应用！", p.width() / 2 + 20, p.height() / 2, 40, kWhite,
                       Rgba::hex(0x2e7d32), 3);
        break;
    }
    case Art::Book:
        book(p);
        break;
    case Art::Plate:
        gaugePlate(p, art.b == 2);
        break;
    default:
        soft(p, 0xeeeeee);
        break;
    }
}

void SceneryArt::story(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    int s = art.a, panel = art.b;
    const std::string& text = art.label;
    // A comic panel: the scene alone. The viewer prints the panel's text under it, so the picture
    // carries none; the text only chooses the scene.
    double sceneH = h - 10, ground = sceneH * 0.66;
    bool indoors = s % 3 == 0 || text.find("家") != std::string::npos || text.find("屋") != std::string::npos;
    p.clear(kWhite);
    if (indoors) {
        p.rect(10, 10, w - 20, ground);
        p.fillVertical(Rgba::hex(0xfbeed2), Rgba::hex(0xf3dcb0), 10, ground);
        for (double x = 20; x < w - 20; x += 36) {
            p.rect(x, 10, 12, ground - 10);
        }
        p.fill(Rgba::hex(0xe9d2a4, 0.6));
        p.rect(10, ground, w - 20, sceneH - ground + 10);
        p.fill(Rgba::hex(0xd9a86c));
        p.roundRect(w * 0.58, 40, 150, 110, 6);
        p.fill(Rgba::hex(0x9fd8ff), true);
        p.stroke(Rgba::hex(0x8a5a3c), 8);
    } else {
        const std::uint32_t skies[] = {0x9fd8ff, 0xffd9a8, 0xb8e0ff, 0xd7c4ff};
        Rgba sky = Rgba::hex(skies[(s + panel) % 4]);
        p.rect(10, 10, w - 20, ground);
        p.fillVertical(sky, sky.mix(kWhite, 0.6), 10, ground);
        cloud(p, 120 + panel * 60, 70, 0.7);
        p.moveTo(10, ground);
        p.curveTo(w * 0.3, ground - 50, w * 0.6, ground - 20, w - 10, ground - 40);
        p.lineTo(w - 10, sceneH + 10);
        p.lineTo(10, sceneH + 10);
        p.closePath();
        p.fill(Rgba::hex(0x9ccc65));
    }
    // The season the text names.
    auto has = [&](const char* word) { return text.find(word) != std::string::npos; };
    if (has("春") || has("花")) {
        p.emoji("🌸", w - 70, ground - 40, 90);
        for (int i = 0; i < 8; ++i) {
            p.ellipse(30 + noise(i, s) * (w - 60), 30 + noise(i + 9, s) * (ground - 40), 5, 3);
            p.fill(Rgba::hex(0xffb7d5));
        }
    } else if (has("夏") || has("太阳")) {
        p.emoji("☀️", w - 70, 70, 90);
        p.emoji("🌻", 60, ground - 30, 70);
    } else if (has("秋") || has("叶")) {
        p.emoji("🍁", w - 70, ground - 50, 80);
        p.emoji("🍂", 80, sceneH - 20, 50);
    } else if (has("冬") || has("雪")) {
        p.emoji("⛄", w - 80, ground - 10, 100);
        for (int i = 0; i < 14; ++i) {
            p.ellipse(30 + noise(i, s + 1) * (w - 60), 30 + noise(i + 5, s + 2) * (sceneH - 60), 4, 4);
            p.fill(kWhite);
        }
    }
    GrumboArt::Figure f;
    f.mouth = panel == 2 ? 1 : panel == 3 ? 2 : 4;
    f.eyes = panel == 3 ? 2 : panel == 4 ? 1 : 0;
    f.armRight = panel == 1 ? 150 : panel == 4 ? 120 : 20;
    f.armLeft = panel == 4 ? 120 : 15;
    f.sit = has("坐") || has("吃") ? 1 : 0;
    double gx = panel % 2 ? w * 0.36 : w * 0.6;
    GrumboArt::drawFigure(p, f, gx, sceneH - 30, 250);
    if (s > 3 || has("石")) {
        CreatureArt::pebble(p, std::min(11, 1 + s / 11), panel % 2 ? gx + 150 : gx - 150, sceneH - 74, 44,
                            panel == 4 ? 1 : 0, 0);
    }
    const char* prop = propFor(text);
    if (*prop) {
        p.emoji(prop, panel % 2 ? w * 0.76 : w * 0.22, sceneH * 0.3, 96);
    }
    p.ellipse(46, 46, 26, 26);
    p.fill(Rgba::hex(0xffb830), true);
    p.stroke(kInk, 3);
    p.text(std::to_string(panel), 46, 46, 30, kWhite);
    p.rect(5, 5, w - 10, h - 10);
    p.stroke(kInk, 10);
}

void SceneryArt::plant(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    int stage = art.a, frame = art.b, variety = art.c;
    double sway = frame == 2 ? 0.06 : -0.04;
    double ground = h - 40;
    // A mound of earth under every stage.
    p.ellipse(w / 2, ground, w * 0.42, 26);
    p.fillVertical(Rgba::hex(0x8d6e63), Rgba::hex(0x5d4037), ground - 26, ground + 26, true);
    p.stroke(Rgba::hex(0x3e2723), 3);
    // At its tallest the stem leaves room above it for the flower or crop on top.
    double stem = 26 + std::min(stage, 5) * 26;
    p.save();
    p.translate(w / 2, ground - 10);
    p.rotate(sway);
    p.moveTo(0, 0);
    p.curveTo(-6, -stem * 0.4, 6, -stem * 0.7, 0, -stem);
    p.stroke(Rgba::hex(0x2e7d32), 6 + stage);
    int leaves = std::min(stage, 5) * 2;
    for (int i = 0; i < leaves; ++i) {
        double y = -stem * (0.25 + 0.7 * i / std::max(1, leaves));
        int side = i % 2 ? 1 : -1;
        p.save();
        p.translate(0, y);
        p.rotate(side * 0.7);
        p.ellipse(side * 22, 0, 24 + stage * 2, 10 + stage);
        p.fill(Rgba::hex(0x66bb6a), true);
        p.stroke(Rgba::hex(0x2e7d32), 2);
        p.restore();
    }
    if (stage == 4) {
        for (int side : {-1, 1}) {
            p.ellipse(side * 14, -stem, 9, 12);
            p.fill(Rgba::hex(0xaed581), true);
            p.stroke(Rgba::hex(0x558b2f), 2);
        }
    }
    if (stage >= 5) {
        const char* flowers[] = {"🌸", "🌼", "🌺"};
        const char* crops[] = {"🍅", "🥕", "🍆"};
        const char* glyph = stage == 5 ? flowers[(variety - 1) % 3] : crops[(variety - 1) % 3];
        p.emoji(glyph, 0, -stem - 10, 70);
        p.emoji(glyph, -44, -stem * 0.6, 50);
        p.emoji(glyph, 44, -stem * 0.55, 50);
    }
    p.restore();
    if (stage == 6) {
        for (int i = 0; i < 4; ++i) {
            p.sparkle(30 + noise(i, frame) * (w - 60), 20 + noise(i + 4, frame) * (h * 0.5), 12,
                      Rgba::hex(0xfff176));
        }
    }
}

void SceneryArt::soil(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    int step = art.a;
    double ground = h - 30;
    // Half the height of the mound: 18 at step 1 and 50 at step 5.
    double mound = 10 + step * 8;
    p.ellipse(w / 2, ground, w * 0.44, mound);
    p.fillVertical(Rgba::hex(0x8d6e63), Rgba::hex(0x5d4037), ground - mound, ground + mound, true);
    p.stroke(Rgba::hex(0x3e2723), 3);
    if (step <= 2) {
        // The step cancels out, so the seed always lies 18 above ground while the top of the mound
        // rises from 18 to 26. It seems to sink into the earth and is gone from step 3 on.
        p.emoji("🫘", w / 2, ground - mound - 8 + step * 8, 34);
    }
    // Earth falls on the seed.
    for (int i = 0; i < step * 3; ++i) {
        // Three more crumbs per step, spread over the middle 40 percent of the width and 20 to 60
        // above the mound.
        p.ellipse(w * 0.3 + noise(i, step) * w * 0.4, ground - mound - 20 - noise(i + 7, step) * 40, 6, 5);
        p.fill(Rgba::hex(0x6d4c41));
    }
    // Watering starts at step 4, and step 5 keeps the drop and adds the sprout.
    if (step >= 4) {
        p.emoji("💧", w * 0.72, ground - mound - 30, 30);
    }
    if (step == 5) {
        p.emoji("🌱", w / 2, ground - mound - 14, 34);
    }
}

void SceneryArt::platform(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    switch (art.a) {
    case 5: // plain grass step
        p.roundRect(3, 6, w - 6, h - 9, 10);
        p.fillVertical(Rgba::hex(0xa1887f), Rgba::hex(0x6d4c41), 6, h, true);
        p.stroke(kInk, 2.5);
        p.roundRect(2, 2, w - 4, 14, 7);
        p.fill(Rgba::hex(0x7cb342), true);
        p.stroke(Rgba::hex(0x33691e), 2);
        break;
    case 1:   // breakable: cracked planks
    case 2: { // fading away
        // Kind 2 is the same plank at 45 percent opacity. The alpha goes into each colour below,
        // so a new colour here needs it too.
        double alpha = art.a == 2 ? 0.45 : 1.0;
        p.roundRect(3, 4, w - 6, h - 8, 6);
        p.fillVertical(Rgba::hex(0xdeb887, alpha), Rgba::hex(0xa0522d, alpha), 4, h, true);
        p.stroke(Rgba::hex(0x5d3a1a, alpha), 2.5);
        p.moveTo(w * 0.3, 4);
        p.lineTo(w * 0.36, h * 0.5);
        p.lineTo(w * 0.3, h - 4);
        p.moveTo(w * 0.68, 4);
        p.lineTo(w * 0.62, h * 0.55);
        p.lineTo(w * 0.7, h - 4);
        p.stroke(Rgba::hex(0x3e2723, alpha), 2.5);
        break;
    }
    case 3: // a log that crumbles when stood on
    case 4:
        for (int half = 0; half < 2; ++half) {
            double gap = art.a == 4 ? 10 : 0, drop = art.a == 4 ? 5 : 0;
            // Kind 3 is whole, with its halves meeting in the middle. Kind 4 is broken: the halves
            // are 10 apart and the right one hangs 5 lower. At w = 120 they cover 3 to 55 and 65
            // to 117.
            double x = half ? w / 2 + gap / 2 : 3, lw = w / 2 - 3 - gap / 2;
            p.roundRect(x, 5 + half * drop, lw, h - 10, (h - 10) / 2);
            p.fillVertical(Rgba::hex(0xbc8f5a), Rgba::hex(0x7a4f2a), 5, h - 5, true);
            p.stroke(kInk, 2.5);
        }
        for (int i = 0; i < 3; ++i) {
            // The grain marks sit at fixed places, 20, 60 and 100, so they suit a platform about
            // 120 wide.
            p.ellipse(20 + i * 40, h / 2, 6, 4);
            p.stroke(Rgba::hex(0x5d3a1a), 1.5);
        }
        break;
    case 6: // a moving metal bar
        p.roundRect(3, 5, w - 6, h - 10, 8);
        p.fillVertical(Rgba::hex(0x90caf9), Rgba::hex(0x1e88e5), 5, h - 5, true);
        p.stroke(Rgba::hex(0x0d47a1), 2.5);
        for (int side : {-1, 1}) {
            // Arrowheads at 20 and 80 percent of the width. Multiplying by side mirrors them, so
            // both point outwards.
            double x = w / 2 + side * w * 0.3;
            p.moveTo(x + side * 10, h / 2);
            p.lineTo(x - side * 4, h / 2 - 7);
            p.lineTo(x - side * 4, h / 2 + 7);
            p.closePath();
            p.fill(kWhite);
        }
        break;
    // Also drawn for every value that has no case of its own.
    default: { // a cloud step with a bird sitting on it
        p.ellipse(w * 0.3, h * 0.6, w * 0.22, h * 0.38);
        p.ellipse(w * 0.55, h * 0.5, w * 0.25, h * 0.45);
        p.ellipse(w * 0.78, h * 0.62, w * 0.2, h * 0.36);
        p.fill(kWhite, true);
        p.stroke(Rgba::hex(0x90a4ae), 2);
        p.emoji("🐦", w * 0.5, h * 0.4, h * 0.75);
        break;
    }
    }
}

void SceneryArt::howto(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    p.roundRect(4, 4, w - 8, h - 8, 30);
    p.fill(Rgba::hex(0xfffdf0), true);
    p.stroke(Rgba::hex(0xffa726), 6);
    p.paragraph("倾斜手机，\n让大叔跳到踏板上！", w * 0.08, 18, w * 0.84, h * 0.3, 28, kInk);
    // The game top shows its OK button (220 x 90) at the card's centre, below the card: a window of
    // the button's shape lets it show, and nothing else behind.
    double holeW = 216, holeH = 88;
    // The hole is 2 narrower at each side and 1 lower at top and bottom than the button, so the
    // card overlaps the button's edge and no gap appears between them.
    p.roundRect((w - holeW) / 2, (h - holeH) / 2, holeW, holeH, holeH / 2);
    p.cutPath();
    // Cutting used up the path, so the rim is traced again, 3 further out and with a radius larger
    // by the same amount to stay parallel.
    p.roundRect((w - holeW) / 2 - 3, (h - holeH) / 2 - 3, holeW + 6, holeH + 6, holeH / 2 + 3);
    p.stroke(Rgba::hex(0xffcc80), 3);
    // Below: the phone tilted to one side, and the arrow the way Grumbo then moves.
    double tilt = art.a == 1 ? -0.35 : 0.35;
    // Phone, screen and figure share this transform, so they tilt together, by about 20 degrees to
    // the left for art.a = 1 and to the right otherwise. At 0.62 the 110 x 190 phone is drawn
    // about 68 x 118.
    p.save();
    p.translate(w * 0.27, h * 0.8);
    p.rotate(tilt);
    p.scale(0.62, 0.62);
    p.roundRect(-55, -95, 110, 190, 16);
    p.fill(Rgba::hex(0x37474f), true);
    p.stroke(kInk, 3);
    p.roundRect(-45, -80, 90, 160, 8);
    p.fill(Rgba::hex(0xbbdefb));
    GrumboArt::Figure f;
    f.armLeft = f.armRight = 150;
    f.mouth = 4;
    // Feet at 60 and a height of 110 put his head near -50, inside the screen, which spans -80 to
    // 80.
    GrumboArt::drawFigure(p, f, 0, 60, 110);
    p.restore();
    // Every x offset of the arrow is multiplied by dir, so one set of points serves both
    // directions. The shaft ends at 40 and the head begins at 30, and this overlap hides the
    // joint.
    double dir = art.a == 1 ? -1 : 1;
    double ax = w * 0.68, ay = h * 0.8;
    p.moveTo(ax - dir * 70, ay);
    p.lineTo(ax + dir * 40, ay);
    p.stroke(Rgba::hex(0xef5350), 14);
    p.moveTo(ax + dir * 75, ay);
    p.lineTo(ax + dir * 30, ay - 32);
    p.lineTo(ax + dir * 30, ay + 32);
    p.closePath();
    p.fill(Rgba::hex(0xef5350));
}

void SceneryArt::sparkle(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    bool large = art.a == 1;
    int frame = art.b;
    double cx = w / 2, cy = h / 2;
    p.ellipse(cx, cy, w * 0.45, h * 0.45);
    p.fillRadial(Rgba::hex(0xfffde7, 0.75), Rgba::hex(0xfff59d, 0.0), cx, cy, w * 0.45);
    if (large) {
        for (int i = 0; i < 16; ++i) {
            // Each ray fills a quarter of its 22.5 degree slot. Frame 2 turns the set by half a
            // slot, so its rays fall between those of the other frame and the light seems to
            // flicker.
            double a0 = i * 2 * kPi / 16 + (frame == 2 ? kPi / 16 : 0), a1 = a0 + kPi / 32;
            p.moveTo(cx, cy);
            p.lineTo(cx + std::cos(a0) * w * 0.5, cy + std::sin(a0) * h * 0.5);
            p.lineTo(cx + std::cos(a1) * w * 0.5, cy + std::sin(a1) * h * 0.5);
            p.closePath();
        }
        p.fill(Rgba::hex(0xfff176, 0.45));
    }
    int count = large ? 14 : 7;
    for (int i = 0; i < count; ++i) {
        // Radii run from 18 to 48 for the large kind and 10 to 32 for the small. The index shifts
        // of 20 and 40 keep size, x and y on separate numbers as long as count stays at 20 or
        // below; it is at most 14.
        double r = (large ? 18 : 10) + noise(i, frame) * (large ? 30 : 22);
        double x = w * 0.1 + noise(i + 20, frame) * w * 0.8, y = h * 0.1 + noise(i + 40, frame) * h * 0.8;
        p.sparkle(x, y, r, i % 3 ? Rgba::hex(0xfff59d) : Rgba::hex(0xffffff));
    }
    // The twinkle in the middle shrinks to four fifths in frame 2, from 90 to 72 or from 50 to 40,
    // so it pulses.
    p.sparkle(cx, cy, (large ? 90 : 50) * (frame == 2 ? 0.8 : 1.0), Rgba::hex(0xffffff));
}

void SceneryArt::effect(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    // The frame number becomes progress from 0 to 1: frame 17 gives 0.5 and frame 34 gives 1. All
    // the movement below depends on t alone.
    double t = art.b / 34.0;
    double cx = w / 2, cy = h / 2;
    // Spinning rays and a ring that grows: the friend's evolution light.
    p.ellipse(cx, cy, w * 0.48, h * 0.48);
    p.fillRadial(Rgba::hex(0xffffff, 0.9), Rgba::hex(0xffe082, 0.0), cx, cy, w * 0.48);
    for (int i = 0; i < 12; ++i) {
        // The rays make one full turn over the run, and each fills about 13 of its 30 degrees.
        double a0 = i * 2 * kPi / 12 + t * 2 * kPi, a1 = a0 + kPi / 14;
        p.moveTo(cx, cy);
        p.lineTo(cx + std::cos(a0) * w * 0.5, cy + std::sin(a0) * h * 0.5);
        p.lineTo(cx + std::cos(a1) * w * 0.5, cy + std::sin(a1) * h * 0.5);
        p.closePath();
    }
    const Rgba tint = Rgba::hex(0xff80ab).mix(Rgba::hex(0x80d8ff), t);
    // The tint goes from pink to light blue with t; its alpha is replaced by 0.5 so that the glow
    // shows through the rays.
    p.fill(Rgba{tint.r, tint.g, tint.b, 0.5});
    // The ring grows from 10 to 45 percent of the size while its opacity falls from 1 to 0.3.
    p.ellipse(cx, cy, w * 0.1 + t * w * 0.35, h * 0.1 + t * h * 0.35);
    p.stroke(Rgba::hex(0xffffff, 1.0 - t * 0.7), 10);
    for (int i = 0; i < 8; ++i) {
        // The eight twinkles circle against the rays, one and a half turns in all, and spiral out
        // from 15 to 40 percent of the width.
        double a = i * kPi / 4 - t * 3 * kPi;
        double r = w * (0.15 + 0.25 * t);
        p.sparkle(cx + std::cos(a) * r, cy + std::sin(a) * r, 18, Rgba::hex(0xfff59d));
    }
}

} // namespace assetgen
