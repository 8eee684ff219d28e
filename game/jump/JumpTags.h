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
    Background = 0,
    PlayMenu = 1,
    Logo = 1,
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
    PauseLayer = 255,
    TopBar = 512,
    Labels = 513,
    Resurrection = 997,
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

enum class JumpPauseDepth : int {
    Shade = 0,
    // The lighter veil over the shade; it has no tag.
    Veil = 1,
    Menu = 2,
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

enum class HeartStripDepth : int {
    HeartBase = 0,
    Clock = 0,
    TimerLabel = 0,
    HeartMenu = 0,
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
    Background = 0,
    Panel = 1,
    Menu = 2,
    Title = 2,
    HighScore = 2,
    RunCoinPicture = 2,
    RunCoins = 2,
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

enum class RankingCellDepth : int {
    Crown = 0,
    Line = 0,
    Score = 0,
    Name = 0,
};

enum class RankingDepth : int {
    Background = 0,
    Title = 1,
    Panel = 1,
    Menu = 2,
    Table = 2,
    Facebook = 3,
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
    Background = 0,
    Panel = 1,
    ReplayMenu = 2,
    ShareMenu = 2,
    CoinPicture = 2,
    // The score title, the distance, the best score and the run's coins.
    Texts = 2,
    LifeLayer = 3,
    FairyAlert = 60,
    Indicator = 100,
};
