#include "apps/pebblekin/AppMain.h"

#include "game/app/GameApp.h"
#include "support/RawSqlite.h"
#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace app {
namespace {

using devserver::DevServer;

DevServer::Options serverOptions() {
    DevServer::Options options;
    options.assetsDir = std::string(PEBBLEKIN_SOURCE_DIR) + "/assets";
#ifdef PEBBLEKIN_TEST_RESOURCES
    options.resourcesDir = PEBBLEKIN_TEST_RESOURCES;
#endif
    return options;
}

// The whole start of the game, played by the built program against the local server: each run
// is one launch on the same data folder.
class AppMainPlaythroughTest : public testing::Test {
protected:
    struct Run {
        int status = -1;
        std::string output;
    };

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_server.start(0, error)) << error;
    }
    void TearDown() override { m_server.stop(); }

    std::string onlineArgs() const {
        return " --set content_host=" + m_server.baseUrl() + " --set api_host=" + m_server.baseUrl() +
               " --set api_key=devkey --set network=online";
    }
    static std::string offlineArgs() {
        // Nothing listens on port 1 of the loopback.
        return " --set content_host=http://127.0.0.1:1 --set api_host=http://127.0.0.1:1 --set "
               "network=offline";
    }
    Run launch(const std::string& script, const std::string& args) const {
        const std::string command = std::string(PEBBLEKIN_APP_BINARY) + " --headless --writable " + data() +
                                    " --script " + PEBBLEKIN_SOURCE_DIR + "/tests/playthrough/" + script +
                                    " --set log=debug" + args + " 2>&1";
        Run run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return run;
        }
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            run.output += buffer;
        }
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    // Runs a launch that must succeed and ask for no missing resource.
    std::string play(const std::string& script, const std::string& args) const {
        Run run = launch(script, args);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("missing picture"), std::string::npos) << run.output;
        return run.output;
    }
    std::string data() const { return m_dir.file("data"); }
    std::string database() const { return data() + "/" + GameApp::kDatabaseFileName; }
    std::string query(const std::string& sql) const { return pk::test::rawText(database(), sql); }
    void change(const std::string& sql) const { pk::test::rawText(database(), sql, SQLITE_OPEN_READWRITE); }
    int requestsEndingWith(const std::string& tail) const {
        int count = 0;
        for (const DevServer::RecordedRequest& request : m_server.requests()) {
            count += request.path.ends_with(tail);
        }
        return count;
    }

    pk::test::TempDir m_dir;
    DevServer m_server{serverOptions()};
};

TEST_F(AppMainPlaythroughTest, TheFirstLaunchThenTheDaysNoticeThenTheNextDaysBonus) {
    std::string output = play("start_first_launch.txt", onlineArgs());
    EXPECT_NE(output.find("update: pack downloaded (100%)"), std::string::npos) << output;
    EXPECT_NE(output.find("update: new pack in place"), std::string::npos) << output;
    EXPECT_EQ(requestsEndingWith("Archive.zip"), 1);
    EXPECT_EQ(requestsEndingWith("grumbo_forceupdate.json"), 1);
    // No notice before the tutorial is over.
    EXPECT_EQ(requestsEndingWith("topPopData.json"), 0);
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");

    // Later the same day, past the tutorial: no new pack, the notice, the room.
    change("UPDATE UserModel SET tutorial = 1000 WHERE ID = 1");
    output = play("start_notice.txt", onlineArgs());
    EXPECT_NE(output.find("update: no new version"), std::string::npos) << output;
    EXPECT_NE(output.find("host: browser " + m_server.baseUrl() +
                          "/zel-tarvik/application/grumbo_android/information/information_jp.html"),
              std::string::npos)
        << output;
    EXPECT_EQ(requestsEndingWith("Archive.zip"), 1);
    EXPECT_EQ(requestsEndingWith("topPopData.json"), 1);
    EXPECT_EQ(requestsEndingWith("popBackGround.png"), 1);

    // The next day: the notice again, then the login bonus.
    play("start_next_day.txt", onlineArgs());
    EXPECT_EQ(requestsEndingWith("topPopData.json"), 2);
    EXPECT_EQ(query("SELECT count(*) - count(DISTINCT storyID) FROM UserStoryModel"), "0");
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
}

TEST_F(AppMainPlaythroughTest, OfflineTheFirstLaunchStillSeedsAndStarts) {
    const std::string output = play("start_offline.txt", offlineArgs());
    EXPECT_NE(output.find("update: 网络错误"), std::string::npos) << output;
    EXPECT_EQ(query("SELECT tutorial FROM UserModel WHERE ID = 1"), "100");
    EXPECT_TRUE(m_server.requests().empty());
}

