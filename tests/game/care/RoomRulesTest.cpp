/*
 * Checks the room's pure decisions against tables: what the tutorial locks and points at, what a
 * show unlocks, which text, background or start point is used, what a dialog's button leads to,
 * and where the stomach balloon goes. Tutorial number and level are passed in together, since
 * either can change the answer. The last test feeds the ceiling from stomachBalloonCeiling into
 * stomachBalloonAt and then checks the resulting place in window coordinates.
 */
#include "game/care/RoomRules.h"

#include <gtest/gtest.h>

namespace {

constexpr RoomButtons kNone = 0;
constexpr RoomButtons kAll = kAllRoomButtons;

TEST(RoomRulesTest, TutorialSetUpLocksButtonsAndPointsTheArrow) {
    // RoomButtons is a bit mask, so a button is left usable by clearing its bit. These two masks
    // spare the friend button as well as the one the arrow points at; the later tutorial rows,
    // such as 251 at level 10, spare only the target.
    const RoomButtons allButFood = kAll & ~kFoodButton & ~kFriendButton;
    const RoomButtons allButClean = kAll & ~kCleanButton & ~kFriendButton;
    const struct {
        int tutorial;
        int level;
        // The tutorial number to write back, empty when the number stays. Rows 0 and 100 are
        // raised to 200, while 200 itself needs no write.
        std::optional<int> stored;
        RoomButtons locked;
        // A line number for the tutorial's comment, or -1 for none. The rows with -1 are exactly
        // those whose arrow is None.
        int comment;
        ArrowTarget arrow;
        bool bath, cleaning, naming;
    } cases[] = {
        {100, 1, 200, allButFood, 19, ArrowTarget::Food, false, false, false},
        {0, 1, 200, allButFood, 19, ArrowTarget::Food, false, false, false},
        {200, 1, {}, allButFood, 19, ArrowTarget::Food, false, false, false},
        {201, 2, {}, allButClean, 20, ArrowTarget::Clean, true, false, false},
        {202, 3, {}, allButClean, 22, ArrowTarget::Clean, false, true, false},
        {250, 4, {}, kGameButton, -1, ArrowTarget::None, false, false, true},
        {251, 9, {}, kGameButton, -1, ArrowTarget::None, false, false, false},
        {251, 10, {}, kAll & ~kFoodButton, 25, ArrowTarget::Food, false, false, false},
        {500, 11, {}, kGameButton, -1, ArrowTarget::None, false, false, false},
        {500, 12, {}, kAll & ~kGameButton, 26, ArrowTarget::Game, false, false, false},
        {301, 10, {}, kNone, -1, ArrowTarget::None, false, false, false},
        {1000, 30, {}, kNone, -1, ArrowTarget::None, false, false, false},
    };
    // The pairs of rows with one tutorial number show where the level decides: 251 locks just the
    // game button at level 9 but all except food at 10, and 500 switches in the same way between
    // levels 11 and 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " level " << c.level);
        const TutorialSetUp setUp = RoomRules::tutorialSetUp(c.tutorial, c.level);
        EXPECT_EQ(setUp.storeTutorial, c.stored);
        EXPECT_EQ(setUp.locked, c.locked);
        EXPECT_EQ(setUp.comment, c.comment);
        EXPECT_EQ(setUp.arrow, c.arrow);
        EXPECT_EQ(setUp.dirtyForBath, c.bath);
        EXPECT_EQ(setUp.trashForCleaning, c.cleaning);
        EXPECT_EQ(setUp.openNameInput, c.naming);
    }
}

