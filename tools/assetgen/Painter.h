#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <string>

namespace assetgen {

// RGBA colour for drawing, each channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    static Rgba hex(std::uint32_t rgb, double alpha = 1.0);
    Rgba mix(const Rgba& other, double t) const;
    Rgba darker(double f) const { return {r * f, g * f, b * f, a}; }
    Rgba grey() const;
};

// A drawing surface for the generated art: vector shapes, text and colour emoji over Cairo and
// Pango, origin top left, y down. Each painter owns its own context, so painters may be used on
// several threads at once.
class Painter {
public:
    Painter(int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The raw cairo_t, for the art code's paths.
    void* context() const { return m_cr; }

    void save();
    void restore();
    void translate(double x, double y);
    void rotate(double radians);
    void scale(double sx, double sy);

    // Paths.
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void closePath();
    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void arc(double cx, double cy, double r, double from, double to);
    // The same, joined by a line to the path drawn so far (outlines with round corners).
    void arcOn(double cx, double cy, double r, double from, double to);
    // A five-pointed star whose inner corners lie at `inner` of its radius.
    void starPath(double cx, double cy, double r, double inner);
    // A filled four-pointed twinkle.
    void sparkle(double cx, double cy, double r, const Rgba& c);

    // Paint the current path.
    void fill(const Rgba& c, bool keep = false);
    void stroke(const Rgba& c, double width, bool keep = false);
    void fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1, bool keep = false);
    void fillRadial(const Rgba& inner, const Rgba& outer, double cx, double cy, double r, bool keep = false);
    void clip();

    void clear(const Rgba& c);
    // Everything drawn between the two calls is composed at `alpha` (a see-through layer).
    void beginLayer();
    void endLayer(double alpha);
    // Cuts a round hole into what is drawn so far (bites).
    void punch(double cx, double cy, double r);
    // Cuts the current path out of what is drawn so far (a window for a button shown through).
    void cutPath();
    void fillRect(double x, double y, double w, double h, const Rgba& c);

    // Text centred on (cx, cy), shrunk until it fits `maxWidth` (0: no limit). Bold by default.
    void text(const std::string& text, double cx, double cy, double size, const Rgba& c, double maxWidth = 0,
              bool bold = true);
    // Text with an outline (titles, labels over pictures).
    void outlinedText(const std::string& text, double cx, double cy, double size, const Rgba& fill,
                      const Rgba& outline, double outlineWidth, double maxWidth = 0);
    // Wrapped paragraph inside a box, centred lines.
    void paragraph(const std::string& text, double x, double y, double w, double h, double size,
                   const Rgba& c);
    // A colour emoji whose larger side is `size`, centred on (cx, cy).
    void emoji(const std::string& glyph, double cx, double cy, double size, double alpha = 1.0);

    // A picture scaled to fit the box (keeping its shape), centred in it.
    void drawImage(const pk::Image& image, double x, double y, double w, double h);

    // The pixels so far.
    pk::Image image(bool opaque) const;

private:
    void* textLayout(const std::string& text, double size, bool bold, const char* family) const;

    int m_width;
    int m_height;
    void* m_surface;
    void* m_cr;
};

} // namespace assetgen
