/*
 * Paints creatures and half-eaten food from simple shapes and emoji, sized by the painter's canvas
 * so one routine serves several picture sizes. Animated pictures are not played here: each call
 * draws a single frame, and the frame number in the Art row selects the offsets, tilts and faces.
 * Friend pictures turn an action and frame into a position, mood and squash, then hand over to the
 * shared pebble routine. Drawing order matters throughout, since later shapes cover earlier ones.
 */
#include "tools/assetgen/CreatureArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgba kInk = Rgba::hex(0x3b2a20);
const Rgba kWhite = Rgba::hex(0xffffff);

struct Form {
    std::uint32_t body;
    const char* accessory; // worn on top; empty for none
    const char* name;
};
// The pebble family, one entry per friend form (the sample friend list's order, then the late forms).
const Form kForms[] = {
    {0xa9a9a9, "", "小圆石"},    {0xc8c4bc, "🎀", "圆石宝宝"},
    {0x8fa47a, "🌿", "青苔石"},   {0xc9a9a6, "🌸", "花花石"},
    {0xb39ddb, "💎", "水晶石"},   {0xd0c4b0, "🌈", "彩虹石"},
    {0xb0c4de, "🌙", "月光石"},   {0xe6cf7a, "⭐", "星星石"},
    {0xd98b6a, "🔥", "火焰石"},   {0xb8c8d8, "☁️", "云朵石"},
    {0x7d7468, "👑", "石头大王"}, {0xbfe3f2, "❄️", ""},
    {0xd9d36a, "⚡", ""},         {0x7fb3d5, "🌊", ""},
    {0x7cc05a, "🐸", ""},
};

} // namespace

