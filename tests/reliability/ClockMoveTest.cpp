// The wall clock set back a day and forward a year while each screen is shown, and through a
// return from the background: no value leaves its range, nothing is paid out that the player did
// not earn, no record is lost, nothing crashes.

#include "apps/pebblekin/StartScreens.h"
#include "game/app/GameApp.h"
#include "game/store/DatabaseFile.h"
#include "support/RawSqlite.h"
#include "support/ScreenHarness.h"

#include <cctype>
#include <map>

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kYear = 365 * kDay;

class ClockMoveTest : public pk::test::ScreenHarness, public ::testing::WithParamInterface<std::string> {
protected:
    std::string sql(const std::string& query) const {
        return pk::test::rawText(dir().file(GameApp::kDatabaseFileName), query);
    }
    int number(const std::string& query) const { return std::atoi(sql(query).c_str()); }

    // Rows of every progress table: a clock move must never make one vanish.
    std::map<std::string, int> progressRows() const {
        std::map<std::string, int> rows;
        for (const char* table : {"UserModel", "UserFoodModel", "UserStoryModel", "UserFairyModel",
                                  "UserFriendModel", "UserItemModel"}) {
            rows[table] = number(std::string("SELECT count(*) FROM ") + table);
        }
        return rows;
    }

    // Every stored value still in its range.
    ::testing::AssertionResult valuesInRange() const {
        struct Range {
            const char* field;
            int low;
            int high;
        };
        const Range ranges[] = {
            {"stomach", 0, 100},           {"exp", 0, 7420},           {"coin", 0, 2'000'000'000},
            {"heartCount", 0, 1000},       {"nowStage", 1, 99},        {"tutorial", 100, 1000},
            {"totalLoginNum", 0, 100'000}, {"loginInRow", 0, 100'000},
        };
        std::string problems;
        for (const Range& range : ranges) {
            const std::string text =
                sql(std::string("SELECT ") + range.field + " FROM UserModel WHERE ID = 1");
            const int value = std::atoi(text.c_str());
            if (text.empty() || value < range.low || value > range.high) {
                problems += std::string(" ") + range.field + " = '" + text + "';";
            }
        }
        for (const char* table : {"UserFoodModel", "UserItemModel"}) {
            if (int negative = number(std::string("SELECT count(*) FROM ") + table + " WHERE amount < 0");
                negative) {
                problems += std::string(" ") + table + " holds a negative amount;";
            }
        }
        if (problems.empty()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << problems;
    }
};

TEST_P(ClockMoveTest, BackADayAndForwardAYear) {
    const app::StartScreen* screen = app::StartScreens::find(GetParam());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(GameApp::seedOnFirstLaunch());
    // A player some way in: every button free, some coins and stock.
    std::string error;
    ASSERT_TRUE(
        DatabaseFile::runScript(dir().file(GameApp::kDatabaseFileName),
                                "UPDATE UserModel SET tutorial = 1000, exp = 300, coin = 2000, stomach = 60 "
                                "WHERE ID = 1;",
                                error))
        << error;
    pk::Scene* scene = app::StartScreens::start(
        *screen, app::StartScreen::Args(static_cast<std::size_t>(screen->minArgs), 1), "", error);
    ASSERT_NE(scene, nullptr) << error;
    show(scene);
    runFor(2);
    const int coins = number("SELECT coin FROM UserModel WHERE ID = 1");
    const std::map<std::string, int> rows = progressRows();

    GameApp game;
    for (std::int64_t move : {-kDay, kYear, -kYear, kDay}) {
        SCOPED_TRACE("clock moved by " + std::to_string(move));
        advanceClock(move);
        // The screen's timers run over the move, then the return from the background rechecks.
        runFor(12);
        game.applicationDidEnterBackground();
        game.applicationWillEnterForeground();
        runFor(2);
        EXPECT_TRUE(valuesInRange());
        EXPECT_EQ(number("SELECT coin FROM UserModel WHERE ID = 1"), coins) << "coins came without a tap";
        EXPECT_EQ(progressRows(), rows);
        EXPECT_EQ(sql("PRAGMA integrity_check"), "ok");
    }
}

std::vector<std::string> startNames() {
    std::vector<std::string> names;
    for (const app::StartScreen& screen : app::StartScreens::all()) {
        names.emplace_back(screen.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ClockMoveTest, ::testing::ValuesIn(startNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
