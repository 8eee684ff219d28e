#include "apps/pebblekin/MonkeyShrinker.h"
#include "apps/pebblekin/StartScreens.h"
#include "support/AppProcess.h"
#include "support/FileTree.h"
#include "support/ScreenHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <semaphore>
#include <set>
#include <sstream>
#include <thread>

namespace app {
namespace {

// The script's steps without its comments and its start time and draws.
std::vector<std::string> stepsOf(const std::string& script) {
    std::vector<std::string> steps;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#' && !line.starts_with("start-time") &&
            !line.starts_with("random")) {
            steps.push_back(line);
        }
    }
    return steps;
}

TEST(MonkeyShrinkerTest, KeepsOnlyTheStepsTheFailureNeeds) {
    // Fails while "door" comes before "wait" (in that order), whatever else is there.
    auto stillFails = [](const std::vector<std::string>& steps) {
        auto door = std::find(steps.begin(), steps.end(), "door");
        return door != steps.end() && std::find(door, steps.end(), "wait") != steps.end();
    };
    std::vector<std::string> steps = {"a", "b", "door", "c", "d", "e", "wait", "f"};
    EXPECT_EQ(MonkeyShrinker::shrink(steps, stillFails, 100), (std::vector<std::string>{"door", "wait"}));
    // Out of trials, what was shrunk so far stands, and it still fails.
    EXPECT_TRUE(stillFails(MonkeyShrinker::shrink(steps, stillFails, 2)));
}

TEST(MonkeyTest, FindsTheScreenThatStrandsThePlayerAndWritesTheShortestReplay) {
    pk::test::TempDir dir;
    const std::string replay = dir.file("strand.txt");
    pk::test::AppRun run =
        pk::test::runApp({"--headless", "--writable", dir.file("data"), "--start", "strand-door", "--monkey",
                          "3", "--seconds", "600", "--record", replay},
                         120, "", PEBBLEKIN_STRAND_APP);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("monkey: FAILED: dead end on StrandLayer"), std::string::npos) << run.output;
    // The decoy button and every wait drop away: the door alone strands the player.
    EXPECT_EQ(stepsOf(pk::test::readFile(replay)),
              (std::vector<std::string>{"tap-tag 10/1", "expect-healthy"}))
        << pk::test::readFile(replay);
    // The script fails as it stands, the same way.
    pk::test::AppRun again = pk::test::runApp(
        {"--headless", "--writable", dir.file("again"), "--start", "strand-door", "--script", replay}, 120,
        "", PEBBLEKIN_STRAND_APP);
    EXPECT_EQ(again.status, 1) << again.output;
    EXPECT_NE(again.output.find("dead end on StrandLayer"), std::string::npos) << again.output;
}

// The checks read the whole record and the stocks in one go and name what is out of range.
TEST(MonkeyTest, TheChecksNameWhatIsOutOfRange) {
    const struct {
        const char* fixture;
        const char* failure;
    } cases[] = {
        {"INSERT OR REPLACE INTO UserFoodModel(ID, foodID, amount) VALUES (1, 1, -2);", "food 1 stock -2"},
        {"UPDATE UserModel SET coin = 100000000 WHERE ID = 1;", "coins 100000000"},
        {"UPDATE UserModel SET stomach = 130 WHERE ID = 1;", "stomach 130"},
        {"INSERT INTO UserModel(ID, coin) VALUES (2, 5);", "player rows 2"},
        {"", ""},
    };
    pk::test::TempDir dir;
    std::ofstream(dir.file("healthy.txt")) << "wait 1\nexpect-healthy\n";
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string name = std::to_string(n++);
        std::ofstream(dir.file(name + ".sql")) << c.fixture << "\n";
        pk::test::AppRun run = pk::test::runApp({"--headless", "--writable", dir.file(name), "--start",
                                                 "room", "--fixture", dir.file(name + ".sql"), "--set",
                                                 "network=offline", "--script", dir.file("healthy.txt")});
        if (*c.failure) {
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(std::string("monkey check: out of range: ") + c.failure),
                      std::string::npos)
                << run.output;
        } else {
            EXPECT_EQ(run.status, 0) << run.output;
        }
    }
}

// What the monkey found and was mended, each kept as the replay script it wrote (shrunk, with a
// check of what the mend changed at its end): each now plays through.
TEST(MonkeyTest, ItsMendedFindingsReplayWithoutFault) {
    // The monkey's clock starts at a fixed moment; the rules read it in local time.
    setenv("TZ", "UTC", 1);
    pk::test::TempDir dir;
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/apps/monkey")) {
        if (entry.path().extension() == ".txt") {
            scripts.push_back(entry.path());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());
    for (const std::filesystem::path& script : scripts) {
        const std::string name = script.stem().string();
        pk::test::AppRun run =
            pk::test::runApp({"--headless", "--writable", dir.file(name), "--monkey-checks", "--set",
                              "network=offline", "--script", script.string()});
        EXPECT_EQ(run.status, 0) << name << ":\n" << run.output;
    }
}

