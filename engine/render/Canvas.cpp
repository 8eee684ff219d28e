#include "engine/render/Canvas.h"

#include "engine/render/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <numbers>

namespace pk {

namespace {

cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// Cairo's error state is sticky: a singular matrix would silence the canvas for good, so such
// draws (a node scaled to zero) are dropped before they reach it.
bool invertible(const cairo_matrix_t& m) {
    double det = m.xx * m.yy - m.xy * m.yx;
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.x0) && std::isfinite(m.y0);
}

double channel(unsigned char c) {
    return c / 255.0;
}

void setColor(cairo_t* cr, Color4B color, float opacity) {
    cairo_set_source_rgba(cr, channel(color.r), channel(color.g), channel(color.b),
                          channel(color.a) * std::clamp(opacity, 0.0f, 1.0f));
}

// Starts a path through `points` (at least one), left open.
void addPath(cairo_t* cr, const std::vector<Point>& points) {
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
}

} // namespace

struct Canvas::Impl {
    cairo_t* cr = nullptr;
    ~Impl() {
        if (cr) {
            cairo_destroy(cr);
        }
    }
};

Canvas::Canvas(int pixelWidth, int pixelHeight)
    : m_width(std::max(1, pixelWidth)),
      m_height(std::max(1, pixelHeight)), m_designSize{float(m_width), float(m_height)},
      m_image(Image::create(m_width, m_height)), m_impl(std::make_unique<Impl>()) {
    m_impl->cr = cairo_create(static_cast<cairo_surface_t*>(m_image.surface()));
}

Canvas::~Canvas() = default;

void Canvas::setDesignSize(Size designSize) {
    if (designSize.width <= 0 || designSize.height <= 0) {
        return;
    }
    m_designSize = designSize;
    m_scale = std::min(m_width / designSize.width, m_height / designSize.height);
    m_offset = {(m_width - designSize.width * m_scale) / 2, (m_height - designSize.height * m_scale) / 2};
}

Point Canvas::toPixels(Point design) const {
    return {m_offset.x + design.x * m_scale, m_height - m_offset.y - design.y * m_scale};
}

Point Canvas::toDesign(Point pixels) const {
    return {(pixels.x - m_offset.x) / m_scale, (m_height - m_offset.y - pixels.y) / m_scale};
}

void Canvas::applyTransform(const AffineTransform& transform) const {
    cairo_matrix_t device;
    cairo_matrix_init(&device, m_scale, 0, 0, -m_scale, m_offset.x, m_height - m_offset.y);
    cairo_matrix_t node = toCairo(transform);
    cairo_matrix_t full;
    cairo_matrix_multiply(&full, &node, &device);
    cairo_set_matrix(m_impl->cr, &full);
}