TEST(RoomRulesTest, TouchingTheRoomPutsTheArrowBackWhileTheTutorialPointsSomewhere) {
    const struct {
        int tutorial, level;
        // An empty value means there is no arrow to put back; it is not the same as
        // ArrowTarget::None, which tutorialSetUp returns.
        std::optional<ArrowTarget> arrow;
    } cases[] = {
        {200, 1, ArrowTarget::Food},  {201, 2, ArrowTarget::Clean}, {202, 3, ArrowTarget::Clean},
        {251, 10, ArrowTarget::Food}, {251, 9, std::nullopt},       {250, 4, std::nullopt},
        {1000, 20, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomRules::arrowOnRoomTouch(c.tutorial, c.level), c.arrow)
            << "tutorial " << c.tutorial << " level " << c.level;
    }
}

TEST(RoomRulesTest, AShowFreesTheButtonsTheProgressAllows) {
    const RoomButtons free = kAll & ~kGameButton;
    // Up to 200 a show frees food alone. From 201 the rest follows except the game button, which
    // needs tutorial 500 and level 12 together: 499 at level 15 and 500 at level 11 both still go
    // without it.
    const struct {
        int tutorial, level;
        RoomButtons unlocked;
    } cases[] = {
        {100, 1, kFoodButton}, {200, 1, kFoodButton}, {201, 2, free},   {499, 15, free},
        {500, 11, free},       {500, 12, kAll},       {1000, 30, kAll},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomRules::unlockedAfterShow(c.tutorial, c.level), c.unlocked)
            << "tutorial " << c.tutorial << " level " << c.level;
    }
}

TEST(RoomRulesTest, AlertTextsByNumber) {
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {2, "屋子变得干干净净了！"},
        {3, "等级上升的话\n大叔就可以洗澡了呢"},
        {4, "让大叔干干净净的洗个澡吧！"},
        {5, "大叔变得干干净净的了。"},
        {6, "大叔正在洗澡呢！"},
        {10, "大叔要洗得干干净净的才行！"},
        {7, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoomRules::alertText(c.n), c.text) << c.n;
    }
}

TEST(RoomRulesTest, CropIsReadyWhen2400SecondsHavePassed) {
    // The limit is inclusive: 2399 seconds is too early and 2400 is ready. Without a seed in the
    // ground the elapsed time counts for nothing, as the 9999 seconds below show.
    constexpr std::int64_t kPlanted = 1700000000;
    EXPECT_FALSE(RoomRules::cropReady(true, kPlanted, kPlanted + 2399));
    EXPECT_TRUE(RoomRules::cropReady(true, kPlanted, kPlanted + 2400));
    EXPECT_FALSE(RoomRules::cropReady(false, kPlanted, kPlanted + 9999));
}

TEST(RoomRulesTest, BackgroundStartPointAndDialogAnswers) {
    EXPECT_EQ(RoomRules::background(39), "main_back_1_1.jpg");
    EXPECT_EQ(RoomRules::background(40), "main_back_2_1.jpg");
    // The first two arguments scale the offset from (50, 280). Here 0.5 moves x by 110 to 160, and
    // 1 moves y by 350 to 630.
    EXPECT_EQ(RoomRules::startPoint(0, 0, {640, 960}), (pk::Point{50, 280}));
    EXPECT_EQ(RoomRules::startPoint(0.5f, 1, {640, 960}), (pk::Point{160, 630}));

    using Action = DialogOutcome::Action;
    // Button numbers mean different things under each tag. Under 111, buttons 1 to 3 buy items 4
    // to 6, so the item is the button plus 3, and 0 and 4 buy nothing. Twitter and Line swap
    // places between 200 and 300. Tag 200 unlocks even when nothing is shared, whereas 300 never
    // unlocks and reports an evolution share only for buttons 1 to 3.
    const struct {
        int tag, button;
        Action action;
        bool unlock, evolution;
        int item;
    } cases[] = {
        {111, 0, Action::None, true, false, 0},         {111, 1, Action::Purchase, true, false, 4},
        {111, 3, Action::Purchase, true, false, 6},     {111, 4, Action::None, true, false, 0},
        {200, 1, Action::TwitterShare, true, false, 0}, {200, 2, Action::LineShare, true, false, 0},
        {200, 0, Action::None, true, false, 0},         {300, 1, Action::LineShare, false, true, 0},
        {300, 2, Action::TwitterShare, false, true, 0}, {300, 3, Action::FacebookShare, false, true, 0},
        {300, 0, Action::None, false, false, 0},        {201, 1, Action::None, false, false, 0},
        {999, 0, Action::None, false, false, 0},
    };
    for (const auto& c : cases) {
        const DialogOutcome outcome = RoomRules::dialogOutcome(c.tag, c.button);
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " button " << c.button);
        EXPECT_EQ(outcome.action, c.action);
        EXPECT_EQ(outcome.unlock, c.unlock);
        EXPECT_EQ(outcome.evolutionShare, c.evolution);
        EXPECT_EQ(outcome.item, c.item);
    }
}

