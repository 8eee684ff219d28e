#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Image.h"
#include "engine/render/ImageQuad.h"

#include <memory>
#include <string>
#include <vector>

namespace pk {

class TextLayout;

// A pixel surface (premultiplied ARGB32) of a fixed size, onto which a design space is mapped
// with the show-all policy: the whole design fits, centred, aspect kept. Design points have
// their origin at the bottom left with y up; pixels have theirs at the top left. Every drawing
// call takes the node-to-design transform of what it draws.
class Canvas {
public:
    Canvas(int pixelWidth, int pixelHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    // Until called, the design size is the pixel size at scale 1.
    void setDesignSize(Size designSize);
    Size designSize() const { return m_designSize; }
    float scale() const { return m_scale; }
    // The pixel offset of the design area from the bottom-left corner of the surface.
    Point viewportOffset() const { return m_offset; }
    // Design point to pixel position (top-left origin) and back.
    Point toPixels(Point design) const;
    Point toDesign(Point pixels) const;

    // Fills the whole surface, margins included, replacing what was there.
    void clear(Color4B color);
    // Drawing wholly outside the surface or the clip is skipped. A picture drawn one pixel per
    // pixel lands on whole pixels; a turned or scaled one drawn the same way as before is
    // blitted from a copy kept with the picture (a move shifts it by whole pixels).
    void drawImage(const Image& image, const AffineTransform& transform, const ImageQuad& quad);
    void fillRect(const AffineTransform& transform, const Rect& rect, Color4B color, float opacity = 1);
    void fillPolygon(const AffineTransform& transform, const std::vector<Point>& points, Color4B color,
                     float opacity = 1);
    void fillCircle(const AffineTransform& transform, Point centre, float radius, int segments, Color4B color,
                    float opacity = 1);
    void strokePolyline(const AffineTransform& transform, const std::vector<Point>& points, bool closed,
                        float lineWidth, Color4B color, float opacity = 1);
    // The block's content box occupies (0, 0)..contentSize() in node points.
    void drawText(const TextLayout& text, const AffineTransform& transform, float opacity = 1,
                  Color3B tint = Color3B::white());
    // Clips later drawing to a rectangle in node space until the matching popClip().
    void pushClip(const AffineTransform& transform, const Rect& rect);
    // Clips later drawing to device rectangles (pixels, origin top left) until popClip().
    void pushClip(const std::vector<PixelRect>& rects);
    void popClip();
    int clipDepth() const { return m_clipDepth; }

    // Until endRecording(), drawing calls are added to `list` instead of drawn: culled as usual,
    // each with the device pixels it can change and a digest of what decides them. The surface
    // is left alone.
    void beginRecording(DisplayList& list);
    void endRecording();
    bool isRecording() const { return m_recording != nullptr; }
    // Makes a recorded list's calls on this canvas (its texts must still be alive).
    void replay(const DisplayList& list);

    // Straight RGBA of one pixel (origin top left); transparent black outside the surface.
    Color4B pixel(int x, int y) const;
    // The pixel under a design point.
    Color4B pixelAt(Point design) const;
    // An independent copy of the pixels.
    Image snapshot() const;
    // The surface's own pixels (a shared handle, flushed): what a window presents or a render
    // texture shows, without a copy. It changes as the canvas is drawn on.
    Image image() const;
    bool savePng(const std::string& path) const;

private:
    struct Impl;
    // Device pixels, origin top left; what the current clip can let through.
    struct Bounds {
        double x0, y0, x1, y1;
    };
    void applyTransform(const AffineTransform& transform) const;
    // Whether a box in node space, mapped by `transform`, can reach a visible pixel.
    bool mayShow(const AffineTransform& transform, double x0, double y0, double x1, double y1,
                 double margin) const;
    // The surface is about to change: pictures derived from its pixels go stale.
    void touch() const { m_image.changed(); }
    // While recording: adds the call, reaching the device box grown by `margin` and cut to the
    // clip; the clips in force are mixed into its digest.
    void record(DisplayList::Call call, double x0, double y0, double x1, double y1, double margin);
    // A polygon filled (`lineWidth` 0, always closed) or a polyline stroked: culled, then recorded
    // or painted.
    void drawPath(const AffineTransform& transform, const std::vector<Point>& points, bool closed,
                  float lineWidth, Color4B color, float opacity);

    int m_width;
    int m_height;
    Size m_designSize;
    float m_scale = 1;
    Point m_offset;
    int m_clipDepth = 0;
    std::vector<Bounds> m_clipBounds;
    // Per clip: a digest of the clips in force, mixed into what is recorded under them.
    std::vector<std::uint64_t> m_clipDigests;
    DisplayList* m_recording = nullptr;
    Image m_image;
    std::unique_ptr<Impl> m_impl;
};

} // namespace pk
