#pragma once

#include "game/util/Tags.h"

// The tags, depths and action tags of the home screens, one block per screen. The tests and the
// play-through scripts find nodes by these numbers, so the numbers stay.

// --- the title (HomeLayer)

enum class HomeTag : int {
    Background = 1,
    Title = 2,
    Maker = 3,
    StartButton = 4,
    StartMenu = 50,
    StartArea = 5,
    PopUp = 60,
};

enum class HomeDepth : int {
    StartArea = -1,
    Background = 0,
    Title = 1,
    Maker = 1,
    StartMenu = 2,
    PopUp = 90,
    Indicator = 100,
};

// --- the login bonus (LoginLayer)

enum class LoginTag : int {
    // Boxes 1 to 9 and the result panel sit on the background; the result (luck, reward, word,
    // menu) is in the panel.
    Background = 10,
    Title = 11,
    Title2 = 12,
    Frame = 13,
    DayLabel = 14,
    Grumbo = 15,
    Dim = 16,
    Luck = 17,
    Reward = 18,
    LuckWord = 19,
    ResultMenu = 100,
    ShareButton = 101,
    OkButton = 102,
    Panel = 333,
};

enum class LoginDepth : int {
    Background = 0,
    Title = 1,
    Title2 = 1,
    Frame = 1,
    DayLabel = 1,
    Reward = 1,
    // The day boxes, tagged 1 to 9.
    Box = 1,
    Grumbo = 2,
    ResultMenu = 2,
    Dim = 3,
    Luck = 3,
    LuckWord = 3,
    Panel = 4,
    Indicator = 9999,
};

// --- the notice pop-up (PopModalLayer)

enum class NoticeTag : int {
    PictureMenu = 1,
    Picture = 2,
    CloseMenu = 3,
    Close = 4,
};

enum class NoticeDepth : int {
    PictureMenu = 0,
    CloseMenu = 1,
};
