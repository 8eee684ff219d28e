#include "apps/pebblekin/StartScreens.h"

#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Canvas.h"
#include "game/app/GameApp.h"
#include "game/home/LoginLayer.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/RawSqlite.h"
#include "support/ScreenHarness.h"
#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace app {
namespace {

using devserver::DevServer;

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The login bonus, day after day, played by the built game against the local server: each day is
// a relaunch with the wall clock one more day ahead.
class LoginPlaythroughTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_server.start(0, error)) << error;
    }
    void TearDown() override { m_server.stop(); }

    // Runs the visit script `daysAhead` days after today; the fixture only on the first run.
    void visit(int daysAhead, bool fixture) {
        const std::string source = std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/game/home/playthrough/";
        // No draw is scripted: the week's only win must be the cycle's own.
        const std::string script =
            m_dir.write("day.txt", "clock +" + std::to_string(daysAhead * 86400) + "\n" +
                                       "random fractions 0.3 0.3 0.3\n" + readText(source + "login.txt"));
        std::string command = std::string(PEBBLEKIN_APP_BINARY) + " --headless --writable " + data() +
                              " --start login" + (fixture ? " --fixture " + source + "login.sql" : "") +
                              " --script " + script + " --set api_host=" + m_server.baseUrl() +
                              " --set api_key=devkey --set network=online 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << output;
        EXPECT_EQ(output.find("missing picture"), std::string::npos) << output;
    }
    std::string data() const { return m_dir.file("data"); }
    std::string user(const std::string& column) const {
        return pk::test::rawText(data() + "/" + GameApp::kDatabaseFileName,
                                 "SELECT " + column + " FROM UserModel WHERE ID = 1");
    }
    std::string seeds() const {
        return pk::test::rawText(data() + "/" + GameApp::kDatabaseFileName,
                                 "SELECT amount FROM UserItemModel WHERE itemID = 1");
    }
    std::pair<int, int> flags() const {
        pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
        const std::string saved = files->getWritablePath();
        files->setWritablePath(data() + "/");
        pk::UserDefault::purge();
        pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
        std::pair<int, int> out{defaults->getIntegerForKey(LoginLayer::kLuckKey, -1),
                                defaults->getIntegerForKey(LoginLayer::kUnLuckKey, -1)};
        files->setWritablePath(saved);
        pk::UserDefault::purge();
        return out;
    }
    std::vector<DevServer::RecordedRequest> logins() const {
        std::vector<DevServer::RecordedRequest> out;
        for (const DevServer::RecordedRequest& request : m_server.requests()) {
            if (request.path.ends_with("grumboSetUserLoginHistory.php")) {
                out.push_back(request);
            }
        }
        return out;
    }

    pk::test::TempDir m_dir;
    DevServer m_server{DevServer::Options{}};
};

TEST_F(LoginPlaythroughTest, AWeekInARowWinsOnceAndASecondVisitDrawsNothing) {
    int coins = 100;
    int seedCount = 0;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        visit(day, day == 0);
        if (day == 0) {
            seedCount = std::stoi(seeds());
        }
        EXPECT_EQ(user("totalLoginNum"), std::to_string(8 + day));
        EXPECT_EQ(user("loginInRow"), std::to_string(8 + day));
        if (day < 6) {
            // Rank 3 every day: seeds, and the cycle has no win yet.
            EXPECT_EQ(user("coin"), std::to_string(coins));
            EXPECT_EQ(seeds(), std::to_string(seedCount + (day == 0 ? 0 : 5 * day)));
            EXPECT_EQ(flags(), std::make_pair(0, 0));
        }
    }
    // Day 14 is the cycle's seventh: its guaranteed win, and both flags start a new cycle.
    EXPECT_EQ(user("coin"), std::to_string(coins + 200));
    EXPECT_EQ(flags(), std::make_pair(0, 0));
    const std::string lastLogin = user("lastLoginDate");

    // The same day again: nothing is drawn, counted or paid.
    visit(6, false);
    EXPECT_EQ(user("totalLoginNum"), "14");
    EXPECT_EQ(user("coin"), std::to_string(coins + 200));
    EXPECT_EQ(user("lastLoginDate"), lastLogin);

    // Every day with a draw reported its login, with the counters and the day of the last cleaning.
    const std::vector<DevServer::RecordedRequest> sent = logins();
    ASSERT_EQ(sent.size(), 7u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].method, "POST");
        EXPECT_EQ(sent[i].field("uid"), "pk-player-1");
        EXPECT_EQ(sent[i].field("cln"), std::to_string(8 + i));
        EXPECT_EQ(sent[i].field("tln"), std::to_string(8 + i));
        EXPECT_EQ(sent[i].field("mds").size(), 10u) << sent[i].field("mds");
    }
    EXPECT_EQ(m_server.parameters().loginCount(), 7);
}

