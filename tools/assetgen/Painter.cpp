/*
 * Turns drawing calls into pixels through one Cairo context on an in-memory image surface, with
 * Pango laying out the text. Path calls add to a single current path, and a paint, clip or cut
 * call then uses it up unless its `keep` flag holds it for the next one. The transform and clip
 * are shared by all drawing and last until the matching restore, so saves and restores must
 * balance. Text calls build a layout, measure it, place it from its extents and release it. The
 * pixels leave as a copy in a new image, so drawing can go on afterwards.
 */
#include "tools/assetgen/Painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace assetgen {

namespace {

constexpr const char* kTextFamily = "Noto Sans CJK SC";
constexpr const char* kEmojiFamily = "Noto Color Emoji";

cairo_t* cr(void* p) {
    return static_cast<cairo_t*>(p);
}

} // namespace

// Takes 0xRRGGBB; bits above the low 24 are ignored. For example, 0xff80ab gives r 1.0, g 128/255
// = 0.50 and b 171/255 = 0.67.
Rgba Rgba::hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Linear blend, alpha included: t = 0 gives this colour, t = 1 the other. t isn't clamped, so
// values outside 0..1 run past both ends.
Rgba Rgba::mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Weighs the channels by perceived brightness, then squeezes the result into 0.08..0.93: black
// becomes 0.08 and white 0.93, so neither extreme survives. Alpha is kept.
Rgba Rgba::grey() const {
    double l = 0.3 * r + 0.59 * g + 0.11 * b;
    return {l * 0.85 + 0.08, l * 0.85 + 0.08, l * 0.85 + 0.08, a};
}

// The surface starts fully transparent. Round joins and caps are set once here and hold for later
// strokes.
Painter::Painter(int width, int height) : m_width(width), m_height(height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    m_surface = surface;
    m_cr = cairo_create(surface);
    cairo_set_line_join(cr(m_cr), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr(m_cr), CAIRO_LINE_CAP_ROUND);
}

Painter::~Painter() {
    cairo_destroy(cr(m_cr));
    cairo_surface_destroy(static_cast<cairo_surface_t*>(m_surface));
}

// Saves the transform, clip and line settings, but not the current path, which Cairo keeps outside
// the saved state.
void Painter::save() {
    cairo_save(cr(m_cr));
}
void Painter::restore() {
    cairo_restore(cr(m_cr));
}
// Transforms pile up: each one acts in the space left by those before it, so translating and then
// rotating turns about the new origin.
void Painter::translate(double x, double y) {
    cairo_translate(cr(m_cr), x, y);
}
void Painter::rotate(double radians) {
    cairo_rotate(cr(m_cr), radians);
}
void Painter::scale(double sx, double sy) {
    cairo_scale(cr(m_cr), sx, sy);
}
void Painter::moveTo(double x, double y) {
    cairo_move_to(cr(m_cr), x, y);
}
void Painter::lineTo(double x, double y) {
    cairo_line_to(cr(m_cr), x, y);
}
void Painter::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr(m_cr), x1, y1, x2, y2, x3, y3);
}
void Painter::closePath() {
    cairo_close_path(cr(m_cr));
}
void Painter::rect(double x, double y, double w, double h) {
    cairo_rectangle(cr(m_cr), x, y, w, h);
}

// The radius is limited to half the shorter side, so the corners never overlap: a 40 x 14 box with
// r = 20 gets r = 7 and round ends. The arcs run clockwise from the top right, and Cairo adds the
// straight sides between them.
void Painter::roundRect(double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_t* c = cr(m_cr);
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(c, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(c, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(c);
}

void Painter::ellipse(double cx, double cy, double rx, double ry) {
    // A zero scale would put the Cairo context into an error state and stop all later drawing, so
    // an empty ellipse adds nothing to the path.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_t* c = cr(m_cr);
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, rx, ry);
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(c);
    // Restoring before any painting drops the scale but keeps the path, so a later stroke has an
    // even width all round instead of a stretched one.
    cairo_restore(c);
}

void Painter::arc(double cx, double cy, double r, double from, double to) {
    // A fresh sub-path keeps Cairo from drawing a line from the previous point to the start of the
    // arc. Angles are in radians and grow clockwise, as y points down.
    cairo_new_sub_path(cr(m_cr));
    cairo_arc(cr(m_cr), cx, cy, r, from, to);
}
void Painter::arcOn(double cx, double cy, double r, double from, double to) {
    cairo_arc(cr(m_cr), cx, cy, r, from, to);
}

// Walks ten corners, 36 degrees apart, starting straight up; even ones lie at `r`, odd ones at `r
// * inner`.
void Painter::starPath(double cx, double cy, double r, double inner) {
    for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double rr = i % 2 ? r * inner : r;
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        i == 0 ? moveTo(x, y) : lineTo(x, y);
    }
    closePath();
}