// The seeds CI plays: three from an empty folder (the first launch and the tutorials; 3 once
// ended with every room button locked in the first cleaning), four from a player past the
// tutorials (the farm, the jump game and the share screen).
struct Seed {
    int seed;
    bool pastTutorials;
};
const Seed kCiSeeds[] = {{1, false}, {3, false}, {4, false}, {11, true}, {12, true}, {13, true}, {14, true}};
constexpr int kCiSeconds = 1800;
// With --long: twenty more seeds, half of each kind, four hours each.
constexpr int kLongSeeds = 20;
constexpr int kLongSeconds = 4 * 3600;

struct Play {
    Seed seed;
    int seconds;
};

std::vector<Play> plays() {
    std::vector<Play> out;
    for (const Seed& seed : kCiSeeds) {
        out.push_back({seed, kCiSeconds});
    }
    if (std::getenv("PEBBLEKIN_LONG")) {
        for (int i = 0; i < kLongSeeds; ++i) {
            out.push_back({{100 + i, i % 2 == 1}, kLongSeconds});
        }
    }
    return out;
}

class MonkeyScreensTest : public pk::test::ScreenHarness {};

TEST_F(MonkeyScreensTest, TheCiSeedsPlayWithoutFaultAndVisitEveryStartScreen) {
#if PEBBLEKIN_CROSS
    // The seeds were chosen on the desktop build; on ARM the same seed plays another game (its
    // floating-point results differ in the last bits), which may meet a finding not yet mended.
    GTEST_SKIP() << "the CI seeds are the desktop build's";
#endif
    // The monkey's clock starts at a fixed moment; the rules read it in local time.
    setenv("TZ", "UTC", 1);
    pk::test::TempDir dir;
    struct Played {
        Play play;
        std::string failure;
        std::future<pk::test::AppRun> run;
    };
    // Before the runs: their threads hold it until each run has ended.
    std::counting_semaphore<> slots(std::max(2u, std::thread::hardware_concurrency()));
    std::vector<Played> runs;
    for (const Play& play : plays()) {
        const std::string name = std::to_string(play.seed.seed);
        std::vector<std::string> args = {"--headless", "--writable", dir.file("data-" + name), "--monkey",
                                         name, "--seconds", std::to_string(play.seconds), "--record",
                                         dir.file("failure-" + name + ".txt"),
                                         // The network check answers as it is told, so a seed plays
                                         // the same on a busy machine.
                                         "--set", "network=offline"};
        if (play.seed.pastTutorials) {
            args.insert(args.end(),
                        {"--start", "room", "--fixture",
                         std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/apps/monkey/past_tutorials.sql"});
        }
        // The seeds play side by side, each a program of its own, as many at a time as there are
        // processors (the time limit counts from a seed's start).
        runs.push_back({play, dir.file("failure-" + name + ".txt"),
                        std::async(std::launch::async, [args, seconds = play.seconds, &slots] {
                            slots.acquire();
                            pk::test::AppRun run = pk::test::runApp(args, 60 + seconds / 10);
                            slots.release();
                            return run;
                        })});
    }
    std::set<std::string> visited;
    for (Played& played : runs) {
        const pk::test::AppRun run = played.run.get();
        const std::size_t summary = run.output.rfind("monkey: seed");
        EXPECT_EQ(run.status, 0) << "seed " << played.play.seed.seed << ":\n"
                                 << run.output.substr(summary == std::string::npos ? 0 : summary)
                                 << pk::test::readFile(played.failure);
        const std::string marker = "screens visited (";
        std::size_t at = run.output.find(marker);
        ASSERT_NE(at, std::string::npos) << run.output;
        std::istringstream names(run.output.substr(run.output.find(':', at) + 1,
                                                   run.output.find('\n', at) - run.output.find(':', at) - 1));
        for (std::string name; names >> name;) {
            visited.insert(name);
        }
    }
    seedCatalogue();
    for (const StartScreen& screen : StartScreens::all()) {
        std::string error;
        pk::Scene* scene = StartScreens::start(
            screen, StartScreen::Args(static_cast<std::size_t>(screen.minArgs), 1), "", error);
        ASSERT_NE(scene, nullptr) << error;
        show(scene);
        EXPECT_TRUE(visited.count(screenName()))
            << "no CI seed visits " << screen.name << " (" << screenName() << ")";
    }
}

} // namespace
} // namespace app