// Draws in layers from the ground up: shadow, body, markings, face, then whatever is worn on top.
// Forms count from 1 and are clamped, so 0 draws the first entry and 99 the fifteenth. Mood 1
// closes the eyes happily, 2 opens the mouth, 3 is cross, and other values give the plain face.
// Positive squash flattens and widens the body; negative squash makes it taller and thinner.
void CreatureArt::pebble(Painter& p, int form, double cx, double cy, double r, int mood, double squash) {
    const Form& f = kForms[std::clamp(form, 1, 15) - 1];
    Rgba body = Rgba::hex(f.body);
    double rx = r * (1 + squash * 0.5), ry = r * 0.82 * (1 - squash);
    // With r = 100 and squash 0.12, ry is 72.16 and the centre moves down 9.84, so the lowest
    // point stays at cy + 82, just as with no squash.
    double by = cy + r * 0.82 - ry; // keep the bottom on the ground
    // Shadow, body, speckles, shine.
    p.ellipse(cx, cy + r * 0.86, rx * 0.9, r * 0.12);
    p.fill(Rgba::hex(0x000000, 0.18));
    p.ellipse(cx, by, rx, ry);
    p.fillRadial(body.mix(kWhite, 0.45), body.darker(0.78), cx - rx * 0.3, by - ry * 0.4, rx * 1.5, true);
    p.stroke(kInk, std::max(2.0, r / 18));
    if (form == 6) { // rainbow bands
        const std::uint32_t bands[] = {0xff6b6b, 0xffb74d, 0xfff176, 0x81c784, 0x64b5f6};
        for (int i = 0; i < 5; ++i) {
            // y grows downward, so angles between pi and 2 pi run over the top. Each band is a
            // tenth of rx smaller than the one before, from 0.95 down to 0.55.
            p.arc(cx, by + ry * 0.9, rx * (0.95 - i * 0.1), kPi * 1.12, kPi * 1.88);
            p.stroke(Rgba::hex(bands[i], 0.55), r * 0.08);
        }
    }
    if (form == 3) { // moss on top
        p.ellipse(cx - rx * 0.1, by - ry * 0.75, rx * 0.6, ry * 0.28);
        p.fill(Rgba::hex(0x5f9e3a, 0.9));
    }
    // Five speckles run from -0.5 to +0.5 of rx, alternating between two heights on the lower
    // half.
    for (int i = 0; i < 5; ++i) {
        p.ellipse(cx - rx * 0.5 + i * rx * 0.25, by + ry * (0.35 + (i % 2) * 0.2), r * 0.04, r * 0.03);
        p.fill(body.darker(0.6));
    }
    p.ellipse(cx - rx * 0.4, by - ry * 0.45, rx * 0.22, ry * 0.12);
    p.fill(Rgba::hex(0xffffff, 0.6));
    // Face.
    double ey = by - ry * 0.05, ex = rx * 0.32;
    for (int side : {-1, 1}) {
        if (mood == 1) { // happy closed eyes
            p.arc(cx + side * ex, ey + r * 0.05, r * 0.1, kPi * 1.1, kPi * 1.9);
            p.stroke(kInk, r * 0.06);
        } else if (mood == 3) { // cross
            p.moveTo(cx + side * ex - r * 0.1, ey - r * 0.12 + (side < 0 ? 0 : r * 0.06));
            p.lineTo(cx + side * ex + r * 0.1, ey - r * 0.06 + (side < 0 ? r * 0.06 : 0));
            p.stroke(kInk, r * 0.06);
            p.ellipse(cx + side * ex, ey + r * 0.04, r * 0.07, r * 0.08);
            p.fill(kInk);
        } else {
            p.ellipse(cx + side * ex, ey, r * 0.09, r * 0.12);
            p.fill(kInk);
            p.ellipse(cx + side * ex + r * 0.03, ey - r * 0.05, r * 0.035, r * 0.035);
            p.fill(kWhite);
        }
        p.ellipse(cx + side * ex * 1.5, ey + r * 0.18, r * 0.1, r * 0.06);
        p.fill(Rgba::hex(0xff8a80, 0.5));
    }
    // The mouth hangs from the eye line, so it follows the body when squash moves that. Eating is
    // tested first, so an eating frog shows the open mouth rather than its grin.
    double my = ey + r * 0.22;
    if (mood == 2) { // eating: a wide open mouth
        p.ellipse(cx, my + r * 0.04, r * 0.18, r * 0.16);
        p.fill(Rgba::hex(0x8a2b2b), true);
        p.stroke(kInk, r * 0.04);
    } else if (form == 15) { // the frog's wide grin
        p.arc(cx, my - r * 0.12, r * 0.32, kPi * 0.2, kPi * 0.8);
        p.stroke(kInk, r * 0.05);
    } else {
        p.arc(cx, my - r * 0.06, r * 0.12, kPi * 0.15, kPi * 0.85);
        p.stroke(kInk, r * 0.05);
    }
    // Form 15 takes this branch before its accessory is looked at, so the raised eyes stand in for
    // an emoji. An empty accessory string begins with its terminator, which makes the second test
    // false.
    if (form == 15) { // frog eyes on top
        for (int side : {-1, 1}) {
            p.ellipse(cx + side * rx * 0.45, by - ry * 0.85, r * 0.2, r * 0.2);
            p.fill(Rgba::hex(0x7cc05a), true);
            p.stroke(kInk, r * 0.04);
            p.ellipse(cx + side * rx * 0.45, by - ry * 0.85, r * 0.09, r * 0.11);
            p.fill(kInk);
        }
    } else if (f.accessory[0]) {
        p.emoji(f.accessory, cx + rx * 0.35, by - ry * 0.85, r * (form == 11 ? 0.8 : 0.7));
    }
    // Comes last so that it covers the mouth drawn earlier.
    if (form == 2) { // the baby's pacifier
        p.ellipse(cx, my + r * 0.02, r * 0.1, r * 0.1);
        p.fill(Rgba::hex(0x90caf9), true);
        p.stroke(kInk, r * 0.03);
    }
}