// Out of the box (no settings at all) a first session says what it does and nothing that looks
// like a failure: no store error for the tables not made yet, no address error for the servers
// not set, no warning.
TEST_F(AppMainPlaythroughTest, AFirstSessionWithNoServerSetLogsNoFailure) {
    const std::string command = std::string(PEBBLEKIN_APP_BINARY) + " --headless --writable " + data() +
                                " --script " + PEBBLEKIN_SOURCE_DIR +
                                "/tests/playthrough/first_session.txt 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        lines.emplace_back(buffer);
    }
    const int status = pclose(pipe);
    std::string all;
    for (const std::string& line : lines) {
        all += line;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << all;
    int offline = 0;
    for (std::string line : lines) {
        offline += line.find("no content server set: playing offline") != std::string::npos;
        std::transform(line.begin(), line.end(), line.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        for (const char* word : {"error", "fail", "cannot", "could not", "missing", "[w]", "[e]"}) {
            EXPECT_EQ(line.find(word), std::string::npos) << line;
        }
    }
    EXPECT_EQ(offline, 1) << all;
    // The first meal was eaten: the tutorial went on.
    EXPECT_EQ(query("SELECT tutorial FROM UserModel WHERE ID = 1"), "201");
}

TEST_F(AppMainPlaythroughTest, AForcedUpdateOpensTheGateWhoseButtonOpensTheStore) {
    m_server.setContent("grumbo_forceupdate.json",
                        R"({"force_update":1,"latest_version":"9.0.0","url":"https://store.test/grumbo"})");
    const std::string output = play("start_force_update.txt", onlineArgs());
    EXPECT_NE(output.find("host: browser https://store.test/grumbo"), std::string::npos) << output;
}

// The first launch killed (SIGKILL) at random moments of the update and the seeding. After every
// kill the store is whole: the catalogue all there or not at all, no story unlocked twice; the
// launch after the kills starts and has seeded the catalogue once.
class AppMainKillTest : public AppMainPlaythroughTest {
protected:
    static constexpr int kFolders = 20;
    static constexpr int kKillsPerFolder = 10;

    // Starts a first-launch run on `folder` with its output appended to `log`; the process id.
    pid_t spawn(const std::string& folder, const std::string& log) const {
        const std::string script =
            std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/playthrough/start_after_kill.txt";
        const std::vector<std::string> words = {PEBBLEKIN_APP_BINARY,
                                                "--headless",
                                                "--writable",
                                                folder,
                                                "--script",
                                                script,
                                                "--set",
                                                "content_host=" + m_server.baseUrl(),
                                                "--set",
                                                "api_host=" + m_server.baseUrl(),
                                                "--set",
                                                "api_key=devkey",
                                                "--set",
                                                "network=online"};
        std::vector<char*> argv;
        for (const std::string& word : words) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // When, in real milliseconds after the start, a whole first launch on this machine first has
    // its database and when its title opens: the kill moments fall in between, however fast the
    // build is.
    std::pair<double, double> storeWindow() const {
        const std::string folder = m_dir.file("timing");
        const std::string log = m_dir.file("timing.log");
        const auto start = std::chrono::steady_clock::now();
        auto since = [&] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        };
        const pid_t pid = spawn(folder, log);
        double stored = -1, title = -1;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (stored < 0 && std::filesystem::exists(folder + "/" + GameApp::kDatabaseFileName)) {
                stored = since();
            }
            if (title < 0 && readLog(log).find("analytics: view StoryLayer") != std::string::npos) {
                title = since();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readLog(log);
        const double end = title > 0 ? title : since();
        return {std::max(0.0, stored), std::max(end, stored + 1)};
    }
    static std::string readLog(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static int count(const std::string& text, const std::string& line) {
        int found = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++found;
        }
        return found;
    }
    // What is stored is whole: every catalogue table empty or as a complete seeding leaves it.
    // Read-write, as the next launch opens it: a killed transaction's journal is rolled back first.
    static std::string text(const std::string& db, const std::string& sql) {
        return pk::test::rawText(db, sql, SQLITE_OPEN_READWRITE);
    }
    static void expectConsistent(const std::string& db, bool seeded) {
        if (text(db, "SELECT 1") == "") {
            return; // no database yet
        }
        EXPECT_EQ(text(db, "PRAGMA integrity_check"), "ok");
        const std::pair<const char*, const char*> tables[] = {
            {"LevelModel", "80"},     {"StoryModel", "120"},   {"FoodModel", nullptr},
            {"FriendModel", nullptr}, {"FairyModel", nullptr}, {"UserItemModel", "2"}};
        const std::string levels = text(db, "SELECT count(*) FROM LevelModel");
        const bool full = levels == "80";
        EXPECT_TRUE(full || !seeded) << "levels: " << levels;
        for (const auto& [table, rows] : tables) {
            const std::string stored = text(db, std::string("SELECT count(*) FROM ") + table);
            if (!full) {
                EXPECT_TRUE(stored == "" || stored == "0") << table << ": " << stored;
            } else if (rows) {
                EXPECT_EQ(stored, rows) << table;
            }
        }
        const std::string twice = text(db, "SELECT count(*) - count(DISTINCT storyID) FROM UserStoryModel");
        EXPECT_TRUE(twice == "" || twice == "0") << "stories unlocked twice: " << twice;
    }
};

TEST_F(AppMainKillTest, KilledFirstLaunchesLeaveAWholeStoreAndSeedOnce) {
    // Fixed draws: the same kill moments, relative to this machine's launch, every run.
    std::mt19937 draws(20261224);
    const auto [from, to] = storeWindow();
    std::uniform_real_distribution<double> moment(from, to);
    for (int f = 0; f < kFolders; ++f) {
        SCOPED_TRACE("folder " + std::to_string(f));
        const std::string folder = m_dir.file("kill" + std::to_string(f));
        const std::string log = folder + ".log";
        for (int k = 0; k < kKillsPerFolder; ++k) {
            const pid_t pid = spawn(folder, log);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(moment(draws)));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            expectConsistent(folder + "/" + GameApp::kDatabaseFileName, false);
        }
        // The launch after the kills starts and ends on a seeded store.
        const pid_t pid = spawn(folder, log);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string output = readLog(log);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        expectConsistent(folder + "/" + GameApp::kDatabaseFileName, true);
        EXPECT_LE(count(output, "the catalogue is seeded"), 1) << output;
        if (HasFailure()) {
            break;
        }
    }
}

} // namespace
} // namespace app
