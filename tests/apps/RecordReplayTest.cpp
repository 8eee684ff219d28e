#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace app {
namespace {

struct Session {
    const char* name;
    // The play-through the session plays, and the options it starts with.
    const char* script;
    const char* options;
};

const std::string kSource = PEBBLEKIN_SOURCE_DIR;

// A session of each kind: first launches and tutorials from an empty folder, meals, baths, the
// farm, the jump game with its host answers and tilts, naming with typed text.
const Session kSessions[] = {
    {"FirstRoom", "tests/playthrough/room_first_launch.txt", "--start room"},
    {"TutorialChain", "tests/playthrough/tutorial_chain.txt", "--start room"},
    {"MealBathFarmAndJump", "tests/apps/window/session.txt",
     "--start room --fixture tests/apps/window/session.sql"},
    {"Naming", "tests/playthrough/name_seven.txt", "--start room --fixture tests/playthrough/name_seven.sql"},
    {"FarmTutorial", "tests/playthrough/farm_tutorial.txt",
     "--start room --fixture tests/playthrough/farm_tutorial.sql"},
    {"JumpLoop", "tests/game/jump/playthrough/loop.txt",
     "--start room --fixture tests/game/jump/playthrough/loop.sql --settings "
     "tests/game/jump/playthrough/loop.conf"},
    {"FriendEvolves", "tests/playthrough/friend_evolves.txt",
     "--start room --fixture tests/playthrough/friend_evolves.sql --set "
     "installed_apps=jp.naver.line.android"},
};

int run(const std::string& command, std::string& output) {
    FILE* pipe = popen(("cd " + kSource + " && " + command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return -1;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class RecordReplayTest : public ::testing::TestWithParam<Session> {};

// Recorded while the play-through runs, the session replays from the same start to the same
// screen and store, which the lines at its end check.
TEST_P(RecordReplayTest, TheRecordingReplaysToTheSameState) {
    const Session& session = GetParam();
    pk::test::TempDir dir;
    const std::string app = PEBBLEKIN_APP_BINARY;
    const std::string recording = dir.file("session.txt");
    std::string output;
    ASSERT_EQ(run(app + " --headless --writable " + dir.file("played") + " " + session.options +
                      " --script " + session.script + " --record " + recording,
                  output),
              0)
        << output;
    const std::string text = readText(recording);
    EXPECT_NE(text.find("\nstart-time "), std::string::npos) << text;
    EXPECT_NE(text.find("\nexpect-scene "), std::string::npos) << text;
    EXPECT_NE(text.find("\nexpect-db \"SELECT coin FROM UserModel WHERE ID = 1\" "), std::string::npos)
        << text;
    EXPECT_NE(text.find("\ntap-tag "), std::string::npos) << text;
    std::string replayed;
    EXPECT_EQ(run(app + " --headless --writable " + dir.file("replayed") + " " + session.options +
                      " --script " + recording,
                  replayed),
              0)
        << replayed << "\n--- the recording:\n"
        << text;
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordReplayTest, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<Session>& info) { return info.param.name; });

} // namespace
} // namespace app
