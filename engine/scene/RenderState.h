#pragma once

#include "engine/base/Geometry.h"

namespace pk {

// What a node hands down to its children while the tree is drawn: where its space sits in the
// world (design points), and the opacity and colour it passes on.
struct RenderState {
    // Node space to world space (design points, origin bottom left).
    AffineTransform transform;
    // Opacity to draw with, 0..1: the node's own opacity times what its parent passes on.
    float opacity = 1.0f;
    // Colour to tint with: the node's own colour, multiplied by its parent's when the parent
    // cascades colour.
    Color3B color = Color3B::white();

    static RenderState root() { return {}; }
};

} // namespace pk
