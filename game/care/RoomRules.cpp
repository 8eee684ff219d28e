/*
 * Holds the room's decisions as functions of their arguments, so the room can ask what to do and
 * then carry it out itself. Progress code and level determine locks, arrows and comments; window
 * and sprite sizes determine where Grumbo and his balloon stand; a dialog's tag and button
 * determine the outcome. Nothing is stored or drawn here, and the results are plain values the
 * caller must apply.
 */
#include "game/care/RoomRules.h"

#include "engine/base/Geometry.h"
#include "game/bridge/CoinShop.h"

#include <algorithm>

namespace {

// Everything but food: the first meal and the naming want the player's attention there.
constexpr RoomButtons kAllButFood =
    kCleanButton | kGameButton | kOtherButton | kOfferWallButton | kShareButton | kCoinButton;
// Neither this set nor kAllButFood names kFriendButton, so the steps using them leave that button
// as it is.
constexpr RoomButtons kAllButClean =
    kFoodButton | kGameButton | kOtherButton | kOfferWallButton | kShareButton | kCoinButton;

} // namespace

TutorialSetUp RoomRules::tutorialSetUp(int tutorial, int level) {
    TutorialSetUp setUp;
    // Codes below 200 are lifted to 200 before the switch, so a player with code 0 gets the first
    // meal's set-up. storeTutorial stays empty for other codes, which tells the caller there is
    // nothing to save.
    if (tutorial < kTutorialNewPlayer) {
        setUp.storeTutorial = kTutorialNewPlayer;
        tutorial = kTutorialNewPlayer;
    }
    setUp.tutorial = tutorial;
    switch (tutorial) {
    case kTutorialNewPlayer:
        setUp.locked = kAllButFood;
        setUp.comment = 19;
        setUp.arrow = ArrowTarget::Food;
        break;
    case kTutorialFirstBath:
        setUp.dirtyForBath = true;
        setUp.locked = kAllButClean;
        setUp.comment = 20;
        setUp.arrow = ArrowTarget::Clean;
        break;
    case kTutorialFirstCleaning:
        setUp.trashForCleaning = true;
        setUp.locked = kAllButClean;
        setUp.comment = 22;
        setUp.arrow = ArrowTarget::Clean;
        break;
    case kTutorialNaming:
        setUp.locked = kGameButton;
        setUp.openNameInput = true;
        break;
    case kTutorialNamed:
        setUp.locked = kGameButton;
        // At level 9 just the game is locked; from level 10 everything but food is, the friend
        // button included.
        if (level >= kFarmLevel) {
            setUp.locked |=
                kCleanButton | kOtherButton | kOfferWallButton | kShareButton | kCoinButton | kFriendButton;
            setUp.comment = 25;
            setUp.arrow = ArrowTarget::Food;
        }
        break;
    case kTutorialFarmDone:
        if (level >= kGameLevel) {
            // Clears the game's bit from the full set, 0xff to 0xfb, leaving the game as the one
            // free button.
            setUp.locked = kAllRoomButtons & ~kGameButton;
            setUp.comment = 26;
            setUp.arrow = ArrowTarget::Game;
        } else {
            setUp.locked = kGameButton;
        }
        break;
    default:
        break;
    }
    return setUp;
}

// Repeats the food and clean arrows of tutorialSetUp under the same conditions, so the two must
// change together.
std::optional<ArrowTarget> RoomRules::arrowOnRoomTouch(int tutorial, int level) {
    if (tutorial == kTutorialNewPlayer || (tutorial == kTutorialNamed && level >= kFarmLevel)) {
        return ArrowTarget::Food;
    }
    if (tutorial == kTutorialFirstBath || tutorial == kTutorialFirstCleaning) {
        return ArrowTarget::Clean;
    }
    return std::nullopt;
}

RoomButtons RoomRules::unlockedAfterShow(int tutorial, int level) {
    RoomButtons enabled = kFoodButton;
    if (tutorial < kTutorialFirstBath) {
        return enabled;
    }
    enabled |= kCleanButton | kOtherButton | kShareButton | kOfferWallButton | kCoinButton | kFriendButton;
    // Both conditions must hold: code 500 at level 11, or code 251 at level 12, still leaves the
    // game out.
    if (tutorial >= kTutorialFarmDone && level >= kGameLevel) {
        enabled |= kGameButton;
    }
    return enabled;
}

