#pragma once

// A player's thumb for the jump world: tilts toward the nearest platform that is not far below
// Grumbo. Long runs in tests and benchmarks climb with it. Header-only over game/jump.

#include "game/jump/JumpWorld.h"

#include <algorithm>

namespace pk::test {

// The tilt (in g) that steers toward that platform.
inline float steerTilt(const JumpWorld& world) {
    float target = world.position().x;
    float best = 1e9f;
    for (int p = 0; p < JumpWorld::kPlatformCount; ++p) {
        const JumpWorld::Object& o = world.platform(p);
        float dy = o.position.y - world.position().y;
        if (o.visible && dy > -150 && dy < best) {
            best = dy;
            target = o.position.x;
        }
    }
    return std::clamp((target - world.position().x) / 200, -1.0f, 1.0f);
}

} // namespace pk::test
