#pragma once

#include "game/util/Tags.h"

// The tags and depths of the app's own screens, one block per screen. The tests and the
// play-through scripts find nodes by these numbers, so the numbers stay.

// --- the splash (SplashScene)

enum class SplashTag : int {
    Picture = 1,
    Label = 2,
};

enum class SplashDepth : int {
    Picture = 0,
    Label = 1,
};

// --- the resource update (UpdateLayer)

enum class UpdateTag : int {
    Background = 1,
    Status = 2,
};

enum class UpdateDepth : int {
    Background = 0,
    Indicator = 10,
};
