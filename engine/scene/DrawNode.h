#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace pk {

// A node that keeps the shapes given to it and draws them every frame, in the order given, in
// its own space: dots (filled circles), segments and polygons. clear() forgets them.
class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // A filled circle made of `segments` sides.
    void drawDot(Point centre, float radius, Color4B color, int segments = 32);
    void drawSegment(Point from, Point to, float width, Color4B color);
    void drawRect(Point origin, Point destination, Color4B fill);
    // Filled, with an optional border (width 0: none).
    void drawPolygon(const std::vector<Point>& points, Color4B fill, float borderWidth = 0,
                     Color4B border = {0, 0, 0, 0});
    void clear() { m_shapes.clear(); }
    std::size_t shapeCount() const { return m_shapes.size(); }

    void draw(Canvas& canvas, const RenderState& state) override;

protected:
    DrawNode() = default;

private:
    struct Shape {
        enum class Kind { Dot, Segment, Polygon } kind;
        std::vector<Point> points;
        float radius = 0;
        int segments = 0;
        Color4B fill;
        float borderWidth = 0;
        Color4B border;
    };
    std::vector<Shape> m_shapes;
};

} // namespace pk