// Handles three cases: the anger mark, which ignores the form; the round button badge; and one
// frame of an action. Frames count from 1, and the action's frame count arrives in the colour
// field. An action that the switch does not know still draws a plain, resting pebble.
void CreatureArt::friendForm(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    if (art.b == Art::FriendAnger) {
        p.emoji("💢", w / 2, h / 2, art.c == 1 ? w * 0.7 : w * 0.92);
        return;
    }
    int form = art.a;
    if (art.b == 0) { // the friend button: a round badge with the form's face
        p.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3);
        p.fillRadial(Rgba::hex(0xfffbe6), Rgba::hex(0xffd180), w * 0.4, h * 0.35, w * 0.7, true);
        p.stroke(Rgba::hex(0xc77700), 4);
        pebble(p, form, w / 2, h * 0.44, w * 0.28, 0, 0);
        p.outlinedText("好友", w / 2, h * 0.82, h * 0.16, kWhite, Rgba::hex(0xc77700), 3);
        return;
    }
    int frame = art.c, count = std::max(1, int(art.colour));
    // Frame 3 of 5 gives t = 0.5. A count of 1 takes the other branch, which avoids dividing by
    // zero.
    double t = count > 1 ? double(frame - 1) / (count - 1) : 0; // 0..1 through the action
    double wave = std::sin(t * 2 * kPi);
    // Later forms are bigger: form 1 has a radius of 0.306 of the width and form 11 has 0.366,
    // where the growth stops.
    double r = w * (0.3 + std::min(form, 11) * 0.006);
    double cx = w / 2, cy = h * 0.56;
    int mood = 0;
    double squash = 0;
    double arms = 0;
    switch (art.b) {
    case Art::FriendNormal:
        squash = frame % 2 ? 0.04 : -0.02;
        mood = frame == 4 ? 1 : 0;
        break;
    case Art::FriendWalk:
        // Odd frames lift the body and stretch it, even frames land and flatten it; the lean to
        // the left lasts for frames 1 and 2.
        cy -= (frame % 2) * h * 0.06;
        cx += (frame <= 2 ? -1 : 1) * w * 0.03;
        squash = frame % 2 ? -0.05 : 0.06;
        break;
    case Art::FriendAction1: // a happy hop
        // The sine is 0 at both ends and 1 halfway, so the hop starts and ends on the ground and
        // peaks at 0.16 of the height. The squash flattens the body near take-off and landing and
        // stretches it in between.
        cy -= std::sin(t * kPi) * h * 0.16;
        squash = t < 0.15 || t > 0.85 ? 0.12 : -0.06;
        mood = 1;
        break;
    case Art::FriendAction2: // a wave and a sway
        cx += wave * w * 0.06;
        arms = 1 + wave;
        mood = frame % 3 == 0 ? 1 : 0;
        break;
    case Art::FriendEat:
        mood = frame % 2 ? 2 : 1;
        squash = frame % 2 ? -0.04 : 0.04;
        break;
    default:
        break;
    }
    p.save();
    if (art.b == Art::FriendAction2) {
        // Moves the origin to just below the pebble and back again, so the sway of up to 0.12
        // radians turns about the ground and not about the picture's corner.
        p.translate(cx, cy + r);
        p.rotate(wave * 0.12);
        p.translate(-cx, -(cy + r));
    }
    pebble(p, form, cx, cy, r, mood, squash);
    if (art.b == Art::FriendAction2) {
        for (int side : {-1, 1}) {
            // The angle is measured from straight up. As arms goes from 0 to 2, it goes from 0.6
            // to 1.6 radians, from raised to about level. Drawn before the restore, the arms sway
            // with the body.
            double a = side * (0.6 + arms * 0.5);
            double x0 = cx + side * r * 0.95, y0 = cy + r * 0.2;
            p.moveTo(x0, y0);
            p.lineTo(x0 + std::sin(a) * r * 0.45, y0 - std::cos(a) * r * 0.45);
            p.stroke(kInk, r * 0.12);
        }
    }
    p.restore();
    if (art.b == Art::FriendEat && frame % 2) {
        for (int i = 0; i < 3; ++i) {
            p.ellipse(cx - r * 0.3 + i * r * 0.3, cy + r * 0.75, r * 0.05, r * 0.05);
            p.fill(Rgba::hex(0xf2e6c9));
        }
    }
    // In this stretch of the action the hop is at least four fifths of its full height.
    if (art.b == Art::FriendAction1 && t > 0.3 && t < 0.7) {
        p.emoji("🎵", w * 0.85, h * 0.18, w * 0.2);
    }
}