// Every screen the app can start at, from the start table itself, so a screen added there is
// covered here too: it is made, runs, draws, and leaves nothing behind when it is replaced.
class StartScreensTest : public pk::test::ScreenHarness, public ::testing::WithParamInterface<std::string> {
protected:
    // Tags given twice under one parent, as "PARENT/TAG" paths; a tag path would find only the
    // first of them.
    static void repeatedTags(const pk::Node* node, const std::string& path, std::vector<std::string>& found) {
        std::map<int, int> seen;
        for (const pk::Node* child : node->getChildren()) {
            const int tag = child->getTag();
            if (tag != pk::kNodeTagInvalid && ++seen[tag] == 2) {
                found.push_back(path + std::to_string(tag));
            }
            repeatedTags(child, path + std::to_string(tag) + "/", found);
        }
    }
};

TEST_P(StartScreensTest, MakesRunsDrawsAndLeavesNothingBehind) {
    const StartScreen* screen = StartScreens::find(GetParam());
    ASSERT_NE(screen, nullptr);
    pk::TouchDispatcher* touches = pk::Director::sharedDirector()->getTouchDispatcher();
    const std::size_t handlersBefore = touches->delegateCount();

    std::string error;
    pk::Scene* scene = StartScreens::start(
        *screen, StartScreen::Args(static_cast<std::size_t>(screen->minArgs), 1), "", error);
    ASSERT_NE(scene, nullptr) << error;
    show(scene);
    // Shorter than the splash's own 3 s, so every screen is still itself when it is checked.
    runFor(2);
    // A drawn frame asks for every picture and frame on screen.
    pk::Canvas canvas(640, 960);
    canvas.setDesignSize({640, 960});
    pk::Director::sharedDirector()->drawScene(canvas);
    EXPECT_TRUE(nothingMissing());

    std::vector<std::string> repeated;
    repeatedTags(pk::Director::sharedDirector()->getRunningScene(), "", repeated);
    EXPECT_TRUE(repeated.empty()) << "tags repeated under one parent: " << ::testing::PrintToString(repeated);

    show(pk::Scene::create());
    step(2);
    ASSERT_EQ(screenName(), "Scene") << "the screen moved on by itself after it was replaced";
    EXPECT_EQ(touches->delegateCount(), handlersBefore) << "touch handlers outlived the screen";
}

class StartScreensFixtureTest : public pk::test::ScreenHarness {};

TEST_F(StartScreensFixtureTest, TheFixtureReadsTheGamesClockNotTheRealOne) {
    advanceClock(-86400 * 365); // far from the real time, as no real clock could be
    const std::int64_t now = pk::Clock::now();
    std::string error;
    pk::Scene* scene = StartScreens::start(*StartScreens::find("room"), {},
                                           "UPDATE UserModel SET eatTime = (SELECT now FROM clock) - 1500, "
                                           "lastPlayTime = (SELECT now FROM clock) "
                                           "WHERE ID = 1;",
                                           error);
    ASSERT_NE(scene, nullptr) << error;
    show(scene);
    EXPECT_EQ(loadUser()->getEatTime(), now - 1500);
    EXPECT_EQ(loadUser()->getLastPlayTime(), now);
    // The table was the fixture's own: the game's database has none.
    const std::string database = SQLiteWrapper::sharedInstance()->getDatabasePath();
    EXPECT_EQ(pk::test::rawText(database, "SELECT count(*) FROM sqlite_master WHERE name = 'clock'"), "0");

    // A fixture that fails leaves nothing of itself behind.
    const int coin = loadUser()->getCoin();
    EXPECT_EQ(StartScreens::start(
                  *StartScreens::find("room"), {},
                  "UPDATE UserModel SET coin = coin + 7 WHERE ID = 1; SELECT nothing FROM nowhere;", error),
              nullptr);
    EXPECT_NE(error.find("the fixture failed"), std::string::npos) << error;
    EXPECT_EQ(loadUser()->getCoin(), coin);
}

std::vector<std::string> startNames() {
    std::vector<std::string> names;
    for (const StartScreen& screen : StartScreens::all()) {
        names.emplace_back(screen.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, StartScreensTest, ::testing::ValuesIn(startNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
} // namespace app
