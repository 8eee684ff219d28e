#pragma once

// How far two canvases of one size are apart: the largest difference of any channel of any pixel.
// Header-only: needs engine/render.

#include "engine/render/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace pk::test {

inline int largestDifference(const Canvas& a, const Canvas& b) {
    int worst = 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        for (int x = 0; x < a.pixelWidth(); ++x) {
            Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        }
    }
    return worst;
}

} // namespace pk::test
