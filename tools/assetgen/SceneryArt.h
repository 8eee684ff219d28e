#pragma once

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Painter.h"

namespace assetgen {

// Backgrounds, story panels, the farm plot, jump platforms and the light shows.
class SceneryArt {
public:
    static void backdrop(Painter& p, const Art& art);
    static void story(Painter& p, const Art& art);
    static void plant(Painter& p, const Art& art);
    static void soil(Painter& p, const Art& art);
    static void platform(Painter& p, const Art& art);
    static void howto(Painter& p, const Art& art);
    static void sparkle(Painter& p, const Art& art);
    static void effect(Painter& p, const Art& art);
};

} // namespace assetgen