std::string RoomRules::alertText(int n) {
    switch (n) {
    case 2:
        return "屋子变得干干净净了！";
    case 3:
        return "等级上升的话\n大叔就可以洗澡了呢";
    case 4:
        return "让大叔干干净净的洗个澡吧！";
    case 5:
        return "大叔变得干干净净的了。";
    case 6:
        return "大叔正在洗澡呢！";
    case 10:
        return "大叔要洗得干干净净的才行！";
    default:
        return "";
    }
}

bool RoomRules::cropReady(bool plantSeedFlg, std::int64_t seedTime, std::int64_t now) {
    // The comparison is strict: 2399 seconds after sowing is too early, 2400 is ready. Without the
    // plant flag the times do not matter.
    return plantSeedFlg && now - seedTime > kCropSeconds;
}

std::string RoomRules::background(int level) {
    return level < kSecondBackgroundLevel ? "main_back_1_1.jpg" : "main_back_2_1.jpg";
}

pk::Point RoomRules::startPoint(float r1, float r2, pk::Size window) {
    // x runs from 50 to just under 270, and y from 200 below the window's middle to just under 150
    // above it. In a window 960 high, r2 = 0.5 gives y = 480 - 25 = 455.
    return {r1 * 220 + 50, window.height / 2 - (200 - 350 * r2)};
}

float RoomRules::stomachBalloonCeiling(pk::Size window, std::optional<pk::Point> commentAt) {
    const float plate = window.height - kTopBarHeight;
    // In a window 960 high the plate's limit is 854; a comment centred at y 800 lowers it to 800 -
    // 44 - 4 = 752.
    return commentAt ? std::min(plate, commentAt->y - kNoticeBodyHeight / 2 - kBalloonGap) : plate;
}

// Places the balloon in window coordinates, where the limits apply, and subtracts the frame's
// corner on return. For a 300 by 400 Grumbo at (320, 400) the corner is (170, 200), so a balloon
// with enough room goes to (220, 560) and comes back as (50, 360).
pk::Point RoomRules::stomachBalloonAt(pk::Point grumbo, pk::Size grumboSize, pk::Size balloon,
                                      pk::Size window, float ceiling) {
    const pk::Point frame{grumbo.x - grumboSize.width / 2, grumbo.y - grumboSize.height / 2};
    // Held at zero or more because std::clamp needs its lower bound not above the upper one, even
    // for a balloon wider than the window.
    const float right = std::max(0.0f, window.width - balloon.width);
    const float x = std::clamp(frame.x + kStomachBalloonAt.x, 0.0f, right);
    const float y = std::clamp(frame.y + kStomachBalloonAt.y, 0.0f, std::max(0.0f, ceiling - balloon.height));
    // Tests the height left after clamping. For a frame 400 high the balloon must start at least
    // 340 up; a ceiling of 600 and a balloon 100 high allow just 300, so it goes under the feet.
    if (y - frame.y >= grumboSize.height - kStomachBalloonOverHead) {
        return {x - frame.x, y - frame.y};
    }
    // The inner min keeps the bounds in order when a wide balloon leaves less than 140 of free
    // width.
    const float underX = std::clamp(x, std::min(kFoodColumnRight, right), right);
    // The balloon stops at the window's bottom: with the frame at y 60 and a balloon 100 high, it
    // stands at 0 and the result is -60.
    return {underX - frame.x, std::max(0.0f, frame.y - balloon.height) - frame.y};
}

DialogOutcome RoomRules::dialogOutcome(int tag, int button) {
    using Action = DialogOutcome::Action;
    DialogOutcome outcome;
    switch (tag) {
    case kDialogCoin:
        outcome.unlock = true;
        // A button without a product still unlocks but leaves the action at None.
        if (const std::optional<eITEM_LIST> item = CoinShop::productForButton(button)) {
            outcome.action = Action::Purchase;
            outcome.item = *item;
        }
        break;
    case kDialogShare:
        outcome.unlock = true;
        if (button == 1) {
            outcome.action = Action::TwitterShare;
        } else if (button == 2) {
            outcome.action = Action::LineShare;
        }
        break;
    case kDialogEvolutionShare:
        // The range check also guards the index below. The order differs from the plain share
        // dialog: button 1 is LINE here and Twitter there. unlock stays false for this dialog.
        if (button >= 1 && button <= 3) {
            outcome.evolutionShare = true;
            constexpr Action kShares[] = {Action::LineShare, Action::TwitterShare, Action::FacebookShare};
            outcome.action = kShares[button - 1];
        }
        break;
    default:
        break;
    }
    return outcome;
}
