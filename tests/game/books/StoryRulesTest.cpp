/*
 * Checks the story rules as plain functions, without a screen or a store: where each mode leads,
 * how the book's pages and frames are counted, and which stories a level brings. The expected
 * numbers stand in tables, so a changed rule shows up as one failing row. The viewer tests follow
 * the same mode table through real screens, so the two have to change together.
 */
#include "game/books/StoryRules.h"

#include <gtest/gtest.h>

namespace {

using Kind = StoryNext::Kind;

TEST(StoryRulesTest, EveryModeLeadsWhereItsTableSays) {
    // The value depends on the kind: a page for Book, a story for Story, an entry code for Room
    // and Title. Book pages are (story - 1) / 4, so story 4 gives 0, story 5 gives 1 and story 9
    // gives 2. Story rows go one story on and are the only ones with a next mode. Modes outside 0
    // to 8 give None.
    const struct {
        int mode;
        int story;
        Kind kind;
        int value;
        int nextMode;
    } cases[] = {
        {0, 1, Kind::Book, 0, 0},   {0, 4, Kind::Book, 0, 0},  {0, 5, Kind::Book, 1, 0},
        {0, 7, Kind::Book, 1, 0},   {0, 9, Kind::Book, 2, 0},  {1, 7, Kind::Story, 8, 2},
        {2, 8, Kind::Room, 9, 0},   {3, 4, Kind::Room, 10, 0}, {4, 1, Kind::Story, 2, 5},
        {5, 2, Kind::Title, 14, 0}, {6, 2, Kind::Room, 6, 0},  {7, 25, Kind::Room, 12, 0},
        {8, 27, Kind::Room, 13, 0}, {9, 1, Kind::None, 0, 0},  {-1, 1, Kind::None, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", story " << c.story);
        const StoryNext next = StoryRules::nextForMode(c.mode, c.story);
        EXPECT_EQ(next.kind, c.kind);
        EXPECT_EQ(next.value, c.value);
        EXPECT_EQ(next.mode, c.nextMode);
    }
}

TEST(StoryRulesTest, OnlyThePrologueUnlocksAndOnlyTheBookGoesUnguarded) {
    for (int mode = 0; mode <= 8; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(StoryRules::unlocksOnShow(mode), mode == 4 || mode == 5);
        EXPECT_EQ(StoryRules::guardsTaps(mode), mode != 0);
        EXPECT_EQ(StoryRules::showsBanner(mode), mode == 0);
    }
}

TEST(StoryRulesTest, PagesAreAtLeastOneAndWrapBothWays) {
    // Four stories fill a page and a started page counts: 4 stories need one page, 5 need two, 120
    // need thirty. An empty book still has one page, so the wrapping below never divides by zero.
    EXPECT_EQ(StoryRules::pageCount(0), 1);
    EXPECT_EQ(StoryRules::pageCount(1), 1);
    EXPECT_EQ(StoryRules::pageCount(4), 1);
    EXPECT_EQ(StoryRules::pageCount(5), 2);
    EXPECT_EQ(StoryRules::pageCount(120), 30);
    // The last argument is the direction, true for forward. Going back from page 0 of 3 gives 2,
    // and a single page turns to itself.
    EXPECT_EQ(StoryRules::turnPage(0, 3, false), 2);
    EXPECT_EQ(StoryRules::turnPage(2, 3, true), 0);
    EXPECT_EQ(StoryRules::turnPage(0, 1, true), 0);
    EXPECT_EQ(StoryRules::turnPage(0, 1, false), 0);
    // The remainder operator of C++ would leave -1 as -1; the rule has to bring it to 2. Page 7 of
    // 3 becomes 1.
    EXPECT_EQ(StoryRules::wrapPage(-1, 3), 2);
    EXPECT_EQ(StoryRules::wrapPage(7, 3), 1);
    // Pages count from 0 inside and from 1 on the label.
    EXPECT_EQ(StoryRules::pageLabel(0, 1), "1/1");
    EXPECT_EQ(StoryRules::pageLabel(1, 2), "2/2");
}

TEST(StoryRulesTest, FrameRowsFollowThePageAndTheTable) {
    // The first page uses row 1, the second row 2, the fourth row 0, the fifth row 1 again.
    EXPECT_EQ(StoryRules::frameRow(0), 1);
    // The row is (page + 1) % 4, so page 3 gives 4 % 4 = 0.
    EXPECT_EQ(StoryRules::frameRow(1), 2);
    EXPECT_EQ(StoryRules::frameRow(3), 0);
    EXPECT_EQ(StoryRules::frameRow(4), 1);
    // A digit is the frame number in the picture's name: row 1, column 3 gives zukan_frame5_1.png.
    // No row uses the same frame twice.
    const char* const rows[4][4] = {
        {"1", "2", "3", "4"}, {"3", "4", "1", "5"}, {"5", "3", "2", "1"}, {"2", "5", "4", "3"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(StoryRules::framePicture(r, c), std::string("zukan_frame") + rows[r][c] + "_1.png");
        }
    }
}

TEST(StoryRulesTest, LevelsUnlockOneStoryEachUpToFourThenTwo) {
    // The totals are level + 2 up to level 4 and 2 * level - 2 from level 5: level 4 gives 6,
    // level 5 gives 8, level 61 gives 120. The last column is how many of them are new at that
    // level.
    const struct {
        int level;
        int stories;
        int shown;
    } cases[] = {{1, 3, 1}, {2, 4, 1}, {4, 6, 1}, {5, 8, 2}, {8, 14, 2}, {14, 26, 2}, {61, 120, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(StoryRules::storiesForLevel(c.level), c.stories);
        EXPECT_EQ(StoryRules::storiesShownAtLevel(c.level), c.shown);
    }
}

TEST(StoryRulesTest, TheShowAfterALevelUpPicksItsStoriesAndMode) {
    // Level 2: one story, the fourth, in mode 3.
    std::optional<StoryShow> show = StoryRules::showPlan(3, 1, 120, 2, 8, 0);
    ASSERT_TRUE(show);
    // Three stories are already told and one is due, so the show starts and ends at 3 + 1 = 4.
    EXPECT_EQ(show->first, 4);
    EXPECT_EQ(show->last, 4);
    EXPECT_EQ(show->mode, 3);
    EXPECT_FALSE(show->addFirstFriend);
    // Level 8 brings the first friend at once, without an evolution.
    show = StoryRules::showPlan(12, 2, 120, 8, 8, 0);
    ASSERT_TRUE(show);
    // Twelve told and two due: the show starts at 13, and its second story, 14, matches the total
    // for level 8.
    EXPECT_EQ(show->first, 13);
    EXPECT_EQ(show->mode, 1);
    EXPECT_TRUE(show->addFirstFriend);
    // Level 14 with a friend: the evolution.
    show = StoryRules::showPlan(24, 2, 120, 14, 14, 1);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->mode, 7);
    EXPECT_FALSE(show->addFirstFriend);
    // Any other level from 5: two stories in mode 1.
    show = StoryRules::showPlan(8, 2, 120, 6, 14, 1);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->mode, 1);
    // Nothing left to tell.
    EXPECT_FALSE(StoryRules::showPlan(119, 2, 120, 61, std::nullopt, 11));
    // Two stories after 119 would end at 121, past the 120 that exist, so no plan comes back even
    // though story 120 is left. With 120 told there is no next story at all.
    EXPECT_FALSE(StoryRules::showPlan(120, 1, 120, 3, 8, 0));
}

} // namespace
