/*
 * Checks the rules for the friend: its form by level, the pictures of each animation, the draws
 * that choose an action and the table of delays. All are pure functions; the table is parsed from
 * a text in the test, so no resource file is read. A shared theme is the fallback: an unknown
 * animation or a broken table entry gives usable defaults instead of an error.
 */
#include "game/care/FriendRules.h"

#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/io/PlistReader.h"

#include <gtest/gtest.h>

namespace {

TEST(FriendRulesTest, TheFormAndItsOffsetsFollowTheLevel) {
    const struct {
        int level;
        int index;
        // Rows come in pairs around several switches, such as 13 and 14, 46 and 47, or 499 and
        // 500. The index jumps from 11 to 15 at level 500, so it must not be taken as a running
        // count.
        float foot;
    } cases[] = {
        {8, 1, 20},      {13, 1, 20},     {14, 2, 29},     {21, 2, 29},      {22, 3, 39.5f}, {27, 4, 36.5f},
        {33, 5, 30},     {39, 6, 44},     {46, 6, 44},     {47, 7, 40},      {55, 8, 32.5f}, {62, 9, 28.5f},
        {68, 10, 17.5f}, {73, 10, 17.5f}, {74, 11, 15.5f}, {499, 11, 15.5f}, {500, 15, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(FriendRules::formIndex(c.level), c.index);
        EXPECT_EQ(FriendRules::buttonPicture(c.level), c.index);
        EXPECT_FLOAT_EQ(FriendRules::footOffset(c.level), c.foot);
    }
    // While it evolves the friend still shows its old form, never below the first.
    EXPECT_EQ(FriendRules::formIndex(14, true), 1);
    EXPECT_EQ(FriendRules::formIndex(8, true), 1);
    EXPECT_FLOAT_EQ(FriendRules::depthScale(960), 0.5f);
}

TEST(FriendRulesTest, EachAnimationHasItsSheetAndFrames) {
    const struct {
        int kind;
        const char* sheet;
        const char* format;
    } cases[] = {
        {FriendRules::kWalk, "friend5_07", "friend07_walk_%02d_1.png"},
        {FriendRules::kStand, "friend4_07", "friend07_normal_%02d_1.png"},
        {FriendRules::kAction1, "friend1_07", "friend07_ac1_%02d_1.png"},
        {FriendRules::kAction2, "friend2_07", "friend07_ac2_%02d_1.png"},
        {FriendRules::kEat, "friend3_07", "friend07_eat_%02d_1.png"},
        {9, "friend5_07", "friend07_walk_%02d_1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const FriendPictures pictures = FriendRules::pictures(c.kind, 7);
        EXPECT_EQ(pictures.sheet, c.sheet);
        EXPECT_EQ(pictures.frameFormat, c.format);
    }
}

TEST(FriendRulesTest, DrawsPickTheActionAndTheTemper) {
    EXPECT_EQ(FriendRules::randomActionKind(0.0f), FriendRules::kStand);
    // The draw is split into three equal parts: 0.34 × 3 = 1.02 picks the second action, and 0.99
    // × 3 = 2.97 the third.
    EXPECT_EQ(FriendRules::randomActionKind(0.34f), FriendRules::kAction1);
    EXPECT_EQ(FriendRules::randomActionKind(0.99f), FriendRules::kAction2);
    EXPECT_FALSE(FriendRules::getsCross(0.1f));
    // The cross band includes 0.2 and stops before 0.4, so one draw in five falls in it.
    EXPECT_TRUE(FriendRules::getsCross(0.2f));
    EXPECT_TRUE(FriendRules::getsCross(0.39f));
    EXPECT_FALSE(FriendRules::getsCross(0.4f));
    // Equal values count as in front.
    EXPECT_TRUE(FriendRules::friendInFront(100, 100));
    EXPECT_FALSE(FriendRules::friendInFront(99, 100));
}

TEST(FriendRulesTest, TheActionTableGivesDelaysAndDirections) {
    // The text holds one usable entry and several kinds of damage: a negative delay, a string in
    // place of an entry and a string in place of a list.
    pk::RefPtr<pk::Dictionary> table = pk::PlistReader::dictionaryWithData(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
<key>Action1</key><array>
  <dict><key>delay</key><string>0.25</string><key>reverseFlag</key><string>true</string></dict>
  <dict><key>delay</key><string>-3</string><key>reverseFlag</key><string>false</string></dict>
  <string>not an entry</string>
</array>
<key>Action2</key><string>not a list</string>
</dict></plist>)");
    ASSERT_TRUE(table);
    // Entries are counted from 1, so 1 is the first in the array and 4 lies past its end.
    const FriendActionEntry first = FriendRules::actionEntry(table.get(), FriendRules::kAction1, 1);
    EXPECT_FLOAT_EQ(first.delay, 0.25f);
    EXPECT_TRUE(first.reverse);
    // A delay that cannot be used, a malformed entry, a missing form or list: the defaults.
    const FriendActionEntry fallback;
    for (const FriendActionEntry& entry : {FriendRules::actionEntry(table.get(), FriendRules::kAction1, 2),
                                           FriendRules::actionEntry(table.get(), FriendRules::kAction1, 3),
                                           FriendRules::actionEntry(table.get(), FriendRules::kAction1, 4),
                                           FriendRules::actionEntry(table.get(), FriendRules::kAction2, 1),
                                           FriendRules::actionEntry(nullptr, FriendRules::kAction1, 1)}) {
        // Compared with a default-made entry instead of a number, so the default can change
        // without breaking this test.
        EXPECT_FLOAT_EQ(entry.delay, fallback.delay);
    }
    EXPECT_FALSE(FriendRules::actionEntry(table.get(), FriendRules::kAction1, 2).reverse);
}

TEST(FriendRulesTest, TheNextFormJoinsFromItsLevel) {
    EXPECT_FALSE(FriendRules::formJoins(7, 8));
    EXPECT_TRUE(FriendRules::formJoins(8, 8));
    EXPECT_TRUE(FriendRules::formJoins(9, 8));
    // With no next form there is no level to reach, so even 99 lets nothing join.
    EXPECT_FALSE(FriendRules::formJoins(99, std::nullopt));
}

} // namespace
