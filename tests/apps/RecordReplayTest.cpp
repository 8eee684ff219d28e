#include "support/AppProcess.h"
#include "support/FileTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

class RecordReplayTest : public ::testing::TestWithParam<Session> {};

// Recorded while the play-through runs, the session replays from the same start to the same
// screen and store, which the lines at its end check.
TEST_P(RecordReplayTest, TheRecordingReplaysToTheSameState) {
    const Session& session = GetParam();
    pk::test::TempDir dir;
    const std::string recording = dir.file("session.txt");
    // The sessions' paths are the source tree's.
    auto runFrom = [&](const std::string& folder, std::vector<std::string> last) {
        std::vector<std::string> args = {"--headless", "--writable", dir.file(folder)};
        std::istringstream options(session.options);
        for (std::string word; options >> word;) {
            args.push_back(word);
        }
        args.insert(args.end(), last.begin(), last.end());
        return pk::test::runApp(args, 120, kSource);
    };
    const pk::test::AppRun played = runFrom("played", {"--script", session.script, "--record", recording});
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string text = pk::test::readFile(recording);
    EXPECT_NE(text.find("\nstart-time "), std::string::npos) << text;
    EXPECT_NE(text.find("\nexpect-scene "), std::string::npos) << text;
    EXPECT_NE(text.find("\nexpect-db \"SELECT coin FROM UserModel WHERE ID = 1\" "), std::string::npos)
        << text;
    EXPECT_NE(text.find("\ntap-tag "), std::string::npos) << text;
    const pk::test::AppRun replayed = runFrom("replayed", {"--script", recording});
    EXPECT_EQ(replayed.status, 0) << replayed.output << "\n--- the recording:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordReplayTest, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<Session>& info) { return info.param.name; });

} // namespace
} // namespace app
