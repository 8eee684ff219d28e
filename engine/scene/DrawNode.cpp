/*
 * Records shapes as data and replays them on the canvas at each draw. The draw-named methods other
 * than draw() itself only append to m_shapes, so calling them every frame without clear() makes
 * the list grow and repaints the old shapes as well.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Canvas.h"

namespace pk {

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

bool DrawNode::init() {
    Node::init();
    return true;
}

void DrawNode::drawDot(Point centre, float radius, Color4B color, int segments) {
    m_shapes.push_back({Shape::Kind::Dot, {centre}, radius, segments, color, 0, {}});
}

// A segment has no fill of its own: its colour is kept in fill and its line width in borderWidth,
// which is where draw() reads them.
void DrawNode::drawSegment(Point from, Point to, float width, Color4B color) {
    m_shapes.push_back({Shape::Kind::Segment, {from, to}, 0, 0, color, width, {}});
}

// Walks the corners around the edge so the outline does not cross itself: (0, 0) and (10, 5) give
// (0, 0), (10, 0), (10, 5), (0, 5).
void DrawNode::drawRect(Point origin, Point destination, Color4B fill) {
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, fill);
}

void DrawNode::drawPolygon(const std::vector<Point>& points, Color4B fill, float borderWidth,
                           Color4B border) {
    m_shapes.push_back({Shape::Kind::Polygon, points, 0, 0, fill, borderWidth, border});
}

void DrawNode::draw(Canvas& canvas, const RenderState& state) {
    for (const Shape& shape : m_shapes) {
        switch (shape.kind) {
        case Shape::Kind::Dot:
            canvas.fillCircle(state.transform, shape.points[0], shape.radius, shape.segments, shape.fill,
                              state.opacity);
            break;
        case Shape::Kind::Segment:
            canvas.strokePolyline(state.transform, shape.points, false, shape.borderWidth, shape.fill,
                                  state.opacity);
            break;
        case Shape::Kind::Polygon:
            canvas.fillPolygon(state.transform, shape.points, shape.fill, state.opacity);
            // The outline is closed and stroked after the fill, so the border lies on top of it.
            if (shape.borderWidth > 0) {
                canvas.strokePolyline(state.transform, shape.points, true, shape.borderWidth, shape.border,
                                      state.opacity);
            }
            break;
        }
    }
}

} // namespace pk