// The id picks the figure, skin tone and glow colour, and the frame picks the bob, wing beat and
// sparkle angle. Ids must start at 1, because (id - 1) % 3 would be a negative index for 0. Three
// figures with six tones give 18 looks before they repeat: id 5 is the second figure with the
// first real tone.
void CreatureArt::fairy(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    int id = art.a, frame = art.b;
    const char* bodies[] = {"🧚", "🧚‍♀️", "🧚‍♂️"};
    const char* tones[] = {"", "🏻", "🏼", "🏽", "🏾", "🏿"};
    // Skin tones go right after the fairy, before any gender sign.
    std::string body = bodies[(id - 1) % 3];
    std::string tone = tones[((id - 1) / 3) % 6];
    if (!tone.empty()) {
        std::string base = "🧚";
        // The sizes are in bytes, so substr skips the whole fairy character and keeps whatever
        // follows it, such as the joiner and gender sign. The tone lands between the two.
        body = base + tone + body.substr(base.size());
    }
    // Turns the id into a hue from 0 up to 6, one whole number per sixth of the colour circle. Id
    // 1 gives 47 / 60 = 0.78, so x is 0.78 and the glow is red 1, green 0.78, blue 0.4. As 47 and
    // 360 share no factor, hues repeat only after 360 ids.
    double hue = std::fmod(id * 47.0, 360.0) / 60.0;
    double x = 1 - std::abs(std::fmod(hue, 2) - 1);
    Rgba glow;
    switch (int(hue)) {
    case 0:
        glow = {1, x, 0.4, 1};
        break;
    case 1:
        glow = {x, 1, 0.4, 1};
        break;
    case 2:
        glow = {0.4, 1, x, 1};
        break;
    case 3:
        glow = {0.4, x, 1, 1};
        break;
    case 4:
        glow = {x, 0.4, 1, 1};
        break;
    default:
        glow = {1, 0.4, x, 1};
        break;
    }
    double bob = frame == 2 ? -5 : frame == 3 ? 3 : 0;
    p.ellipse(w / 2, h / 2 + bob, w * 0.46, h * 0.46);
    p.fillRadial(Rgba{glow.r, glow.g, glow.b, 0.75}, Rgba{glow.r, glow.g, glow.b, 0}, w / 2, h / 2 + bob,
                 w * 0.46);
    // Shimmering wings behind the body, a different beat per frame.
    double spread = frame == 1 ? 0.9 : frame == 2 ? 1.05 : 0.75;
    for (int side : {-1, 1}) {
        p.save();
        // The origin moves to the wing's root first, so the rotation swings the wing about the
        // body. Multiplying by side mirrors the angle and the offset.
        p.translate(w / 2 + side * w * 0.1, h * 0.45 + bob);
        p.rotate(side * 0.5 * spread);
        p.ellipse(side * w * 0.16, -h * 0.08, w * 0.17 * spread, h * 0.22);
        p.fill(Rgba{glow.r * 0.5 + 0.5, glow.g * 0.5 + 0.5, glow.b * 0.5 + 0.5, 0.65}, true);
        p.stroke(Rgba::hex(0xffffff, 0.9), 2);
        p.restore();
    }
    p.emoji(body, w / 2, h * 0.48 + bob, w * 0.58);
    p.emoji(art.glyph, w * 0.76, h * 0.74 + bob * 0.5, w * 0.32);
    for (int i = 0; i < 3; ++i) {
        // The sparkles stand 120 degrees apart and turn 40 degrees a frame, so after frame 3 the
        // next step would match frame 1 and the loop has no jump.
        double a = (frame * 40 + i * 120) * kPi / 180;
        p.sparkle(w / 2 + std::cos(a) * w * 0.38, h / 2 + std::sin(a) * h * 0.36, w * 0.05,
                  Rgba::hex(0xfffde7));
    }
}

