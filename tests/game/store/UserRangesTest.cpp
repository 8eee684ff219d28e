/*
 * Checks that a stored player record is brought back into its allowed ranges, and that one already
 * in range is left alone. A record is saved normally, one column is then overwritten by raw SQL,
 * and the clamp is judged by its returned list, the row in the file and the captured log. The last
 * test asks for the limits directly.
 */
#include "game/store/UserRanges.h"

#include "engine/base/LogCapture.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/RawSqlite.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pk::test::rawText;

TEST(UserRangesTest, AStoredRecordOutOfRangeIsHeldToItsRangesAtLaunch) {
    struct Case {
        const char* column;
        const char* stored; // the text another program or a damaged file left
        const char* held;
    };
    // Both ends are covered, and the lower end is not always 0: a tutorial of 0 becomes 100. The
    // value 99999999999 does not fit in 32 bits; narrowed too early it would be reported as
    // 1215752191.
    const Case cases[] = {
        {"exp", "2147483647", "7420"},
        {"exp", "-2147483648", "0"},
        {"exp", "99999999999", "7420"},
        {"coin", "-5", "0"},
        {"coin", "2147483647", "1000000000"},
        {"stomach", "100000", "100"},
        {"stomach", "-1", "0"},
        {"trust", "101", "100"},
        {"physical", "-2147483648", "0"},
        {"heartCount", "-3", "0"},
        {"heartCount", "7", "3"},
        {"tutorial", "0", "100"},
        {"tutorial", "2147483647", "1000"},
        {"playCount", "-1", "0"},
        {"plantID", "9", "3"},
        {"lastPlayTime", "-1", "0"},
        {"eatTime", "9223372036854775807", "253402300799"},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps it to one row, which the UPDATE without a WHERE clause
        // depends on.
        pk::test::TempStore store;
        auto user = UserModel::create();
        user->setExp(12);
        user->setCoin(345);
        ASSERT_EQ(SQLiteWrapper::sharedInstance()->insertReplaceModel(*user), 1);
        // Written past the model, with the file opened for writing, so that nothing corrects the
        // value before the clamp sees it.
        rawText(store.path(), std::string("UPDATE UserModel SET ") + c.column + " = " + c.stored,
                SQLITE_OPEN_READWRITE);
        // Capturing starts after the setup, so the single expected line comes from the clamp.
        pk::LogCapture log;
        const std::vector<std::string> fixed = UserRanges::clampStoredUser();
        ASSERT_EQ(fixed.size(), 1u) << c.column << " " << c.stored;
        // The report names the value that was found, not the one that replaced it.
        EXPECT_EQ(fixed[0], std::string(c.column) + "=" + c.stored);
        EXPECT_EQ(rawText(store.path(), std::string("SELECT ") + c.column + " FROM UserModel"), c.held)
            << c.column << " " << c.stored;
        // The other values stay as they were.
        if (std::string(c.column) != "exp") {
            EXPECT_EQ(rawText(store.path(), "SELECT exp FROM UserModel"), "12") << c.column;
        }
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(UserRangesTest, ARecordInRangeIsNeitherChangedNorWritten) {
    pk::test::TempStore store;
    auto user = UserModel::create();
    // These values sit exactly on their upper limits, which belong to the range.
    user->setExp(7420);
    user->setStomach(100);
    user->setHeartCount(3);
    ASSERT_EQ(SQLiteWrapper::sharedInstance()->insertReplaceModel(*user), 1);
    const std::string before =
        rawText(store.path(), "SELECT group_concat(exp || ',' || coin || ',' || stomach) FROM UserModel");
    pk::LogCapture log;
    EXPECT_TRUE(UserRanges::clampStoredUser().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(UserRanges::outOfRange(*user).empty());
    EXPECT_EQ(
        rawText(store.path(), "SELECT group_concat(exp || ',' || coin || ',' || stomach) FROM UserModel"),
        before);
}

TEST(UserRangesTest, TheRangesAreTheDataModels) {
    EXPECT_TRUE(UserRanges::inRange(UserModel::kStomach, 100));
    EXPECT_FALSE(UserRanges::inRange(UserModel::kStomach, 101));
    EXPECT_TRUE(UserRanges::inRange(UserModel::kHeartCount, 0));
    EXPECT_FALSE(UserRanges::inRange(UserModel::kHeartCount, 4));
    EXPECT_FALSE(UserRanges::inRange(UserModel::kCoin, -1));
    EXPECT_TRUE(UserRanges::inRange(UserModel::kExp, 7420));
    EXPECT_FALSE(UserRanges::inRange(UserModel::kExp, 7421));
    // Text fields have no range.
    EXPECT_TRUE(UserRanges::inRange(UserModel::kUserName, -1));
}

} // namespace
