#pragma once

#include "engine/render/Image.h"
#include "tools/assetgen/AssetTable.h"

namespace assetgen {

// Draws one picture of the table: picks the art code for the row's style.
class ArtPainter {
public:
    // A `width` x `height` picture; opaque pictures (JPEGs) get a white ground under the art.
    static pk::Image draw(const Art& art, int width, int height, bool opaque);
};

} // namespace assetgen