// Each edge is a curve whose two control points coincide close to the centre (13 units off on each
// axis for r = 100), which pulls the sides inward and leaves four sharp tips.
void Painter::sparkle(double cx, double cy, double r, const Rgba& c) {
    const double k = r * 0.13;
    moveTo(cx, cy - r);
    curveTo(cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    curveTo(cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    curveTo(cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    curveTo(cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    closePath();
    fill(c);
}

// With `keep` the path stays, so the same shape can be stroked next; without it the next shape
// starts from an empty path.
void Painter::fill(const Rgba& col, bool keep) {
    cairo_set_source_rgba(cr(m_cr), col.r, col.g, col.b, col.a);
    keep ? cairo_fill_preserve(cr(m_cr)) : cairo_fill(cr(m_cr));
}

void Painter::stroke(const Rgba& col, double width, bool keep) {
    cairo_set_source_rgba(cr(m_cr), col.r, col.g, col.b, col.a);
    cairo_set_line_width(cr(m_cr), width);
    keep ? cairo_stroke_preserve(cr(m_cr)) : cairo_stroke(cr(m_cr));
}

// The gradient runs from y0 to y1 in the current coordinates, whatever the shape's own height;
// parts beyond either end take the nearer end colour.
void Painter::fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr(m_cr), p);
    keep ? cairo_fill_preserve(cr(m_cr)) : cairo_fill(cr(m_cr));
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
}

void Painter::fillRadial(const Rgba& inner, const Rgba& outer, double cx, double cy, double r, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr(m_cr), p);
    keep ? cairo_fill_preserve(cr(m_cr)) : cairo_fill(cr(m_cr));
    cairo_pattern_destroy(p);
}

// Narrows the existing clip and uses up the path. A clip can't be widened again except by
// restoring a state saved before it.
void Painter::clip() {
    cairo_clip(cr(m_cr));
}

void Painter::clear(const Rgba& col) {
    cairo_save(cr(m_cr));
    // SOURCE replaces the pixels, alpha included, where the default operator would blend a
    // see-through colour over the old ones.
    cairo_set_operator(cr(m_cr), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr(m_cr), col.r, col.g, col.b, col.a);
    cairo_paint(cr(m_cr));
    cairo_restore(cr(m_cr));
}

// Drawing goes to a temporary group until endLayer, so overlapping shapes fade as one picture
// instead of showing through each other. The two calls must pair up, and state changed in between
// is undone.
void Painter::beginLayer() {
    cairo_push_group(cr(m_cr));
}

void Painter::endLayer(double alpha) {
    cairo_pop_group_to_source(cr(m_cr));
    cairo_paint_with_alpha(cr(m_cr), alpha);
}

void Painter::punch(double cx, double cy, double r) {
    cairo_save(cr(m_cr));
    // CLEAR wipes colour and alpha inside the path, leaving transparency there and the rest
    // untouched.
    cairo_set_operator(cr(m_cr), CAIRO_OPERATOR_CLEAR);
    ellipse(cx, cy, r, r);
    cairo_fill(cr(m_cr));
    cairo_restore(cr(m_cr));
}

void Painter::cutPath() {
    cairo_save(cr(m_cr));
    cairo_set_operator(cr(m_cr), CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr(m_cr));
    cairo_restore(cr(m_cr));
}

void Painter::fillRect(double x, double y, double w, double h, const Rgba& col) {
    rect(x, y, w, h);
    fill(col);
}

// Returns a new PangoLayout that the caller must release with g_object_unref. It is passed as
// void*, so the header needs no Pango types.
void* Painter::textLayout(const std::string& text, double size, bool bold, const char* family) const {
    PangoLayout* layout = pango_cairo_create_layout(cr(m_cr));
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in pixels rather than points, so the text doesn't depend on a screen
    // resolution setting.
    pango_font_description_set_absolute_size(desc, std::max(1.0, size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), int(text.size()));
    return layout;
}

void Painter::text(const std::string& text, double cx, double cy, double size, const Rgba& col,
                   double maxWidth, bool bold) {
    outlinedText(text, cx, cy, size, col, col, 0, maxWidth);
    (void)bold;
}

void Painter::outlinedText(const std::string& text, double cx, double cy, double size, const Rgba& fillColour,
                           const Rgba& outline, double outlineWidth, double maxWidth) {
    PangoLayout* layout = static_cast<PangoLayout*>(textLayout(text, size, true, kTextFamily));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double s = 1.0;
    if (maxWidth > 0 && logical.width > maxWidth) {
        // Too wide a text is scaled as a whole: 600 wide with a limit of 300 gives s = 0.5. Short
        // texts are never enlarged.
        s = maxWidth / logical.width;
    }
    cairo_t* c = cr(m_cr);
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, s, s);
    // Puts the middle of the logical box on the origin: a 200 x 40 box at (0, 0) starts at (-100,
    // -20).
    cairo_move_to(c, -logical.width / 2.0 - logical.x, -logical.height / 2.0 - logical.y);
    if (outlineWidth > 0) {
        pango_cairo_layout_path(c, layout);
        cairo_set_source_rgba(c, outline.r, outline.g, outline.b, outline.a);
        // The stroke straddles the glyph edge and the fill then covers its inner half, hence the
        // doubling. Dividing by `s` cancels the scale: width 5 at s = 0.5 is set as 20, drawn as
        // 10, and 5 shows outside.
        cairo_set_line_width(c, outlineWidth * 2 / s);
        cairo_stroke(c);
        // Stroking used up the path and with it the current point, so the start is set again for
        // the fill.
        cairo_move_to(c, -logical.width / 2.0 - logical.x, -logical.height / 2.0 - logical.y);
    }
    cairo_set_source_rgba(c, fillColour.r, fillColour.g, fillColour.b, fillColour.a);
    pango_cairo_show_layout(c, layout);
    cairo_restore(c);
    g_object_unref(layout);
}

