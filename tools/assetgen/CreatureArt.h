#pragma once

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Painter.h"

namespace assetgen {

// The pebble friends, the fairies, foods being eaten and the small creatures of the room, the
// farm and the jump game.
class CreatureArt {
public:
    static void friendForm(Painter& p, const Art& art);
    static void fairy(Painter& p, const Art& art);
    static void foodEaten(Painter& p, const Art& art);
    static void critter(Painter& p, const Art& art);
    static void enemy(Painter& p, const Art& art);
    static void flies(Painter& p);
    static void broom(Painter& p, const Art& art);
    // The one food without an emoji: a white radish with its leaves.
    static void daikon(Painter& p, double cx, double cy, double size);
    // A pebble friend of `form` centred at (cx, cy) with radius r (also the friend button).
    static void pebble(Painter& p, int form, double cx, double cy, double r, int mood, double squash);
};

} // namespace assetgen
