/*
 * Checks the lookups between EXP and level, where levels count from 1.
 */
#include "game/care/LevelTable.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelTableTest, LevelIsTheFirstRowWhoseMaxExpReachesTheExp) {
    const LevelTable levels = LevelTable::fromMaxExps({9, 19, 29});
    // EXP 10 is above 9 but within 19, so it is level 2. Past the last row, 30 falls back to level
    // 1, as does an empty table.
    const struct {
        int exp;
        int level;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {29, 3}, {30, 1}, {-5, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(levels.levelFor(c.exp), c.level) << "exp " << c.exp;
    }
    EXPECT_EQ(LevelTable().levelFor(100), 1);
}

TEST(LevelTableTest, FirstExpAboveALevelIsItsMaxExpPlusOne) {
    const LevelTable levels = LevelTable::fromMaxExps({9, 19});
    EXPECT_EQ(levels.firstExpAbove(1), 10);
    EXPECT_EQ(levels.firstExpAbove(2), 20);
    // Levels without a row give no value.
    EXPECT_FALSE(levels.firstExpAbove(3).has_value());
    EXPECT_FALSE(levels.firstExpAbove(0).has_value());
}

} // namespace
