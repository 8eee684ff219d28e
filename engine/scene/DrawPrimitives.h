#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/RenderState.h"

#include <vector>

namespace pk {

class Canvas;

// Immediate shapes for a node's own draw(): points are in the node's space and the node's
// render state (transform, opacity) applies. Colours carry their own alpha.
class DrawPrimitives {
public:
    static void drawSolidRect(Canvas& canvas, const RenderState& state, Point origin, Point destination,
                              Color4B color);
    // A regular polygon of `segments` sides standing for the circle.
    static void drawSolidCircle(Canvas& canvas, const RenderState& state, Point centre, float radius,
                                int segments, Color4B color);
    static void drawSolidPoly(Canvas& canvas, const RenderState& state, const std::vector<Point>& points,
                              Color4B color);
    static void drawLine(Canvas& canvas, const RenderState& state, Point from, Point to, float width,
                         Color4B color);
    static void drawPoly(Canvas& canvas, const RenderState& state, const std::vector<Point>& points,
                         bool closed, float width, Color4B color);
};

} // namespace pk
