#include "apps/pebblekin/MonkeyShrinker.h"
#include "apps/pebblekin/StartScreens.h"
#include "support/ScreenHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace app {
namespace {

struct CommandRun {
    int status = -1;
    std::string output;
};

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        run.output += buffer;
    }
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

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
    CommandRun run =
        runCommand(std::string(PEBBLEKIN_STRAND_APP) + " --headless --writable " + dir.file("data") +
                   " --start strand-door --monkey 3 --seconds 600 --record " + replay);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("monkey: FAILED: dead end on StrandLayer"), std::string::npos) << run.output;
    // The decoy button and every wait drop away: the door alone strands the player.
    EXPECT_EQ(stepsOf(readText(replay)), (std::vector<std::string>{"tap-tag 10/1", "expect-healthy"}))
        << readText(replay);
    // The script fails as it stands, the same way.
    CommandRun again = runCommand(std::string(PEBBLEKIN_STRAND_APP) + " --headless --writable " +
                                  dir.file("again") + " --start strand-door --script " + replay);
    EXPECT_EQ(again.status, 1) << again.output;
    EXPECT_NE(again.output.find("dead end on StrandLayer"), std::string::npos) << again.output;
}

// The seeds CI plays: two from an empty folder (the first launch and the tutorials), three from a
// player past the tutorials (the farm, the jump game and the share screen).
struct Seed {
    int seed;
    bool pastTutorials;
};
const Seed kCiSeeds[] = {{1, false}, {4, false}, {11, true}, {12, true}, {13, true}};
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
    std::set<std::string> visited;
    std::string outputs;
    for (const Play& play : plays()) {
        const Seed& seed = play.seed;
        pk::test::TempDir dir;
        std::string command =
            // The monkey's clock starts at a fixed moment; the rules read it in local time.
            "TZ=UTC " + std::string(PEBBLEKIN_APP_BINARY) + " --headless --writable " + dir.file("data") +
            " --monkey " + std::to_string(seed.seed) + " --seconds " + std::to_string(play.seconds) +
            " --record " + dir.file("failure.txt") +
            // The network check answers as it is told, so a seed plays the same on a busy machine.
            " --set network=offline";
        if (seed.pastTutorials) {
            command += " --start room --fixture " + std::string(PEBBLEKIN_SOURCE_DIR) +
                       "/tests/apps/monkey/past_tutorials.sql";
        }
        CommandRun run = runCommand(command);
        EXPECT_EQ(run.status, 0) << "seed " << seed.seed << ":\n"
                                 << run.output.substr(run.output.rfind("monkey: seed") == std::string::npos
                                                          ? 0
                                                          : run.output.rfind("monkey: seed"))
                                 << readText(dir.file("failure.txt"));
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
