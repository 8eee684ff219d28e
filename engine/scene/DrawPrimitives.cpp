/*
 * Forwards shapes straight to the canvas, passing on the transform and opacity of the given render
 * state. Nothing is stored, so a node must call these again in each draw(), and later calls paint
 * over earlier ones.
 */
#include "engine/scene/DrawPrimitives.h"

#include "engine/render/Canvas.h"

#include <algorithm>

namespace pk {

void DrawPrimitives::drawSolidRect(Canvas& canvas, const RenderState& state, Point origin, Point destination,
                                   Color4B color) {
    // The two corners may come in either order: (10, 8) and (4, 2) give a rectangle at (4, 2)
    // measuring 6 x 6.
    Rect rect(std::min(origin.x, destination.x), std::min(origin.y, destination.y),
              std::abs(destination.x - origin.x), std::abs(destination.y - origin.y));
    canvas.fillRect(state.transform, rect, color, state.opacity);
}

void DrawPrimitives::drawSolidCircle(Canvas& canvas, const RenderState& state, Point centre, float radius,
                                     int segments, Color4B color) {
    canvas.fillCircle(state.transform, centre, radius, segments, color, state.opacity);
}

void DrawPrimitives::drawSolidPoly(Canvas& canvas, const RenderState& state, const std::vector<Point>& points,
                                   Color4B color) {
    canvas.fillPolygon(state.transform, points, color, state.opacity);
}

void DrawPrimitives::drawLine(Canvas& canvas, const RenderState& state, Point from, Point to, float width,
                              Color4B color) {
    // An open polyline of two points; closing it would run the same line back again.
    canvas.strokePolyline(state.transform, {from, to}, false, width, color, state.opacity);
}

void DrawPrimitives::drawPoly(Canvas& canvas, const RenderState& state, const std::vector<Point>& points,
                              bool closed, float width, Color4B color) {
    canvas.strokePolyline(state.transform, points, closed, width, color, state.opacity);
}

} // namespace pk
