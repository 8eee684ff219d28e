#pragma once

#include "game/util/Tags.h"

// The tags, depths and action tags of the books screens, one block per screen. The tests and the
// play-through scripts find nodes by these numbers, so the numbers stay.

// --- both picture books (BaseCompLayer)

enum class BookBaseTag : int {
    // Slot i of a page: Name + i and so on.
    Name = 50,
    Picture = 60,
    Condition = 70,
    FriendCover = 70,
    FairyCover = 80,
    NewBadge = 90,
    BackPage = 150,
    NextPage = 151,
    PageButtons = 152,
    BackMenu = 153,
    BackButton = 154,
    SwitchMenu = 155,
    SwitchButton = 156,
    SwitchBadge = 157,
    PageLabel = 158,
    Background = 159,
    Book = 160,
    Title = 161,
    Card = 170,
};

enum class BookBaseDepth : int {
    Background = 0,
    Book = 1,
    Slot = 2,
    Buttons = 3,
    Card = 10,
};

// --- the card over a book (BookCard)

enum class BookCardTag : int {
    Shade = 100,
    Panel = 101,
    CloseMenu = 102,
    CloseButton = 103,
};

enum class BookCardDepth : int {
    Shade = 0,
    Panel = 1,
    CloseMenu = 3,
};

// --- a fairy's card (FairyDetailsLayer)

enum class FairyCardTag : int {
    Picture = 1,
    Name = 2,
    Rarity = 3,
    Stars = 4,
    Explanation = 5,
};

enum class FairyCardDepth : int {
    Picture = 2,
    Stars = 2,
    // The name, the rarity and the explanation.
    Texts = 2,
};

// --- a friend's card (FriendDetailsLayer)

enum class FriendCardTag : int {
    Picture = 1,
    Name = 2,
};

enum class FriendCardDepth : int {
    Picture = 2,
    Name = 2,
};

// --- the manga book (MangaCompLayer)

enum class MangaBookTag : int {
    PageMenu = 60,
    // A story's item is tagged StoryBase + its number.
    StoryBase = 50,
    BackPage = 150,
    NextPage = 151,
    PageButtons = 70,
    BackMenu = 71,
    BackButton = 72,
    PageLabel = 73,
    Background = 74,
    Book = 75,
    Heading = 76,
};

enum class MangaBookDepth : int {
    Background = 0,
    Book = 1,
    Heading = 1,
    BackMenu = 2,
    PageButtons = 2,
    PageMenu = 2,
    PageLabel = 3,
};

// Children of a story's item.
enum class MangaItemTag : int {
    Title = 1,
    New = 2,
};

enum class MangaItemDepth : int {
    Title = 1,
    New = 2,
};

// --- the other menu (OtherLayer)

enum class OtherMenuTag : int {
    // The buttons; tag - 50 indexes the long-press fairies.
    BooksButton = 50,
    StoriesButton = 51,
    ChatButton = 52,
    HelpButton = 53,
    InformationButton = 55,
    SettingsButton = 56,
    FacebookButton = 57,
    TwitterButton = 58,
    HomeButton = 59,
    ButtonMenu = 60,
    Content = 61,
    ScrollView = 62,
    HomeMenu = 63,
    BannerMenu = 64,
    Banner = 65,
    SecretButton = 66,
    Title = 67,
    Header = 68,
    FairyAlert = 69,
};

// Children of the stories or books button.
enum class OtherMenuButtonTag : int {
    NewBadge = 1,
};

enum class OtherMenuButtonDepth : int {
    NewBadge = 1,
};

enum class OtherMenuDepth : int {
    Back = 0,
    Scroll = 1,
    Buttons = 1,
    Banner = 1,
    Header = 2,
    Title = 3,
    Home = 4,
    FairyAlert = 5,
};

// --- the settings (SettingLayer)

enum class SettingsTag : int {
    HomeMenu = 10,
    HomeButton = 11,
    SoundMenu = 12,
    SoundButton = 13,
    NameBox = 14,
    OkMenu = 15,
    OkButton = 16,
    LogoutMenu = 17,
    LogoutButton = 18,
    MosaicMenu = 19,
    MosaicButton = 20,
    Hint = 21,
    Title = 22,
    SoundSection = 30,
    NameSection = 31,
    SnsSection = 32,
    MosaicSection = 33,
};

enum class SettingsDepth : int {
    Title = 1,
    Section = 1,
    NameBox = 2,
    Hint = 2,
    Menu = 2,
};

// --- the story viewer (StoryLayer)

enum class StoryTag : int {
    Backdrop = 1,
    Background = 2,
    Title = 3,
    Picture = 4,
    Text = 5,
};

enum class StoryDepth : int {
    Backdrop = 0,
    Background = 1,
    Panel = 2,
};
