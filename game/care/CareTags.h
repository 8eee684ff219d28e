#pragma once

#include "game/util/Tags.h"

// The tags, depths and action tags of the care screens, one block per screen. Other screens,
// the tests and the play-through scripts find nodes by these numbers, so the numbers stay.

// --- the room (MainLayer)

// The room's own children; the buttons are children of their menus.
enum class RoomTag : int {
    CleanText = 3,
    FoodButton = 50,
    EatButton = 51, // in the food menu
    CleanButton = 52,
    GameButton = 53,
    OtherButton = 54,
    ShareButton = 55,
    ShareMenu = 56,
    WallButton = 57,
    WallMenu = 58,
    BathButton = 59,   // in the clean menu
    BroomButton = 60,  // in the clean menu
    FarmButton = 61,   // in the food menu
    FriendButton = 62, // the friend's button and its menu
    MainMenu = 63,
    CoinButton = 64,
    CoinMenu = 65,
    Grumbo = 100,
    Background = 101,
    CoinLabel = 102,
    CoinPicture = 103,
    TutorialArrow = 104,
    Comment = 105,
    AlertBalloon = 108,
    // Grumbo while he walks to the centre for a show.
    GrumboInShow = 111,
    DebugButton = 112,
    DebugMenu = 113,
    Sparkle = 114,
    CleanMenu = 120,
    LevelUpImage = 121,
    NextImage = 122,
    Cockroach = 123,
    Friend = 124,
    Sponge = 125,
    ShedSkin = 205,
    EvolutionEffect = 206,
    EvolutionBackdrop = 207,
    EvolutionText = 208,
    // Trash slot i is the child TrashBase + i.
    TrashBase = 300,
    Broom = 456,
    // The sprite of fairy n is the child FairyBase + n.
    FairyBase = 500,
};

// Children of Grumbo.
enum class GrumboTag : int {
    Flies = 1,
    DiseaseMarker = 2,
    Speech = 106,
    StomachBalloon = 107,
};

// Children of the friend.
enum class FriendTag : int {
    Anger = 209,
    Arrow = 901,
};

// Marks on the room's buttons, and the alert balloon's text.
enum class RoomMarkTag : int {
    AlertText = 1, // a child of the alert balloon
    FarmBadge = 109,
    OtherNewMark = 110,
};
enum class RoomMarkZ : int {
    AlertText = 0,
    FarmBadge = 1,
    OtherNewMark = 1,
};

// Tags of the actions the room stops by tag.
enum class RoomActionTag : int {
    CentreWalk = 111, // on Grumbo
    Sparkle = 654,    // on the sparkle
    Broom = 654,      // on the broom
    SpongeBob = 1,    // on the sponge
};

// Depths in the room.
enum class RoomZ : int {
    Background = 0,
    Trash = 1,
    Coin = 2,
    Cockroach = 2,
    Sparkle = 3,
    LevelUp = 3,
    CleanText = 3,
    Grumbo = 5,
    FriendBehind = 5,
    FairyWithFriend = 6,
    EatenFood = 7,
    FriendInFront = 8,
    // Over Grumbo and the friend, who stand and walk where it shows: the news stays readable.
    EvolutionText = 9,
    // Over the fairies, which may fly as high as the trust gauge, and under Grumbo at his meal.
    Parameter = 10,
    Skin = 12,
    Broom = 13,
    // Over Grumbo in the bath, below the menus.
    Sponge = 14,
    GrumboEating = 15,
    Menus = 16,
    FriendButton = 16,
    Alert = 17,
    FoodList = 17,
    Introduction = 17,
    Comment = 19,
    TouchToNext = 21,
    EvolutionBackdrop = 23,
    EvolutionEffect = 24,
    NameInput = 25,
    Arrow = 90,
    Indicator = 9999,
};

// Depths among Grumbo's children.
enum class GrumboZ : int {
    DiseaseMarker = 5,
    StomachBalloon = 18,
    Flies = 19,
    Speech = 20,
};

// Depths among the friend's children.
enum class FriendZ : int {
    Anger = 9,
    Arrow = 11,
};

// --- the clean menu (CleanModalLayer)
enum class CleanMenuTag : int {
    Panel = 1000,
    Menu = 2000,
    BathButton = asInt(RoomTag::BathButton),
    BroomButton = asInt(RoomTag::BroomButton),
};
enum class CleanMenuZ : int {
    Panel = 0,
    Menu = 1, // on the panel
};

// --- the food menu (FoodMenuModalLayer)
enum class FoodMenuTag : int {
    Panel = 1000,
    Menu = 2000,
    EatButton = asInt(RoomTag::EatButton),
    FarmButton = asInt(RoomTag::FarmButton),
    FarmBadge = 3000,
};
enum class FoodMenuZ : int {
    Panel = 0,
    Menu = 0, // on the panel
    FarmBadge = 1,
};

// --- the food list (FoodModalLayer)
enum class FoodListTag : int {
    ItemLabel = 1, // a child of a food's button
    // A food's button is ItemBase + its catalogue ID.
    ItemBase = 20,
    CloseButton = 9,
    CloseMenu = 10,
    ScrollView = 80,
    FoodMenu = 81,
};
enum class FoodListZ : int {
    ItemLabel = 0,
    CloseMenu = 1,
    ScrollView = 1,
    FoodMenu = 0, // in the scroll view
};

// --- the name input (NameInputLayer)
enum class NameInputTag : int {
    Panel = 1,
    Title = 2,
    Note = 3,
    EditBox = 4,
    Introduction = 5,
    OkMenu = 6,
    OkButton = 7,
};
enum class NameInputZ : int {
    Panel = 0,
    OkMenu = 1,
    Introduction = 1,
    Title = 1,
    Note = 1,
    EditBox = 1,
};

// --- the gauges (ParameterLayer)
// Tags of their own, so tag paths from the room never meet them by chance.
enum class ParameterTag : int {
    ExpGauge = 801,
    ExpFill = 802,
    ExpCover = 803,
    ExpFrame = 804,
    ExpLabel = 805,
    TrustGauge = 806,
    TrustFill = 807,
    TrustCover = 808,
    TrustFrame = 809,
    TrustLabel = 810,
    LevelLabel = 811,
    Plate = 812,
};
enum class ParameterZ : int {
    Plate = -1,
    Gauge = 0,
    Fill = 0,  // on the gauge
    Frame = 1, // on the gauge
    Cover = 1,
    Labels = 1,
};

// --- the fairy alert (ShowFairyAlert)
enum class FairyAlertTag : int {
    Balloon = 1,
    Text = 2, // a child of the balloon
};
enum class FairyAlertZ : int {
    Balloon = 12,
    Text = 0,
};

// --- the cockroach (CookroachSprite) and the speech balloons (grumboSpeakSprite)
enum class CockroachTag : int {
    Runner = 1,
};
enum class CockroachZ : int {
    Runner = 8,
};
enum class SpeechTag : int {
    Label = 1, // a child of the balloon
};
enum class SpeechZ : int {
    Balloon = 19,
    Label = 0,
};