// Works in hundredths of size around (cx, cy), except for the line widths, which stay fixed. The
// leaves come first and reach 4 units below the top of the root, which covers their lower ends.
void CreatureArt::daikon(Painter& p, double cx, double cy, double size) {
    double s = size / 100;
    for (int i = -1; i <= 1; ++i) {
        p.ellipse(cx + i * 12 * s, cy - 36 * s, 9 * s, 22 * s);
        p.fill(Rgba::hex(0x4caf50), true);
        p.stroke(Rgba::hex(0x2e7d32), 2);
    }
    p.moveTo(cx - 22 * s, cy - 18 * s);
    p.curveTo(cx - 24 * s, cy + 20 * s, cx - 6 * s, cy + 44 * s, cx, cy + 50 * s);
    p.curveTo(cx + 6 * s, cy + 44 * s, cx + 24 * s, cy + 20 * s, cx + 22 * s, cy - 18 * s);
    p.closePath();
    p.fillVertical(Rgba::hex(0xfafafa), Rgba::hex(0xe0e0d8), cy - 18 * s, cy + 50 * s, true);
    p.stroke(Rgba::hex(0x9e9e9e), 2.5);
    for (int k = 0; k < 3; ++k) {
        p.moveTo(cx - 10 * s, cy + (k * 14) * s);
        p.lineTo(cx - 2 * s, cy + (k * 14 + 2) * s);
        p.stroke(Rgba::hex(0xbdbdbd), 1.5);
    }
}

// Frame 1 is the whole food, and frame n has n - 1 bites. The glyph is an emoji except for the
// word daikon, which calls the hand-drawn radish.
void CreatureArt::foodEaten(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    int frame = art.b;
    if (art.glyph == "daikon") {
        daikon(p, w / 2, h / 2, w * 0.85);
    } else {
        p.emoji(art.glyph, w / 2, h / 2, w * 0.86);
    }
    // Bites out of the top right, more with every frame.
    for (int i = 1; i < frame; ++i) {
        // Each bite starts further down and to the left: the first is centred at 0.78 of the width
        // and 0.2 of the height, the second at 0.58 and 0.38. Three overlapping holes make up one
        // bite.
        double bx = w * (0.78 - (i - 1) * 0.2), by = h * (0.2 + (i - 1) * 0.18);
        for (int k = -1; k <= 1; ++k) {
            p.punch(bx + k * w * 0.09, by + k * h * 0.05, w * 0.17);
        }
    }
    if (frame > 1) {
        for (int i = 0; i < frame; ++i) {
            p.ellipse(w * (0.2 + i * 0.18), h * 0.92, w * 0.03, h * 0.025);
            p.fill(Rgba::hex(0xd7b98a));
        }
    }
}

