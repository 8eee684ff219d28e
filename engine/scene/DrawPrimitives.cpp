#include "engine/scene/DrawPrimitives.h"

#include "engine/render/Canvas.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>

namespace pk {

namespace {

void paintColorLayer(Canvas& canvas, const RenderState& state, const Size& size) {
    canvas.fillRect(state.transform, {0, 0, size.width, size.height},
                    {state.color.r, state.color.g, state.color.b, 255}, state.opacity);
}

// Also at load time, for programs that link this file without making a drawing node.
const bool g_installed = (DrawPrimitives::installScenePainters(), true);

} // namespace

void DrawPrimitives::installScenePainters() {
    LayerColor::setPainter(&paintColorLayer);
}

void DrawPrimitives::drawSolidRect(Canvas& canvas, const RenderState& state, Point origin, Point destination,
                                   Color4B color) {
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
    canvas.strokePolyline(state.transform, {from, to}, false, width, color, state.opacity);
}

void DrawPrimitives::drawPoly(Canvas& canvas, const RenderState& state, const std::vector<Point>& points,
                              bool closed, float width, Color4B color) {
    canvas.strokePolyline(state.transform, points, closed, width, color, state.opacity);
}

} // namespace pk
