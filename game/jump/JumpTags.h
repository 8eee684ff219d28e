#pragma once

#include "game/util/Tags.h"

// The tags, depths and action tags of the jump screens, one block per screen. The tests and the
// play-through scripts find nodes by these numbers, so the numbers stay.

// --- the jump game's top screen (GameTopLayer)

enum class JumpTopTag : int {
    Background = 10,
    Logo = 11,
    BackMenu = 12,
    BackItem = 13,
    PlayMenu = 14,
    PlayItem = 15,
    Shade = 22,
    HowTo = 555,
    // The OK button's menu and its item.
    Ok = 777,
    LifeLayer = 5555,
};

enum class JumpTopDepth : int {
    LifeLayer = 50,
    Overlay = 51,
};

// --- a run (GameLayer)

enum class JumpRunTag : int {
    ScoreLabel = 1,
    CoinLabel = 2,
    Resurrection = 997,
    PauseButton = 998,
    PauseLayer = 999,
    // The world's objects: platform i is PlatformBase + i, and so on.
    PlatformBase = 200,
    Coin = 400,
    EnemyBase = 500,
    TrapBase = 600,
    ItemBase = 700,
};

enum class JumpRunDepth : int {
    Background = 0,
    Trap = 2,
    Object = 3,
    Grumbo = 4,
    PlatformSolid = 10,
    PlatformBreakable = 20,
    TopBar = 512,
    Labels = 513,
    Resurrection = 997,
    PauseLayer = 255,
};

enum class JumpRunActionTag : int {
    EnemyAnimation = 1111,
};

// --- the pause panel (GamePauseLayer)

enum class JumpPauseTag : int {
    Shade = 22,
    Menu = 3,
    Continue = 1,
    Main = 2,
};

// --- the heart strip (LifeLayer)

enum class HeartStripTag : int {
    CoinItem = 333,
    CoinMenu = 444,
    HeartMenu = 445,
    HeartItem = 446,
    TimerLabel = 447,
    CoinLabel = 448,
    Clock = 449,
    CoinPicture = 450,
    // Heart i is the child HeartBase + i.
    HeartBase = 460,
};

// --- the high score (HighScoreLayer)

enum class HighScoreTag : int {
    Background = 10,
    BackMenu = 11,
    BackItem = 12,
    Panel = 13,
    CoinMenu = 14,
    CoinItem = 15,
    CoinLabel = 16,
    CoinPicture = 17,
    Menu = 18,
    CloseItem = 19,
    TweetItem = 20,
    Title = 21,
    HighScore = 22,
    RunCoinPicture = 23,
    RunCoins = 24,
};

enum class HighScoreDepth : int {
    Indicator = 100,
};

// --- the ranking (RankingLayer)

enum class RankingTag : int {
    Background = 10,
    Title = 11,
    Panel = 12,
    Menu = 13,
    BackItem = 14,
    PlayItem = 15,
    Table = 16,
    // The Facebook button's menu and its item.
    Facebook = 999,
    // Cell i carries CellBase + i, so scripts find a row.
    CellBase = 100,
};

// Children of a ranking cell.
enum class RankingCellTag : int {
    Crown = 1,
    Line = 2,
    Score = 3,
    Name = 4,
};

enum class RankingDepth : int {
    Indicator = 100,
};

// --- the share screen (SNSLayer)

enum class JumpShareTag : int {
    Background = 10,
    BackMenu = 11,
    BackItem = 12,
    Panel = 13,
    ReplayMenu = 14,
    ReplayItem = 15,
    ShareMenu = 16,
    TwitterItem = 17,
    FacebookItem = 18,
    LineItem = 19,
    ScoreTitle = 20,
    Distance = 21,
    BestScore = 22,
    CoinPicture = 23,
    RunCoins = 24,
    LifeLayer = 5555,
    FairyAlert = 30,
};

enum class JumpShareDepth : int {
    FairyAlert = 60,
    Indicator = 100,
};