TEST(RoomRulesTest, TheStomachBalloonStaysOnTheScreenBelowTheGaugesAndTheComment) {
    const pk::Size window{640, 960}, grumbo{220, 280}, balloon{440, 120};
    // Heights grow upwards, so a ceiling is the y that the balloon's top may not pass.
    const float plate = window.height - RoomRules::kTopBarHeight;
    // The tutorial's comment at its place, 0.85 of the height: its body ends 44 below that.
    const pk::Point comment{320, 816};
    const float underComment = 816 - RoomRules::kNoticeBodyHeight / 2 - RoomRules::kBalloonGap;
    EXPECT_EQ(RoomRules::stomachBalloonCeiling(window, std::nullopt), plate);
    EXPECT_EQ(RoomRules::stomachBalloonCeiling(window, comment), underComment);
    // This comment's body would end at 916, above the plate's edge, so the plate still sets the
    // limit. The lower of the two counts.
    EXPECT_EQ(RoomRules::stomachBalloonCeiling(window, pk::Point{320, 960}), plate) << "a comment up high";
    // Expected points are offsets from his lower left corner, with (50, 360) as the usual place.
    // At x 320 that would span 260 to 700 in a window 640 wide, so it moves 60 left to -10. At y
    // 560 its top would reach 900; lowering it by 46 to 314 brings the top to 854. When lowering
    // would cover his face, -120 puts the balloon's top level with his feet.
    const struct {
        const char* where;
        pk::Point at;
        float ceiling;
        pk::Point expected;
    } cases[] = {
        {"room enough: its own place", {120, 300}, plate, {50, 360}},
        {"at the right: moved left to the edge", {320, 300}, plate, {-10, 360}},
        {"far left, high up: moved down under the plate", {110, 560}, plate, {50, 314}},
        {"at the meal's place: no room over his face, so under his feet", {320, 731}, plate, {-10, -120}},
        {"room enough under the comment too", {120, 300}, underComment, {50, 360}},
        {"far left, high up: moved down under the comment", {110, 560}, underComment, {50, 228}},
        {"higher: under his feet", {205, 640}, underComment, {50, -120}},
        {"higher, at the left: under his feet, right of the food button",
         {60, 640},
         underComment,
         {190, -120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const pk::Point local = RoomRules::stomachBalloonAt(c.at, grumbo, balloon, window, c.ceiling);
        EXPECT_EQ(local, c.expected);
        // Turns the offset into window coordinates, since c.at is his centre. For the last row, 60
        // - 110 + 190 gives a left edge at 140, clear of the food button.
        const float left = c.at.x - grumbo.width / 2 + local.x, bottom = c.at.y - grumbo.height / 2 + local.y;
        EXPECT_GE(left, 0);
        EXPECT_LE(left + balloon.width, window.width);
        EXPECT_LE(bottom + balloon.height, c.ceiling);
        // Over his hair at most, never over his face.
        EXPECT_TRUE(local.y >= grumbo.height - RoomRules::kStomachBalloonOverHead ||
                    local.y + balloon.height <= 0);
    }
}

} // namespace