void Canvas::clear(Color4B color) {
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setColor(cr, color, 1);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::drawImage(const Image& image, const AffineTransform& transform, const ImageQuad& quad) {
    float w = quad.source.size.width, h = quad.source.size.height;
    if (image.isNull() || w <= 0 || h <= 0 || quad.dest.size.width == 0 || quad.dest.size.height == 0 ||
        quad.opacity <= 0) {
        return;
    }
    cairo_matrix_t node = toCairo(transform);
    if (!invertible(node)) {
        return;
    }
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    applyTransform(transform);
    // Upright region pixels (y down) to node points (y up), flips included.
    double kx = quad.dest.size.width / w, ky = quad.dest.size.height / h;
    cairo_matrix_t upright;
    cairo_matrix_init(&upright, quad.flipX ? -kx : kx, 0, 0, quad.flipY ? ky : -ky,
                      quad.dest.origin.x + (quad.flipX ? quad.dest.size.width : 0),
                      quad.dest.origin.y + (quad.flipY ? 0 : quad.dest.size.height));
    cairo_transform(cr, &upright);

    auto* surface = static_cast<cairo_surface_t*>(image.tintedSurface(quad.tint));
    double sx = quad.source.origin.x, sy = quad.source.origin.y;
    double storedW = quad.rotated ? h : w, storedH = quad.rotated ? w : h;
    bool whole = sx == 0 && sy == 0 && storedW == image.width() && storedH == image.height();
    cairo_surface_t* region = nullptr;
    if (!whole) {
        // Sampling stays inside the region, so a sheet's neighbours never bleed into its edges.
        region = cairo_surface_create_for_rectangle(surface, sx, sy, storedW, storedH);
        surface = region;
        sx = sy = 0;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t toStored;
    if (quad.rotated) {
        // Stored turned clockwise: the upright top row runs down the region's right column.
        cairo_matrix_init(&toStored, 0, 1, -1, 0, sx + h, sy);
    } else {
        cairo_matrix_init_translate(&toStored, sx, sy);
    }
    cairo_pattern_set_matrix(pattern, &toStored);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // Soft edges come free with sampling outside the region as transparent; hard ones repeat
    // the border pixels up to a clip, for slices that must join without seams.
    cairo_pattern_set_extend(pattern, quad.hardEdges ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_set_source(cr, pattern);
    if (quad.hardEdges) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
    }
    // Painting the bounded source is far cheaper than filling a transformed rectangle with it.
    cairo_paint_with_alpha(cr, std::min(1.0f, quad.opacity));
    cairo_pattern_destroy(pattern);
    if (region) {
        cairo_surface_destroy(region);
    }
    cairo_restore(cr);
}

void Canvas::fillRect(const AffineTransform& transform, const Rect& rect, Color4B color, float opacity) {
    fillPolygon(transform,
                {{rect.minX(), rect.minY()},
                 {rect.maxX(), rect.minY()},
                 {rect.maxX(), rect.maxY()},
                 {rect.minX(), rect.maxY()}},
                color, opacity);
}

void Canvas::fillPolygon(const AffineTransform& transform, const std::vector<Point>& points, Color4B color,
                         float opacity) {
    if (points.size() < 3 || color.a == 0 || opacity <= 0 || !invertible(toCairo(transform))) {
        return;
    }
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    applyTransform(transform);
    addPath(cr, points);
    cairo_close_path(cr);
    setColor(cr, color, opacity);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::fillCircle(const AffineTransform& transform, Point centre, float radius, int segments,
                        Color4B color, float opacity) {
    if (radius <= 0) {
        return;
    }
    segments = std::max(3, segments);
    std::vector<Point> points;
    points.reserve(std::size_t(segments));
    for (int i = 0; i < segments; ++i) {
        double angle = 2 * std::numbers::pi * i / segments;
        points.push_back(
            {centre.x + radius * float(std::cos(angle)), centre.y + radius * float(std::sin(angle))});
    }
    fillPolygon(transform, points, color, opacity);
}

void Canvas::strokePolyline(const AffineTransform& transform, const std::vector<Point>& points, bool closed,
                            float lineWidth, Color4B color, float opacity) {
    if (points.size() < 2 || lineWidth <= 0 || color.a == 0 || opacity <= 0 ||
        !invertible(toCairo(transform))) {
        return;
    }
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    applyTransform(transform);
    addPath(cr, points);
    if (closed) {
        cairo_close_path(cr);
    }
    // The width is in design points whatever the node's own scale.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, lineWidth * m_scale);
    setColor(cr, color, opacity);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Canvas::drawText(const TextLayout& text, const AffineTransform& transform, float opacity, Color3B tint) {
    if (text.text().empty() || opacity <= 0 || !invertible(toCairo(transform))) {
        return;
    }
    auto* layout = static_cast<PangoLayout*>(text.nativeLayout());
    Size box = text.contentSize();
    Point offset = text.textOffset();
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    applyTransform(transform);
    // The layout runs top to bottom from the box's top-left corner.
    cairo_translate(cr, 0, box.height);
    cairo_scale(cr, 1, -1);
    cairo_translate(cr, offset.x, offset.y);
    Color3B c = text.color();
    Color4B color{static_cast<unsigned char>(c.r * tint.r / 255),
                  static_cast<unsigned char>(c.g * tint.g / 255),
                  static_cast<unsigned char>(c.b * tint.b / 255), 255};
    setColor(cr, color, opacity);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

void Canvas::pushClip(const AffineTransform& transform, const Rect& rect) {
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    ++m_clipDepth;
    if (!invertible(toCairo(transform)) || rect.size.width <= 0 || rect.size.height <= 0) {
        // Nothing shows through a collapsed clip.
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    }
    applyTransform(transform);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_identity_matrix(cr);
    cairo_clip(cr);
}

void Canvas::popClip() {
    if (m_clipDepth == 0) {
        return;
    }
    --m_clipDepth;
    cairo_restore(m_impl->cr);
}

Color4B Canvas::pixel(int x, int y) const {
    cairo_surface_flush(cairo_get_target(m_impl->cr));
    return m_image.pixel(x, y);
}

Color4B Canvas::pixelAt(Point design) const {
    // The pixel whose bottom-left corner is the point: a square drawn from (10, 10) covers it.
    Point p = toPixels(design);
    return pixel(int(std::floor(p.x)), int(std::ceil(p.y)) - 1);
}

Image Canvas::snapshot() const {
    cairo_surface_flush(cairo_get_target(m_impl->cr));
    return m_image.copy();
}

Image Canvas::image() const {
    cairo_surface_flush(cairo_get_target(m_impl->cr));
    // Whoever holds the handle may sample it; cached tints of older contents must go.
    Image shared = m_image;
    shared.markDirty();
    return shared;
}

bool Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(cairo_get_target(m_impl->cr));
    return m_image.savePng(path);
}

} // namespace pk
