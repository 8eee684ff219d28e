#pragma once

#include "game/util/Tags.h"

// The tags and depths of the farm screens, one block per screen. The tests and the play-through
// scripts find nodes by these numbers, so the numbers stay.

// --- both farm screens (FarmBaseLayer)

enum class FarmBaseTag : int {
    Background = 1,
    HomeButton = 31,
    SeedMenu = 49,
    SeedButton = 50,
    SeedLabel = 52,
    Halser = 70,
    HalserButton = 71,
    DwarfBase = 80, // dwarf i is DwarfBase + i
    DwarfButton = 89,
    Arrow = 999,
    // Harvested food i sits on the plot tagged HarvestFood * (i + 1).
    HarvestFood = 1111,
    PopupShade = 1111,
    Popup = 1200,
    Preview = 1201,
    OkMenu = 1202,
    OkButton = 1203,
    // The plot's tap target; the plot sprite itself is tagged with its stage.
    PlotMenu = 2221,
    PlotButton = 2222,
    HarvestHint = 5555,
};

enum class FarmBaseDepth : int {
    Background = 0,
    Dwarf = 3,
    Halser = 4,
    Plot = 5,
    Menus = 10,
    Arrow = 90,
    Popup = 100,
};

// --- the farm (FarmLayer)

enum class FarmTag : int {
    HomeMenu = 30,
    FairyAlert = 1300,
};

enum class FarmDepth : int {
    FairyAlert = 110,
};

// --- the farm's tutorial (FarmTutorialLayer)

enum class FarmTutorialTag : int {
    BalloonText = 1,
    Balloon = 800,
    BalloonMenu = 1110,
    BalloonButton = 1111,
    HomeMenu = 5555,
};

enum class FarmTutorialDepth : int {
    Balloon = 80,
    BalloonButton = 81,
};
