/*
 * Declares static drawing functions with one shared signature: the painter brings the canvas and
 * its size, the art row the colour, glyph, label and pressed state.
 */
#pragma once

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Painter.h"

namespace assetgen {

// Buttons, panels, titles, balloons, gauges, badges and the other interface pieces.
class WidgetArt {
public:
    // The meaning of art.a depends on the function: a count for stars, a direction for arrow, a
    // layout for title.
    static void button(Painter& p, const Art& art);
    static void roundButton(Painter& p, const Art& art);
    static void badge(Painter& p, const Art& art);
    static void panel(Painter& p, const Art& art);
    static void title(Painter& p, const Art& art);
    static void balloon(Painter& p, const Art& art);
    static void gauge(Painter& p, const Art& art);
    static void stars(Painter& p, const Art& art);
    static void box(Painter& p, const Art& art);
    static void arrow(Painter& p, const Art& art);
    static void cover(Painter& p, const Art& art);
    static void frame(Painter& p, const Art& art);
    static void toggle(Painter& p, const Art& art);
    static void card(Painter& p, const Art& art);
    static void emoji(Painter& p, const Art& art);
};

} // namespace assetgen
