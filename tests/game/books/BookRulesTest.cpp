/*
 * Checks the arithmetic and lookup tables behind the two picture books without showing a screen.
 * The longer checks walk a table of expected values and put the row's key in the failure trace.
 * The chosen numbers sit on both sides of the borders where an answer changes, so moving a border
 * in the rules means changing both of its neighbours here.
 */
#include "game/books/BookRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fairy pages are rows / 4 rounded up, while friend pages are rows / 4 + 1: 16 rows give 4 and 5,
// since a full friend page is followed by an empty one. Zero and negative counts still give one
// page.
TEST(BookRulesTest, PageCountsNeverDropBelowOne) {
    const struct {
        int rows;
        int fairyPages;
        int friendPages;
    } cases[] = {{0, 1, 1},  {1, 1, 1},  {4, 1, 2},    {11, 3, 3},
                 {15, 4, 4}, {16, 4, 5}, {42, 11, 11}, {-3, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(BookRules::fairyPageCount(c.rows), c.fairyPages);
        EXPECT_EQ(BookRules::friendPageCount(c.rows), c.friendPages);
    }
}

TEST(BookRulesTest, PagesWrapAroundBothEnds) {
    EXPECT_EQ(BookRules::turnPage(0, 11, false), 10);
    EXPECT_EQ(BookRules::turnPage(10, 11, true), 0);
    EXPECT_EQ(BookRules::turnPage(3, 11, true), 4);
    EXPECT_EQ(BookRules::turnPage(0, 1, true), 0);
    // A page count of 0 must not be used as a divisor or give page -1; the answer stays 0.
    EXPECT_EQ(BookRules::turnPage(0, 0, false), 0);
    EXPECT_EQ(BookRules::pageLabel(10, 11), "11/11");
    // Pages and slots count from 0 but IDs from 1, so page 10, slot 0 is 10 * 4 + 0 + 1 = 41.
    EXPECT_EQ(BookRules::slotID(10, 0), 41);
    EXPECT_EQ(BookRules::slotID(10, 1), 42);
}

// The stars change at IDs 12, 23, 31 and 40, and the last ID before each change is listed as well.
// The cover turns rare at 31, together with the fourth star.
TEST(BookRulesTest, EveryFairyHasItsConditionAndStars) {
    const struct {
        int id;
        const char* condition;
        const char* stars;
    } cases[] = {
        {1, "出现时机", "star1.png"},
        {3, "好友进化１次以上出现", "star1.png"},
        {6, "好友进化２次以上出现", "star1.png"},
        {11, "出现时机", "star1.png"},
        {12, "出现时机", "star2.png"},
        {16, "好友进化３次以上出现", "star2.png"},
        {19, "好友进化１０次以上出现", "star2.png"},
        {22, "好友进化６次以上出现", "star2.png"},
        {23, "好友进化６次以上出现", "star3.png"},
        {25, "出现时机", "star3.png"},
        {30, "出现时机", "star3.png"},
        {31, "好友进化１０次以上出现", "star4.png"},
        {39, "好友进化１５次以上出现", "star4.png"},
        {40, "好友进化１５次以上出现", "star5.png"},
        {42, "好友进化１４次以上出现", "star5.png"},
        {43, "出现时机", "star5.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(BookRules::fairyCondition(c.id), c.condition);
        EXPECT_EQ(BookRules::fairyStars(c.id), c.stars);
    }
    EXPECT_STREQ(BookRules::fairyCover(30), "fairy_cover.png");
    EXPECT_STREQ(BookRules::fairyCover(31), "fairy_rare.png");
}

TEST(BookRulesTest, FriendsMoveByTheirRows) {
    const FriendBookMotion fourth = BookRules::friendOnPage(4);
    EXPECT_EQ(fourth.frames, 2);
    EXPECT_FLOAT_EQ(fourth.delay, 0.3f);
    EXPECT_FALSE(fourth.reverse);
    const FriendBookMotion twelfth = BookRules::friendOnCard(12);
    EXPECT_EQ(twelfth.frames, 12);
    EXPECT_FLOAT_EQ(twelfth.delay, 0.2f);
    EXPECT_FALSE(twelfth.reverse);
    EXPECT_TRUE(BookRules::friendOnCard(1).reverse);
    // IDs 0 and 16 have no motion row, which shows as zero frames.
    EXPECT_EQ(BookRules::friendOnPage(0).frames, 0);
    EXPECT_EQ(BookRules::friendOnPage(16).frames, 0);
}

} // namespace
