#include "game/app/GameApp.h"
#include "support/AppProcess.h"
#include "support/RawSqlite.h"
#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using devserver::DevServer;

// The whole game, played by the built program against the local server on one data folder: each
// stage is a launch with its script in tests/playthrough/whole_game/. The levels are earned by
// care, up to the fifth friend form at level 33, and the bonus and farm draws are scripted, so
// coins, seeds and foods are the player's own: no stage has a fixture. Each launch starts its
// clock at the real time, so after a stage of long waits the next one first lets hours pass.
// Every screen passed leaves a shot: in $PEBBLEKIN_SHOTS_DIR when set (the README's pictures:
// docs/screenshots), else a scratch folder.
class AppMainWholeGameTest : public testing::Test {
protected:
    struct Stage {
        const char* script;
        // Starts in the room (--start room) rather than with the splash: the relaunches of the
        // first day, whose title would show the day's notice or not by whether the real clock
        // passed midnight between two stages.
        bool inRoom;
        std::function<void()> check;
    };

    void SetUp() override {
        DevServer::Options options;
        options.assetsDir = std::string(PEBBLEKIN_SOURCE_DIR) + "/assets";
#ifdef PEBBLEKIN_TEST_RESOURCES
        options.resourcesDir = PEBBLEKIN_TEST_RESOURCES;
#endif
        m_server = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(m_server->start(0, error)) << error;
        const char* shots = std::getenv("PEBBLEKIN_SHOTS_DIR");
        m_shots = shots && *shots ? fs::absolute(shots).string() : m_dir.file("shots");
        fs::create_directories(m_shots);
    }
    void TearDown() override {
        m_server->stop();
    }

    static std::string source(const std::string& name) {
        return std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/playthrough/whole_game/" + name;
    }
    void play(const Stage& stage) {
        std::vector<std::string> args = {"--headless",
                                         "--writable",
                                         data(),
                                         "--settings",
                                         source("whole_game.conf"),
                                         "--set",
                                         "api_host=" + m_server->baseUrl(),
                                         "--set",
                                         "content_host=" + m_server->baseUrl(),
                                         "--set",
                                         "api_key=devkey"};
        if (stage.inRoom) {
            args.insert(args.end(), {"--start", "room"});
        }
        args.insert(args.end(), {"--script", source(stage.script)});
        const pk::test::AppRun run = pk::test::runApp(args, 120, m_shots);
        ASSERT_EQ(run.status, 0) << stage.script << ":\n" << run.output;
        EXPECT_EQ(run.output.find("missing "), std::string::npos) << stage.script << ":\n" << run.output;
        EXPECT_EQ(sql("PRAGMA integrity_check"), "ok") << stage.script;
        EXPECT_EQ(sql("SELECT count(*) FROM UserModel"), "1") << stage.script;
        EXPECT_EQ(sql("SELECT count(*) - count(DISTINCT storyID) FROM UserStoryModel"), "0") << stage.script;
        if (stage.check) {
            stage.check();
        }
    }

    std::string data() const {
        return m_dir.file("data");
    }
    std::string sql(const std::string& query) const {
        return pk::test::rawText(data() + "/" + GameApp::kDatabaseFileName, query);
    }
    std::string user(const std::string& field) const {
        return sql("SELECT " + field + " FROM UserModel WHERE ID = 1");
    }
    int requestsEndingWith(const std::string& tail) const {
        int count = 0;
        for (const DevServer::RecordedRequest& request : m_server->requests()) {
            count += request.path.ends_with(tail);
        }
        return count;
    }
    bool shot(const std::string& name) const {
        return fs::exists(m_shots + "/" + name);
    }

    pk::test::TempDir m_dir;
    std::unique_ptr<DevServer> m_server;
    std::string m_shots;
};

