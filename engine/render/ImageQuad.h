#pragma once

#include "engine/base/Geometry.h"

namespace pk {

// How a region of a picture lands in node space.
struct ImageQuad {
    // The region in picture pixels, origin top left. `source.size` is the upright size; a
    // rotated region is stored turned 90° clockwise and so covers size.height x size.width
    // pixels of the picture from `source.origin`.
    Rect source;
    bool rotated = false;
    // Where the upright region is drawn, in node points (origin bottom left, y up).
    Rect dest;
    float opacity = 1;
    // Multiplies each channel; white leaves the picture as it is.
    Color3B tint = Color3B::white();
    bool flipX = false;
    bool flipY = false;
    // Scaled-up edges normally fade over half a source pixel, which smooths rotated sprites;
    // slices of one picture that must meet without a seam (nine-slice) keep them hard instead.
    bool hardEdges = false;
};

} // namespace pk
