#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

// The room's buttons as flags, so a rule can name any set of them.
enum RoomButton : unsigned {
    kFoodButton = 1u << 0,
    kCleanButton = 1u << 1,
    kGameButton = 1u << 2,
    kOtherButton = 1u << 3,
    kShareButton = 1u << 4,
    kOfferWallButton = 1u << 5,
    kCoinButton = 1u << 6,
    kFriendButton = 1u << 7,
};
using RoomButtons = unsigned;
inline constexpr RoomButtons kAllRoomButtons = 0xffu;

// Which button the tutorial arrow points at; None hides it.
enum class ArrowTarget { None, Food, Clean, Game };

// What the room does for the progress code when it is set up.
struct TutorialSetUp {
    std::optional<int> storeTutorial; // a new player moves on to the first meal
    int tutorial = 0;                 // the code the set-up ran with
    RoomButtons locked = 0;
    int comment = -1; // comment balloon line, -1 for none
    ArrowTarget arrow = ArrowTarget::None;
    bool dirtyForBath = false;     // dirt grade 1 and the bath time moved back
    bool trashForCleaning = false; // the cleaning time moved back and the trash step run
    bool openNameInput = false;    // then the buttons are unlocked as after a show
};

// What a dialog answer does (every answer also clears busy).
struct DialogOutcome {
    enum class Action { None, Purchase, TwitterShare, LineShare, FacebookShare };
    Action action = Action::None;
    bool unlock = false;
    bool evolutionShare = false;
    int item = 0; // the store's item for a purchase
};

// The room's rules as functions of the progress code, the level and the time: which buttons are
// free, where the arrow points, what the alerts say, when the farm badge shows.
class RoomRules {
public:
    static constexpr int kTutorialNewPlayer = 200;
    static constexpr int kTutorialFirstBath = 201;
    static constexpr int kTutorialFirstCleaning = 202;
    static constexpr int kTutorialNaming = 250;
    static constexpr int kTutorialNamed = 251;
    static constexpr int kTutorialFarmDone = 500;
    static constexpr int kFarmLevel = 10;
    static constexpr int kGameLevel = 12;
    static constexpr int kFriendLevel = 8;
    static constexpr int kSecondBackgroundLevel = 40;
    static constexpr int kLastContentLevel = 53;
    static constexpr int kBadgeFromTutorial = 500;
    static constexpr int kBannerAboveTutorial = 250;
    static constexpr int kNewMarkAboveTutorial = 249;
    static constexpr std::int64_t kCropSeconds = 2399;
    static constexpr int kStomachBalloonAtMost = 20;

    // The entry code that opens the room with the friend's evolution.
    static constexpr int kEntryEvolution = 12;

    // Grumbo's walk to the centre for a show, and where the shows put their text.
    static constexpr float kShowCentreSeconds = 0.5f;
    static constexpr float kShowTextHeightShare = 0.8f;

    static constexpr int kDialogCoin = 111;
    static constexpr int kDialogShare = 200;
    static constexpr int kDialogEvolutionShare = 300;

    static TutorialSetUp tutorialSetUp(int tutorial, int level);
    // Where a touch on the room (not on Grumbo) puts the arrow back; nullopt leaves it.
    static std::optional<ArrowTarget> arrowOnRoomTouch(int tutorial, int level);
    // The buttons a show leaves enabled when it ends; BtnOffWhenEat(true) disables all of them.
    static RoomButtons unlockedAfterShow(int tutorial, int level);
    // The alert balloon's text, "" for a number the room does not know.
    static std::string alertText(int n);
    static bool cropReady(bool plantSeedFlg, std::int64_t seedTime, std::int64_t now);
    static std::string background(int level);
    // The share of the stomach gauge its white cover hides (the stomach runs from 0 to 100).
    static float stomachCover(int stomach) { return 1 - stomach / 100.0f; }
    // Where Grumbo first stands, from two fractions in [0, 1).
    static pk::Point startPoint(float r1, float r2, pk::Size window);
    // The stomach balloon's place in Grumbo's frame (its lower left corner; Grumbo centred at
    // `grumbo`): 50 right and 360 up, moved as little as needed to stay on the screen and below
    // `ceiling`. Where that would cover his face it goes under his feet instead, right of the
    // food button's column (the tutorial's arrow shows there).
    static pk::Point stomachBalloonAt(pk::Point grumbo, pk::Size grumboSize, pk::Size balloon,
                                      pk::Size window, float ceiling);
    // How high the stomach balloon may reach: below the gauges' plate at the top and, while the
    // comment balloon centred at `commentAt` shows, below its body.
    static float stomachBalloonCeiling(pk::Size window, std::optional<pk::Point> commentAt);
    static constexpr pk::Point kStomachBalloonAt{50, 360};
    static constexpr float kTopBarHeight = 106;
    // The body of the notice balloon's picture ("main_balloon5.png"), centred in it.
    static constexpr float kNoticeBodyHeight = 88;
    static constexpr float kBalloonGap = 4;
    // How far the balloon may come down over the top of his frame (his hair) before it moves.
    static constexpr float kStomachBalloonOverHead = 60;
    static constexpr float kFoodColumnRight = 140;
    static DialogOutcome dialogOutcome(int tag, int button);
};
