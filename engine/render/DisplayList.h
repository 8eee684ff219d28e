#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/ImageQuad.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pk {

class TextLayout;

// A rectangle of device pixels, origin top left: x0 and y0 are inside it, x1 and y1 are not.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect united(const PixelRect& o) const;
    PixelRect intersected(const PixelRect& o) const;
    bool intersects(const PixelRect& o) const { return !intersected(o).empty(); }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool operator==(const PixelRect&) const = default;
};

// One frame's drawing as a canvas recorded it (Canvas::beginRecording): every call, with the
// device pixels it can change and a digest of everything that decides those pixels. Two frames'
// lists tell which pixels can differ between them; a list replays onto a canvas.
class DisplayList {
public:
    enum class Kind { Clear, Image, Polygon, Stroke, Text, PushClip, PopClip };
    struct Call {
        Kind kind = Kind::Clear;
        // Within the clip; empty for the clip calls, whose effect is in the digests and bounds
        // of the calls they enclose.
        PixelRect bounds;
        std::uint64_t digest = 0;
        // What replaying needs.
        AffineTransform transform;
        Image image;
        // Pictures' regions; a text's tint is quad.tint.
        ImageQuad quad;
        std::vector<Point> points;
        bool closed = false;
        float lineWidth = 0;
        Color4B color;
        float opacity = 1;
        const TextLayout* text = nullptr;
        Rect rect;
    };

    const std::vector<Call>& calls() const { return m_calls; }
    std::size_t size() const { return m_calls.size(); }
    bool empty() const { return m_calls.empty(); }
    void clear() { m_calls.clear(); }
    void add(Call call) { m_calls.push_back(std::move(call)); }
    // Lets go of what only replaying needs (pictures, texts, points): a list kept to be compared
    // with the next frame holds no picture alive and points at no text.
    void forgetSources();

    // The device rectangles whose pixels can differ between the frame `before` drew and this
    // one, merged into a few; none when the two draw the same.
    std::vector<PixelRect> damageSince(const DisplayList& before) const;
    // Unites rectangles that overlap or touch, and all of them into one past `maxRects`.
    static std::vector<PixelRect> merge(std::vector<PixelRect> rects, std::size_t maxRects = 8);

private:
    std::vector<Call> m_calls;
};

} // namespace pk