void CreatureArt::critter(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    int frame = art.b;
    switch (art.a) {
    case 0:
    case 1: { // the cockroach, plain or behind a mosaic
        p.save();
        p.translate(w / 2, h / 2);
        p.rotate((frame == 1 ? -1 : 1) * 0.12);
        p.emoji(art.glyph, 0, 0, w * 0.88);
        p.restore();
        if (art.a == 1) {
            // Pixelate: average 10-point blocks of the picture just drawn.
            cairo_t* c = static_cast<cairo_t*>(p.context());
            cairo_surface_t* s = cairo_get_target(c);
            // Cairo may still hold drawing that has not reached the pixels, so flush before
            // reading them. The code below needs an image surface with 4 bytes per pixel, and it
            // works in raw pixels, outside the painter's transform.
            cairo_surface_flush(s);
            unsigned char* data = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s);
            const int block = 10;
            for (int by = 0; by < int(h); by += block) {
                for (int bx = 0; bx < int(w); bx += block) {
                    unsigned sum[4] = {0, 0, 0, 0}, n = 0;
                    // The min calls cut blocks off at the right and bottom edges, and n counts
                    // only the pixels visited. On a picture 64 wide the last block covers columns
                    // 60 to 63, so it averages 40 pixels rather than 100.
                    for (int y = by; y < std::min(int(h), by + block); ++y) {
                        for (int x = bx; x < std::min(int(w), bx + block); ++x) {
                            unsigned char* px = data + y * stride + x * 4;
                            for (int k = 0; k < 4; ++k) {
                                sum[k] += px[k];
                            }
                            ++n;
                        }
                    }
                    for (int y = by; y < std::min(int(h), by + block); ++y) {
                        for (int x = bx; x < std::min(int(w), bx + block); ++x) {
                            unsigned char* px = data + y * stride + x * 4;
                            for (int k = 0; k < 4; ++k) {
                                px[k] = static_cast<unsigned char>(sum[k] / n);
                            }
                        }
                    }
                }
            }
            // Tells cairo that the pixels changed behind its back; without it, later drawing could
            // use stale contents. The speed lines come afterwards and so stay sharp.
            cairo_surface_mark_dirty(s);
        }
        // Speed lines behind it.
        for (int i = 0; i < 3; ++i) {
            p.moveTo(w * 0.86, h * (0.35 + i * 0.15));
            p.lineTo(w * (0.98 - (frame == 1 ? 0 : 0.04)), h * (0.35 + i * 0.15));
            p.stroke(Rgba::hex(0x5d4037, 0.6), 2);
        }
        break;
    }
    case 2: { // the halser, a farmer who keeps the plot
        double bob = frame == 2 ? -4 : 0;
        // The shadow takes no bob, so the figure seems to lift off the ground.
        p.ellipse(w / 2, h - 8, w * 0.35, 6);
        p.fill(Rgba::hex(0x000000, 0.2));
        p.emoji(art.glyph, w / 2, h * 0.48 + bob, w * 0.85);
        if (art.c == 2) {
            p.emoji("💧", w * 0.84, h * 0.7 + (frame == 2 ? 6 : 0), w * 0.2);
        } else if (art.c == 3) {
            p.emoji("🧺", w * 0.78, h * 0.8, w * 0.34);
            p.emoji("❗", w * 0.86, h * 0.14, w * 0.22);
        } else {
            p.emoji("🌱", w * 0.18, h * 0.84, w * 0.22);
        }
        break;
    }
    default: { // a dwarf with a pointed red cap
        double bob = frame == 2 ? -3 : 0;
        p.emoji(art.glyph, w / 2, h * 0.6 + bob, w * 0.72);
        p.moveTo(w * 0.22, h * 0.34 + bob);
        // The tip leans to the right in frame 2 while the base only bobs. The white brim is drawn
        // last, over the lower edge of the cap.
        p.lineTo(w * (frame == 2 ? 0.62 : 0.5), h * 0.02 + bob);
        p.lineTo(w * 0.78, h * 0.34 + bob);
        p.closePath();
        p.fill(Rgba::hex(0xe53935), true);
        p.stroke(kInk, 2);
        p.ellipse(w / 2, h * 0.35 + bob, w * 0.3, h * 0.05);
        p.fill(kWhite);
        break;
    }
    }
}

// Two frames rock the emoji about its centre: frame 2 is smaller, lower and turned one way, any
// other frame larger, higher and turned the other way.
void CreatureArt::enemy(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    double s = art.b == 2 ? 0.8 : 0.9;
    p.save();
    p.translate(w / 2, h / 2 + (art.b == 2 ? 3 : -3));
    p.rotate(art.b == 2 ? 0.1 : -0.1);
    p.emoji(art.glyph, 0, 0, w * s);
    p.restore();
}

void CreatureArt::flies(Painter& p) {
    double w = p.width(), h = p.height();
    p.emoji("🪰", w / 2, h / 2, w * 0.7);
    for (int side : {-1, 1}) {
        // The arcs are 72 degrees wide and mirror each other. Each side needs its own pair of
        // angles, because the start must come before the end.
        p.arc(w / 2 + side * w * 0.05, h / 2, w * 0.45, side < 0 ? kPi * 0.8 : -kPi * 0.2,
              side < 0 ? kPi * 1.2 : kPi * 0.2);
        p.stroke(Rgba::hex(0x333333, 0.6), 1.5);
    }
}

// The tilt and the side of the dust change together. The three puffs step right and upward while
// growing from 8 to 12 in half-width.
void CreatureArt::broom(Painter& p, const Art& art) {
    double w = p.width(), h = p.height();
    p.save();
    p.translate(w / 2, h / 2);
    p.rotate(art.a == 1 ? -0.35 : 0.2);
    p.emoji("🧹", 0, 0, h * 0.85);
    p.restore();
    for (int i = 0; i < 3; ++i) {
        p.ellipse(w * (art.a == 1 ? 0.25 : 0.7) + i * 10, h - 16 - i * 6, 8 + i * 2, 6);
        p.fill(Rgba::hex(0xbfb3a0, 0.55));
    }
}

} // namespace assetgen