TEST_F(AppMainWholeGameTest, FromTheFirstLaunchToTheNextDay) {
    const Stage stages[] = {
        {"1_first_launch.txt", false,
         [this] {
             // The pack came once; the player was registered, logged in and backed up.
             EXPECT_EQ(requestsEndingWith("Archive.zip"), 1);
             EXPECT_EQ(requestsEndingWith("grumboGetCreateUUID.php"), 1);
             EXPECT_EQ(requestsEndingWith("grumboSetUserLoginHistory.php"), 1);
             EXPECT_GE(requestsEndingWith("grumboInsertUserParameter.php"), 1);
             EXPECT_NE(user("userID"), "temporaryUUID");
             EXPECT_EQ(user("tutorial"), "251");
             EXPECT_EQ(user("userName"), "格伦博");
             // The first tutorial's three level-ups each unlocked a story.
             EXPECT_EQ(sql("SELECT count(*) FROM UserStoryModel"), "6");
             EXPECT_EQ(sql("SELECT count(*) FROM UserStoryModel WHERE ID != storyID"), "0");
         }},
        {"2_care_and_farm.txt", true,
         [this] {
             // Level 12 by 31 cares; eleven level-ups of two stories each since level 1's.
             EXPECT_EQ(user("exp"), "311");
             EXPECT_EQ(
                 sql("SELECT level FROM LevelModel WHERE maxExp >= " + user("exp") + " ORDER BY ID LIMIT 1"),
                 "12");
             EXPECT_EQ(sql("SELECT count(*) FROM UserStoryModel"), "22");
             EXPECT_EQ(user("tutorial"), "500");
             EXPECT_EQ(sql("SELECT count(*) FROM UserFriendModel WHERE friendID = 1"), "1");
             // Two harvests of three, on top of nothing: the seeded stock holds no food 2. Of the
             // 20 bananas, 10 were eaten.
             EXPECT_EQ(sql("SELECT amount FROM UserFoodModel WHERE foodID = 2"), "6");
             EXPECT_EQ(sql("SELECT amount FROM UserFoodModel WHERE foodID = 1"), "10");
             // 1 seeded and 5 from the first bonus, two planted and one bought for 30 coins.
             EXPECT_EQ(sql("SELECT amount FROM UserItemModel WHERE itemID = 1"), "5");
             EXPECT_EQ(user("coin"), "970");
         }},
        {"3_jump_to_level_33.txt", true,
         [this] {
             EXPECT_EQ(user("tutorial"), "1000");
             // Level 33 by 153 more cares, and 5 EXP for leaving the game's top after playing.
             EXPECT_EQ(user("exp"), "1719");
             EXPECT_EQ(user("trust"), "100");
             EXPECT_EQ(sql("SELECT count(*) FROM UserStoryModel"), "64");
             EXPECT_EQ(sql("SELECT count(*) FROM UserFriendModel"), "5");
             EXPECT_EQ(sql("SELECT highScore > 0 FROM UserModel WHERE ID = 1"), "1");
             // The fairies of the LINE share and the tweet, which asked for four and five forms,
             // shown by the room since.
             EXPECT_EQ(sql("SELECT count(*) FROM UserFairyModel WHERE fairyID IN (13, 20) AND achieve = '0'"),
                       "2");
         }},
        {"4_books.txt", true,
         [this] {
             // The information page asked the server for its app list once.
             EXPECT_EQ(requestsEndingWith("information_app_data.json"), 1);
             EXPECT_EQ(sql("SELECT count(*) FROM UserFairyModel WHERE fairyID = 2"), "1");
             EXPECT_EQ(user("userName"), "阿宝");
             EXPECT_EQ(sql("SELECT count(*) - count(DISTINCT fairyID) FROM UserFairyModel"), "0");
         }},
        {"5_next_day.txt", false,
         [this] {
             // No second pack; the second day's login went to the server.
             EXPECT_EQ(requestsEndingWith("Archive.zip"), 1);
             EXPECT_EQ(requestsEndingWith("grumboSetUserLoginHistory.php"), 2);
             EXPECT_EQ(requestsEndingWith("grumboGetCreateUUID.php"), 1);
             EXPECT_EQ(user("totalLoginNum"), "2");
             // The second day's scripted draw paid 200 coins.
             EXPECT_EQ(user("coin"), "1170");
         }},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.script);
        play(stage);
        if (HasFatalFailure()) {
            return;
        }
    }
    for (const char* name : {"splash.png",
                             "update.png",
                             "title.png",
                             "login_bonus.png",
                             "prologue.png",
                             "room_first_day.png",
                             "food_list.png",
                             "level_up.png",
                             "bath.png",
                             "trash.png",
                             "name_input.png",
                             "room_named.png",
                             "room_friend.png",
                             "farm_tutorial.png",
                             "farm_harvest.png",
                             "farm.png",
                             "game_top.png",
                             "ranking.png",
                             "jump_run.png",
                             "high_score.png",
                             "share.png",
                             "share_five_friends.png",
                             "friend_evolved.png",
                             "room_level_33.png",
                             "friend_book.png",
                             "other.png",
                             "fairy_found.png",
                             "manga_book.png",
                             "story.png",
                             "fairy_book.png",
                             "information.png",
                             "settings.png",
                             "room_later.png",
                             "notice.png",
                             "login_bonus_box.png",
                             "room_next_day.png"}) {
        EXPECT_TRUE(shot(name)) << name;
    }
}

} // namespace
} // namespace app