// Shrinks by laying out again at a smaller font size rather than by scaling, since the line breaks
// change with the size. Starting at 28 it tries 25.2, then 22.68, and stops once the text fits or
// the size is 8 or less.
void Painter::paragraph(const std::string& text, double x, double y, double w, double h, double size,
                        const Rgba& col) {
    PangoLayout* layout = static_cast<PangoLayout*>(textLayout(text, size, true, kTextFamily));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout, int(w * PANGO_SCALE));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Shrink long texts until they fit the box.
    while (logical.height > h && size > 8) {
        size *= 0.9;
        g_object_unref(layout);
        layout = static_cast<PangoLayout*>(textLayout(text, size, true, kTextFamily));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_width(layout, int(w * PANGO_SCALE));
        pango_layout_get_pixel_extents(layout, &ink, &logical);
    }
    cairo_t* c = cr(m_cr);
    // The layout is as wide as the box and centres its own lines, so x is simply the left edge;
    // only the height is centred here.
    cairo_move_to(c, x, y + (h - logical.height) / 2.0 - logical.y);
    cairo_set_source_rgba(c, col.r, col.g, col.b, col.a);
    pango_cairo_show_layout(c, layout);
    g_object_unref(layout);
}

void Painter::emoji(const std::string& glyph, double cx, double cy, double size, double alpha) {
    // Laid out at the font's bitmap size, then scaled, so the glyph fills `size` whatever its
    // own margins are.
    PangoLayout* layout = static_cast<PangoLayout*>(textLayout(glyph, 109, false, kEmojiFamily));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Text without ink, such as a space, has nothing to scale and would divide by zero below.
    if (ink.width <= 0 || ink.height <= 0) {
        g_object_unref(layout);
        return;
    }
    double s = size / std::max(ink.width, ink.height);
    cairo_t* c = cr(m_cr);
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, s, s);
    // Applied after the scale, so the offset is in layout pixels: it brings the centre of the ink
    // box to (cx, cy).
    cairo_translate(c, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    cairo_move_to(c, 0, 0);
    // Colour glyphs bring their own colours and ignore the source's alpha, so fading needs a group
    // painted at `alpha`.
    if (alpha < 1.0) {
        cairo_push_group(c);
        pango_cairo_show_layout(c, layout);
        cairo_pop_group_to_source(c);
        cairo_paint_with_alpha(c, alpha);
    } else {
        pango_cairo_show_layout(c, layout);
    }
    cairo_restore(c);
    g_object_unref(layout);
}

void Painter::drawImage(const pk::Image& image, double x, double y, double w, double h) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return;
    }
    // Both sides hold premultiplied ARGB32, so the pixels are shared as they are.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels())), CAIRO_FORMAT_ARGB32,
        image.width(), image.height(), image.stride() * 4);
    // The tighter side decides: a 200 x 100 picture in a 100 x 100 box gets s = 0.5 and lies 25
    // below the top edge.
    double s = std::min(w / image.width(), h / image.height());
    cairo_t* c = cr(m_cr);
    cairo_save(c);
    cairo_translate(c, x + (w - image.width() * s) / 2, y + (h - image.height() * s) / 2);
    cairo_scale(c, s, s);
    cairo_set_source_surface(c, source, 0, 0);
    // The filter belongs to the source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    cairo_paint(c);
    // Drops the context's hold on the borrowed pixels, so the destroy below ends the last use of
    // them before `image` can go away.
    cairo_restore(c);
    cairo_surface_destroy(source);
}

pk::Image Painter::image(bool opaque) const {
    cairo_surface_t* surface = static_cast<cairo_surface_t*>(m_surface);
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    pk::Image out = pk::Image::create(m_width, m_height, opaque);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        std::uint32_t* dst = out.pixels() + std::size_t(y) * std::size_t(out.stride());
        if (opaque) {
            for (int x = 0; x < m_width; ++x) {
                // Only the alpha is forced. As the colours are premultiplied, see-through pixels
                // look as if laid over black: half-clear white 0x80808080 becomes the grey
                // 0xff808080.
                dst[x] = row[x] | 0xff000000u;
            }
        } else {
            std::memcpy(dst, row, std::size_t(m_width) * 4);
        }
    }
    out.markDirty();
    return out;
}

} // namespace assetgen
