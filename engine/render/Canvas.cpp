#include "engine/render/Canvas.h"

#include "engine/render/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace pk {

namespace {

// FNV-1a over the values that decide a drawing call's pixels.
class Digest {
public:
    explicit Digest(std::uint64_t seed = 14695981039346656037ull) : m_value(seed) {}
    template <class... T> Digest& of(T... values) {
        (bytes(&values, sizeof values), ...);
        return *this;
    }
    Digest& text(const std::string& s) {
        of(s.size());
        return bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return m_value; }

private:
    Digest& bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_value = (m_value ^ p[i]) * 1099511628211ull;
        }
        return *this;
    }
    std::uint64_t m_value;
};

Digest& ofTransform(Digest& d, const AffineTransform& t) {
    return d.of(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

Digest& ofColor(Digest& d, Color4B c) {
    return d.of(c.r, c.g, c.b, c.a);
}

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

// The device-space bounds of a box under a matrix.
struct DeviceBox {
    double x0, y0, x1, y1;
};

// Node space to device pixels.
cairo_matrix_t toDevice(const AffineTransform& transform, float scale, Point offset, int height) {
    cairo_matrix_t device;
    cairo_matrix_init(&device, scale, 0, 0, -scale, offset.x, height - offset.y);
    cairo_matrix_t node = toCairo(transform);
    cairo_matrix_t full;
    cairo_matrix_multiply(&full, &node, &device);
    return full;
}

DeviceBox deviceBox(const cairo_matrix_t& m, double x0, double y0, double x1, double y1) {
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    DeviceBox b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 4; ++i) {
        double x = m.xx * xs[i] + m.xy * ys[i] + m.x0;
        double y = m.yx * xs[i] + m.yy * ys[i] + m.y0;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

// Paints the quad's region of `surface` (the picture, or a tinted copy of the region alone when
// `ownSurface`) with `full` mapping upright region pixels to the target's pixels.
void paintRegion(cairo_t* cr, cairo_surface_t* surface, bool ownSurface, const ImageQuad& quad,
                 const cairo_matrix_t& full, float opacity) {
    float w = quad.source.size.width, h = quad.source.size.height;
    cairo_save(cr);
    cairo_set_matrix(cr, &full);
    double sx = quad.source.origin.x, sy = quad.source.origin.y;
    double storedW = quad.rotated ? h : w, storedH = quad.rotated ? w : h;
    bool whole = ownSurface || (sx == 0 && sy == 0 && storedW == cairo_image_surface_get_width(surface) &&
                                storedH == cairo_image_surface_get_height(surface));
    cairo_surface_t* region = nullptr;
    if (whole) {
        sx = sy = 0;
    } else {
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
    cairo_paint_with_alpha(cr, opacity);
    cairo_pattern_destroy(pattern);
    if (region) {
        cairo_surface_destroy(region);
    }
    cairo_restore(cr);
}

Rect boundsOf(const std::vector<Point>& points) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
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

void Canvas::beginRecording(DisplayList& list) {
    m_recording = &list;
}

void Canvas::endRecording() {
    m_recording = nullptr;
}

void Canvas::record(DisplayList::Call call, double x0, double y0, double x1, double y1, double margin) {
    Bounds visible =
        m_clipBounds.empty() ? Bounds{0, 0, double(m_width), double(m_height)} : m_clipBounds.back();
    double bx0 = std::max(visible.x0, std::floor(x0 - margin)),
           by0 = std::max(visible.y0, std::floor(y0 - margin));
    double bx1 = std::min(visible.x1, std::ceil(x1 + margin)),
           by1 = std::min(visible.y1, std::ceil(y1 + margin));
    if (bx1 > bx0 && by1 > by0) {
        call.bounds = {int(bx0), int(by0), int(bx1), int(by1)};
    }
    // The device mapping and the clips in force decide the pixels too.
    std::uint64_t clips = m_clipDigests.empty() ? 0 : m_clipDigests.back();
    call.digest = Digest(call.digest).of(clips, m_scale, m_offset.x, m_offset.y, m_width, m_height).value();
    m_recording->add(std::move(call));
}

void Canvas::replay(const DisplayList& list) {
    for (const DisplayList::Call& c : list.calls()) {
        switch (c.kind) {
        case DisplayList::Kind::Clear:
            clear(c.color);
            break;
        case DisplayList::Kind::Image:
            drawImage(c.image, c.transform, c.quad);
            break;
        case DisplayList::Kind::Polygon:
            fillPolygon(c.transform, c.points, c.color, c.opacity);
            break;
        case DisplayList::Kind::Stroke:
            strokePolyline(c.transform, c.points, c.closed, c.lineWidth, c.color, c.opacity);
            break;
        case DisplayList::Kind::Text:
            if (c.text) {
                drawText(*c.text, c.transform, c.opacity, c.quad.tint);
            }
            break;
        case DisplayList::Kind::PushClip:
            pushClip(c.transform, c.rect);
            break;
        case DisplayList::Kind::PopClip:
            popClip();
            break;
        }
    }
}

void Canvas::clear(Color4B color) {
    if (m_recording) {
        DisplayList::Call call;
        call.kind = DisplayList::Kind::Clear;
        call.color = color;
        Digest d;
        call.digest = ofColor(d.of(1), color).value();
        record(std::move(call), 0, 0, m_width, m_height, 0);
        return;
    }
    touch();
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setColor(cr, color, 1);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool Canvas::mayShow(const AffineTransform& transform, double x0, double y0, double x1, double y1,
                     double margin) const {
    cairo_matrix_t device;
    cairo_matrix_init(&device, m_scale, 0, 0, -m_scale, m_offset.x, m_height - m_offset.y);
    cairo_matrix_t node = toCairo(transform);
    cairo_matrix_t full;
    cairo_matrix_multiply(&full, &node, &device);
    DeviceBox box = deviceBox(full, x0, y0, x1, y1);
    Bounds visible =
        m_clipBounds.empty() ? Bounds{0, 0, double(m_width), double(m_height)} : m_clipBounds.back();
    return box.x1 + margin > visible.x0 && box.x0 - margin < visible.x1 && box.y1 + margin > visible.y0 &&
           box.y0 - margin < visible.y1;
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
    // Upright region pixels (y down) to node points (y up), flips included, then to device
    // pixels: the same products Cairo would form from the pieces.
    double kx = quad.dest.size.width / w, ky = quad.dest.size.height / h;
    cairo_matrix_t upright;
    cairo_matrix_init(&upright, quad.flipX ? -kx : kx, 0, 0, quad.flipY ? ky : -ky,
                      quad.dest.origin.x + (quad.flipX ? quad.dest.size.width : 0),
                      quad.dest.origin.y + (quad.flipY ? 0 : quad.dest.size.height));
    cairo_matrix_t device;
    cairo_matrix_init(&device, m_scale, 0, 0, -m_scale, m_offset.x, m_height - m_offset.y);
    cairo_matrix_t nodeToDevice;
    cairo_matrix_multiply(&nodeToDevice, &node, &device);
    cairo_matrix_t full;
    cairo_matrix_multiply(&full, &upright, &nodeToDevice);

    // Wholly outside what the clip lets through: nothing to draw. Soft edges reach half a source
    // pixel beyond the region.
    DeviceBox box = deviceBox(full, 0, 0, w, h);
    double spread = 1 + 0.5 * (std::abs(full.xx) + std::abs(full.xy) + std::abs(full.yx) + std::abs(full.yy));
    Bounds visible =
        m_clipBounds.empty() ? Bounds{0, 0, double(m_width), double(m_height)} : m_clipBounds.back();
    if (box.x1 + spread <= visible.x0 || box.x0 - spread >= visible.x1 || box.y1 + spread <= visible.y0 ||
        box.y0 - spread >= visible.y1) {
        return;
    }
    if (m_recording) {
        DisplayList::Call call;
        call.kind = DisplayList::Kind::Image;
        call.digest =
            Digest()
                .of(2, image.revision(), quad.source.origin.x, quad.source.origin.y, w, h, quad.rotated,
                    quad.hardEdges, std::min(1.0f, quad.opacity), quad.tint.r, quad.tint.g, quad.tint.b)
                .of(full.xx, full.yx, full.xy, full.yy, full.x0, full.y0)
                .value();
        call.transform = transform;
        call.image = image;
        call.quad = quad;
        record(std::move(call), box.x0, box.y0, box.x1, box.y1, spread);
        return;
    }
    touch();
    float opacity = std::min(1.0f, quad.opacity);
    // What the region is sampled from, held by us while in use: keeping a derived picture may
    // evict the tinted copy it came from.
    struct Source {
        cairo_surface_t* surface = nullptr;
        bool own = false;
        ~Source() {
            if (surface) {
                cairo_surface_destroy(surface);
            }
        }
    };
    // Scaled, an opaque picture is sampled from a copy with alpha: the backend's scaling of
    // pictures without alpha takes a general path that is several times slower.
    auto sourceOf = [&](Source& out, bool scaled) {
        void* surface = image.surface();
        bool withAlpha = scaled && image.isOpaque();
        if (!(quad.tint == Color3B::white()) || withAlpha) {
            double sx = quad.source.origin.x, sy = quad.source.origin.y;
            double storedW = quad.rotated ? h : w, storedH = quad.rotated ? w : h;
            out.own = sx == std::floor(sx) && sy == std::floor(sy) && storedW == std::floor(storedW) &&
                      storedH == std::floor(storedH);
            // A tinted copy of the region alone, kept per region: nothing outside it is sampled.
            surface = out.own ? image.tintedRegion(quad.tint, int(sx), int(sy), int(storedW), int(storedH),
                                                   withAlpha)
                              : image.tintedRegion(quad.tint, 0, 0, image.width(), image.height(), withAlpha);
        }
        if (surface) {
            out.surface = cairo_surface_reference(static_cast<cairo_surface_t*>(surface));
        }
        return out.surface != nullptr;
    };
    // Copies are keyed by the way of drawing: `kind` apart, the region, its tint and the mapping.
    auto keyOf = [&](double kind, double yx, double xy) {
        Image::DerivedKey key;
        key.values = {kind + double(quad.rotated) + 2 * double(quad.hardEdges),
                      double((quad.tint.r << 16) | (quad.tint.g << 8) | quad.tint.b),
                      quad.source.origin.x,
                      quad.source.origin.y,
                      w,
                      h,
                      full.xx,
                      yx,
                      xy,
                      full.yy};
        return key;
    };
    // Paints the region as drawn now into a picture of the device box from (x0, y0) and keeps
    // it with the image under `key`; null when it cannot be made.
    auto keepCopy = [&](const Image::DerivedKey& key, double x0, double y0, double cw, double ch,
                        bool scaled) -> const Image::Derived* {
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(cw), int(ch));
        Source source;
        if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS || !sourceOf(source, scaled)) {
            cairo_surface_destroy(copy);
            return nullptr;
        }
        cairo_t* cr = cairo_create(copy);
        cairo_matrix_t shifted = full;
        shifted.x0 -= x0;
        shifted.y0 -= y0;
        paintRegion(cr, source.surface, source.own, quad, shifted, 1);
        cairo_destroy(cr);
        cairo_surface_flush(copy);
        image.keepDerived(key, {copy, x0, y0, full.x0, full.y0});
        return image.findDerived(key);
    };
    // A kept copy painted one to one, shifted by (dx, dy) from where it was made.
    auto blit = [&](const Image::Derived& kept, double dx, double dy) {
        cairo_t* cr = m_impl->cr;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, static_cast<cairo_surface_t*>(kept.surface), kept.x + dx, kept.y + dy);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    };

    bool axisAligned = std::abs(full.xy) < 1e-6 && std::abs(full.yx) < 1e-6;
    auto either = [](double v, double a, double b) {
        return std::abs(std::abs(v) - a) < 1e-6 || std::abs(std::abs(v) - b) < 1e-6;
    };
    if (axisAligned && either(full.xx, 1, m_scale) && either(full.yy, 1, m_scale) &&
        (std::abs(full.xx) == std::abs(full.yy) || m_scale == 1)) {
        // Moved only (one picture pixel per device pixel, or per design point): land on whole
        // device pixels, so a still sprite is sharp and one gliding slowly does not shimmer (and
        // at one to one the copy is a straight blit).
        full.x0 = std::round(full.x0);
        full.y0 = std::round(full.y0);
        bool deviceScaled = m_scale != 1 && std::abs(std::abs(full.xx) - m_scale) < 1e-6 &&
                            std::abs(std::abs(full.yy) - m_scale) < 1e-6;
        if (deviceScaled) {
            // Drawn at the device's scale, as nearly everything is on a screen larger than the
            // design: the region is kept scaled once, and each frame blits it one to one (a move
            // shifts it by whole pixels, as the origin above snaps).
            Image::DerivedKey key = keyOf(4, 0, 0);
            const Image::Derived* kept = image.findDerived(key);
            if (!kept) {
                double x0 = std::floor(box.x0 - spread), y0 = std::floor(box.y0 - spread);
                double cw = std::ceil(box.x1 + spread) - x0, ch = std::ceil(box.y1 + spread) - y0;
                // Rounding the origin moved the box by under a pixel; the spread covers that.
                constexpr double kMaxPrescaledPixels = 1 << 23;
                if (cw * ch <= kMaxPrescaledPixels) {
                    kept = keepCopy(key, x0, y0, cw, ch, false);
                }
            }
            if (kept && kept->surface) {
                blit(*kept, full.x0 - kept->tx, full.y0 - kept->ty);
                return;
            }
        }
        Source source;
        if (sourceOf(source, deviceScaled)) {
            paintRegion(m_impl->cr, source.surface, source.own, quad, full, opacity);
        }
        return;
    }

    if (axisAligned) {
        // Scaled by the node as well: the backend's scaling path is quick enough from a picture
        // with alpha, and a copy per scale of a sprite that pulses would never be reused.
        Source source;
        if (sourceOf(source, true)) {
            paintRegion(m_impl->cr, source.surface, source.own, quad, full, opacity);
        }
        return;
    }

    // Turned: a sprite drawn the same way as in an earlier frame is kept turned, and each later
    // frame only blits it (the bilinear turn is by far the dearest part of a frame). The first
    // sight of a way of drawing is only noted, so a sprite that turns every frame never pays for
    // copies it will not reuse.
    Image::DerivedKey key = keyOf(0, full.yx, full.xy);
    double x0 = std::floor(box.x0 - spread), y0 = std::floor(box.y0 - spread);
    double cw = std::ceil(box.x1 + spread) - x0, ch = std::ceil(box.y1 + spread) - y0;
    constexpr double kMaxKeptPixels = 1 << 20;
    bool keepable = cw * ch <= kMaxKeptPixels;
    const Image::Derived* kept = keepable ? image.findDerived(key) : nullptr;
    if (kept && !kept->surface) {
        kept = keepCopy(key, x0, y0, cw, ch, true);
    }
    if (kept && kept->surface) {
        // Moved since it was made: shift by whole pixels, as a translated sprite snaps.
        blit(*kept, std::round(full.x0 - kept->tx), std::round(full.y0 - kept->ty));
        return;
    }
    Source source;
    if (sourceOf(source, true)) {
        paintRegion(m_impl->cr, source.surface, source.own, quad, full, opacity);
    }
    if (keepable && !kept) {
        image.keepDerived(key, {});
    }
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
    drawPath(transform, points, true, 0, color, opacity);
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
    drawPath(transform, points, closed, lineWidth, color, opacity);
}

void Canvas::drawPath(const AffineTransform& transform, const std::vector<Point>& points, bool closed,
                      float lineWidth, Color4B color, float opacity) {
    const bool fill = lineWidth <= 0;
    Rect box = boundsOf(points);
    // Joins can reach past half the width at sharp corners.
    const double margin = fill ? 1 : 5 * lineWidth * m_scale + 1;
    if (!mayShow(transform, box.minX(), box.minY(), box.maxX(), box.maxY(), margin)) {
        return;
    }
    if (m_recording) {
        DisplayList::Call call;
        Digest d;
        if (fill) {
            call.kind = DisplayList::Kind::Polygon;
            d.of(3, opacity);
        } else {
            call.kind = DisplayList::Kind::Stroke;
            d.of(4, opacity, lineWidth, closed);
            call.closed = closed;
            call.lineWidth = lineWidth;
        }
        ofColor(ofTransform(d, transform), color);
        for (const Point& p : points) {
            d.of(p.x, p.y);
        }
        call.digest = d.value();
        call.transform = transform;
        call.points = points;
        call.color = color;
        call.opacity = opacity;
        DeviceBox device = deviceBox(toDevice(transform, m_scale, m_offset, m_height), box.minX(), box.minY(),
                                     box.maxX(), box.maxY());
        record(std::move(call), device.x0, device.y0, device.x1, device.y1, margin);
        return;
    }
    touch();
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    applyTransform(transform);
    addPath(cr, points);
    if (closed) {
        cairo_close_path(cr);
    }
    setColor(cr, color, opacity);
    if (fill) {
        cairo_fill(cr);
    } else {
        // The width is in design points whatever the node's own scale.
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, lineWidth * m_scale);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void Canvas::drawText(const TextLayout& text, const AffineTransform& transform, float opacity, Color3B tint) {
    if (text.text().empty() || opacity <= 0 || !invertible(toCairo(transform))) {
        return;
    }
    Size box = text.contentSize();
    // Glyphs may overhang their box a little; a box's height around it is plenty.
    float reach = std::max(box.width, box.height);
    if (!mayShow(transform, -reach, -reach, box.width + reach, box.height + reach, 1)) {
        return;
    }
    auto* layout = static_cast<PangoLayout*>(text.nativeLayout());
    Point offset = text.textOffset();
    if (m_recording) {
        DisplayList::Call call;
        call.kind = DisplayList::Kind::Text;
        Digest d;
        ofTransform(d.of(5, opacity, tint.r, tint.g, tint.b), transform)
            .text(text.text())
            .text(text.fontName())
            .of(text.fontSize(), text.dimensions().width, text.dimensions().height,
                text.horizontalAlignment(), text.verticalAlignment(), text.color().r, text.color().g,
                text.color().b);
        call.digest = d.value();
        call.transform = transform;
        call.text = &text;
        call.opacity = opacity;
        call.quad.tint = tint;
        // The glyphs' ink, in node points, with room for hinting at the device's size.
        PangoRectangle ink;
        pango_layout_get_extents(layout, &ink, nullptr);
        double ix0 = offset.x + double(ink.x) / PANGO_SCALE, ix1 = ix0 + double(ink.width) / PANGO_SCALE;
        double iy1 = box.height - offset.y - double(ink.y) / PANGO_SCALE,
               iy0 = iy1 - double(ink.height) / PANGO_SCALE;
        double room = 1 + 0.25 * text.fontSize();
        DeviceBox device = deviceBox(toDevice(transform, m_scale, m_offset, m_height), ix0 - room, iy0 - room,
                                     ix1 + room, iy1 + room);
        record(std::move(call), device.x0, device.y0, device.x1, device.y1, 2);
        return;
    }
    touch();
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
    std::uint64_t outerDigest = m_clipDigests.empty() ? 0 : m_clipDigests.back();
    Digest clipDigest(outerDigest);
    ofTransform(clipDigest.of(6), transform)
        .of(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    if (m_recording) {
        DisplayList::Call call;
        call.kind = DisplayList::Kind::PushClip;
        call.digest = clipDigest.value();
        call.transform = transform;
        call.rect = rect;
        m_recording->add(std::move(call));
    }
    m_clipDigests.push_back(clipDigest.value());
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    ++m_clipDepth;
    Bounds outer =
        m_clipBounds.empty() ? Bounds{0, 0, double(m_width), double(m_height)} : m_clipBounds.back();
    if (!invertible(toCairo(transform)) || rect.size.width <= 0 || rect.size.height <= 0) {
        // Nothing shows through a collapsed clip.
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        m_clipBounds.push_back({0, 0, 0, 0});
        return;
    }
    applyTransform(transform);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_matrix_t full;
    cairo_get_matrix(cr, &full);
    cairo_identity_matrix(cr);
    cairo_clip(cr);
    // What later drawing can reach, for skipping what lies wholly outside.
    DeviceBox box = deviceBox(full, rect.minX(), rect.minY(), rect.maxX(), rect.maxY());
    m_clipBounds.push_back({std::max(outer.x0, std::floor(box.x0)), std::max(outer.y0, std::floor(box.y0)),
                            std::min(outer.x1, std::ceil(box.x1)), std::min(outer.y1, std::ceil(box.y1))});
}

void Canvas::pushClip(const std::vector<PixelRect>& rects) {
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    ++m_clipDepth;
    m_clipDigests.push_back(m_clipDigests.empty() ? 0 : m_clipDigests.back());
    Bounds outer =
        m_clipBounds.empty() ? Bounds{0, 0, double(m_width), double(m_height)} : m_clipBounds.back();
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    PixelRect all;
    for (const PixelRect& r : rects) {
        if (!r.empty()) {
            cairo_rectangle(cr, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            all = all.united(r);
        }
    }
    // With no rectangle the path is empty and nothing shows.
    cairo_clip(cr);
    m_clipBounds.push_back({std::max(outer.x0, double(all.x0)), std::max(outer.y0, double(all.y0)),
                            std::min(outer.x1, double(all.x1)), std::min(outer.y1, double(all.y1))});
}

void Canvas::popClip() {
    if (m_clipDepth == 0) {
        return;
    }
    if (m_recording) {
        DisplayList::Call call;
        call.kind = DisplayList::Kind::PopClip;
        m_recording->add(std::move(call));
    }
    --m_clipDepth;
    m_clipDigests.pop_back();
    m_clipBounds.pop_back();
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
