/*
 * Runs the whole application from its command line and checks what a run leaves behind: the exit
 * status, the text on stderr, the log lines and the files in the data folder. Most tests build
 * their arguments with headless(), hand them to runInProcess() and compare the Outcome; because
 * the run happens in the test's own process, they can then read the saved rows through UserModel
 * and LevelModel. Runs within one test share a data folder, so a second run meets what the first
 * one saved. The last test starts the built binary through a pipe instead.
 */
#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/CommandLine.h"

#include "engine/base/LogCapture.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "game/app/GameApp.h"
#include "game/bridge/HostBridge.h"
#include "game/store/LevelModel.h"
#include "game/store/UserModel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include "apps/pebblekin/DataFolder.h"
#include "apps/pebblekin/StartScreens.h"
#include "host/DialogPanel.h"

#include <algorithm>

namespace app {
namespace {

struct Outcome {
    int status;
    std::string err;
    std::vector<std::string> log;
};

Outcome runInProcess(const std::vector<std::string>& args) {
    // Both captures have to be in place before AppMain::run starts, or the earliest log lines and
    // messages would be lost to the test.
    pk::LogCapture quiet;
    testing::internal::CaptureStderr();
    int status = AppMain::run(args);
    // Braced values are evaluated left to right, and the result is complete before `quiet` is
    // destroyed, so its lines can still be read here. Fetching the captured stderr also ends that
    // capture; gtest allows one at a time, so without it the next call in the same test could not
    // begin its own.
    return {status, testing::internal::GetCapturedStderr(), quiet.lines()};
}

// gtest builds a new fixture object for each test, so m_dir is not shared between tests, only
// between the runs of one test.
class AppMainTest : public testing::Test {
protected:
    // Puts the common flags in front of the test's own: headless({"--seconds", "0.2"}) gives
    // --headless --writable <m_dir>/data --seconds 0.2.
    std::vector<std::string> headless(std::vector<std::string> more) {
        std::vector<std::string> args = {"--headless", "--writable", m_dir.file("data")};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    pk::test::TempDir m_dir;
};

TEST_F(AppMainTest, RunsAScriptAndSavesTheLastFrame) {
    std::string script =
        m_dir.write("demo.txt", "wait 0.2\ntap 320 480\nshot " + m_dir.file("mid.png") + "\n");
    // The folder for end.png must exist beforehand, since a run whose screenshot folder is missing
    // is refused with kBadInput.
    std::filesystem::create_directories(m_dir.file("shots"));
    Outcome out = runInProcess(
        headless({"--script", script, "--seconds", "0.5", "--screenshot", m_dir.file("shots/end.png")}));
    ASSERT_EQ(out.status, CommandLine::kOk) << out.err;
    // mid.png comes from the script's shot step and end.png from --screenshot, so the two ways of
    // saving a frame are held to the same size.
    for (const char* name : {"mid.png", "shots/end.png"}) {
        pk::Image shot = pk::Image::load(m_dir.file(name));
        ASSERT_FALSE(shot.isNull()) << name;
        EXPECT_EQ(shot.width(), 640);
        EXPECT_EQ(shot.height(), 960);
    }
}

TEST_F(AppMainTest, FirstRunOfTheGameCreatesTheStoreWithTheUserRow) {
    // Nothing creates the data folder beforehand, so the run has to make both the folder and the
    // database in it.
    Outcome out = runInProcess(headless({"--seconds", "0.2"}));
    ASSERT_EQ(out.status, CommandLine::kOk) << out.err;
    EXPECT_TRUE(std::filesystem::exists(m_dir.file("data/") + GameApp::kDatabaseFileName));
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    ASSERT_NE(user, nullptr);
    // The launch's trust update wrote the row; the splash is still on, nothing else has run.
    EXPECT_EQ(user->getTutorial(), 100);
    EXPECT_EQ(user->fieldValue(UserModel::kSoundStatus), "1");
    // The run's host is gone with the run.
    EXPECT_EQ(HostBridge::host(), nullptr);
}

TEST_F(AppMainTest, FailuresGiveTheirStatusAndSayWhy) {
    // The blank line counts towards the line number, so the unknown step is reported at script:3,
    // not at 2.
    std::string bad = m_dir.write("bad.txt", "wait 1\n\njump 3\n");
    // A plain file stands where the path needs a folder, so blocker/x.png cannot be written. The
    // script itself is well formed, which is why this case ends in kRunFailed at its second step
    // and not in kBadInput at the start.
    std::string blocked = m_dir.write("blocker", "a file where a folder should be");
    std::string failing = m_dir.write("fail.txt", "wait 0.1\nshot " + blocked + "/x.png\nwait 1\n");
    // The step is valid but no dialog is open when it is reached, so this too fails during the
    // run.
    std::string unanswered = m_dir.write("answer.txt", "wait 0.1\nanswer 1 1\nwait 1\n");
    std::string badDebug = m_dir.write("debug.conf", "# a comment\ndebug = maybe\n");
    std::string badHost = m_dir.write("host.conf", "open_browser = sometimes\n");
    // The first statement is valid and the second names a table that does not exist, so the error
    // has to come from a later statement of the file.
    std::string brokenFixture =
        m_dir.write("broken.sql", "UPDATE UserModel SET coin = 1;\nUPDATE Nowhere SET x = 1;");
    // `message` is the complete stderr of the run, final newline included; one extra line of
    // output fails the case.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Except for the --jump row, which names no data folder, the rows run one after another on the
    // same folder. A new row must therefore cope with whatever the rows before it left there.
    const Case cases[] = {
        {headless({"--script", bad}), CommandLine::kBadInput, "pebblekin: script:3: unknown step 'jump'\n"},
        {headless({"--script", m_dir.file("none.txt")}), CommandLine::kBadInput,
         "pebblekin: script: cannot read '" + m_dir.file("none.txt") + "'\n"},
        {headless({"--script", failing}), CommandLine::kRunFailed,
         "pebblekin: script:2: cannot write the screenshot '" + blocked + "/x.png': no folder '" + blocked +
             "'\n"},
        // A missing folder is not made: the run is refused before it starts.
        {headless({"--seconds", "1", "--screenshot", m_dir.file("nowhere/end.png")}), CommandLine::kBadInput,
         "pebblekin: no folder '" + m_dir.file("nowhere") + "' for the screenshot '" +
             m_dir.file("nowhere/end.png") + "'\n"},
        // Every value that cannot be used stops the start and says where it was set.
        {headless({"--settings", badDebug}), CommandLine::kBadInput,
         "pebblekin: " + badDebug + ":2: setting 'debug' must be yes or no\n"},
        {headless({"--settings", badHost}), CommandLine::kBadInput,
         "pebblekin: " + badHost + ":1: setting 'open_browser' must be yes or no\n"},
        {headless({"--set", "network=sometimes"}), CommandLine::kBadInput,
         "pebblekin: --set: setting 'network' must be probe, online or offline\n"},
        {headless({"--set", "log=loud"}), CommandLine::kBadInput,
         "pebblekin: --set: setting 'log' must be debug, info, warning or error\n"},
        {headless({"--settings", m_dir.file("none.conf")}), CommandLine::kBadInput,
         "pebblekin: cannot read settings file '" + m_dir.file("none.conf") + "'\n"},
        {headless({"--resources", m_dir.file("nowhere")}), CommandLine::kBadInput,
         "pebblekin: no resource folder '" + m_dir.file("nowhere") + "'\n"},
        {{"--jump"}, CommandLine::kBadInput, "pebblekin: unknown option '--jump' (see --help)\n"},
        {headless({"--script", unanswered}), CommandLine::kRunFailed,
         "pebblekin: script:2: no dialog with tag 1 is open (no dialog is open)\n"},
        {headless({"--start", "nowhere"}), CommandLine::kBadInput,
         "pebblekin: unknown screen 'nowhere' (known: " + StartScreens::names() + ")\n"},
        {headless({"--start", "room", "1", "2"}), CommandLine::kBadInput,
         "pebblekin: --start room [ENTRY] takes 0 to 1 arguments, got 2\n"},
        {headless({"--start", "room", "x"}), CommandLine::kBadInput,
         "pebblekin: --start room [ENTRY]: 'x' is not a whole number\n"},
        {headless({"--start", "room", "--fixture", m_dir.file("none.sql")}), CommandLine::kBadInput,
         "pebblekin: cannot read the fixture '" + m_dir.file("none.sql") + "'\n"},
        {headless({"--start", "room", "--fixture", brokenFixture}), CommandLine::kBadInput,
         "pebblekin: the fixture failed: no such table: Nowhere\n"},
    };
    for (const Case& c : cases) {
        Outcome out = runInProcess(c.args);
        EXPECT_EQ(out.status, c.status) << c.message;
        EXPECT_EQ(out.err, c.message);
    }
}

TEST_F(AppMainTest, StartSeedsOnceAndRunsTheFixtureBeforeTheFirstScene) {
    // The update adds to the current value, so each run that applies it shows up as exactly 1000
    // more coins.
    std::string fixture = m_dir.write("rich.sql", "UPDATE UserModel SET coin = coin + 1000 WHERE ID = 1;");
    // The script has no wait step, so the room must already be the current scene when it begins.
    // The same check serves both starts: a catalogue seeded twice would no longer count 80 levels.
    std::string check = m_dir.write("check.txt", "expect-scene MainLayer\n"
                                                 "expect-db \"SELECT count(*) FROM LevelModel\" 80\n");
    Outcome out = runInProcess(headless({"--start", "room", "0", "--fixture", fixture, "--script", check}));
    ASSERT_EQ(out.status, CommandLine::kOk) << out.err;
    // Read between the two runs as the base for the last check. With S seeded coins this is S +
    // 1000, and the second run must reach S + 2000; a player seeded afresh would be back at S +
    // 1000.
    int coins = UserModel::loadPlayer()->getCoin();
    // A second start keeps the catalogue and the player as they are.
    out = runInProcess(headless({"--start", "room", "--fixture", fixture, "--script", check}));
    ASSERT_EQ(out.status, CommandLine::kOk) << out.err;
    EXPECT_EQ(UserModel::loadPlayer()->getCoin(), coins + 1000);
}

TEST_F(AppMainTest, AnAnswerSetOffByTheLastStepIsStillHeard) {
    // The panel's confirm button is pressed as the very last step.
    std::string script =
        m_dir.write("last.txt", "tap-tag 5/8\ntap-tag " + std::to_string(host::DialogPanel::kPanelTag) + "/" +
                                    std::to_string(host::DialogPanel::kButtonTagBase + 1) + "\n");
    // No wait follows the last tap and no --seconds is given, so the answer has to be delivered
    // after the script has run out of steps.
    Outcome out = runInProcess(headless({"--demo", "--script", script}));
    ASSERT_EQ(out.status, CommandLine::kOk) << out.err;
    EXPECT_NE(std::find_if(out.log.begin(), out.log.end(),
                           [](const std::string& line) {
                               return line.find("dialog 1 answered with button 1") != std::string::npos;
                           }),
              out.log.end());
}

TEST_F(AppMainTest, ASecondRunOnTheFolderOrADamagedDatabaseIsReported) {
    std::string error;
    std::filesystem::create_directories(m_dir.file("data"));
    {
        // Holds the data folder as a running game would, until the end of this block. The offline
        // runs below need the folder for themselves, so they must stay outside it.
        DataFolder running;
        ASSERT_TRUE(running.open(m_dir.file("data"), error)) << error;
        Outcome out = runInProcess(headless({}));
        EXPECT_EQ(out.status, CommandLine::kBadInput);
        EXPECT_NE(out.err.find("another Pebblekin is running on the data folder"), std::string::npos)
            << out.err;
        // The demo keeps no save: it runs beside the game and leaves the database as it is.
        const std::string junk(2048, 'x');
        m_dir.write("data/" + std::string(GameApp::kDatabaseFileName), junk);
        out = runInProcess(headless({"--demo"}));
        EXPECT_EQ(out.status, CommandLine::kOk) << out.err;
        std::string kept;
        ASSERT_TRUE(
            pk::FileUtils::readFile(m_dir.file("data/" + std::string(GameApp::kDatabaseFileName)), kept));
        EXPECT_EQ(kept, junk);
        // Clears the junk so that the next run really is a first run and not already a damaged
        // one.
        std::filesystem::remove(m_dir.file("data/" + std::string(GameApp::kDatabaseFileName)));
    }
    // A first run seeds, turns the first-launch flag off and starts the prologue; the next one
    // finds its database damaged, and its fresh store is seeded again as at a first launch.
    const std::string toGame = m_dir.write("to-game.txt", "wait-scene StoryLayer 60\n");
    // Both runs get the same arguments, so the state of the database is the only thing that
    // differs between them.
    const std::vector<std::string> offline = {
        "--set", "network=offline", "--set", "content_host=http://127.0.0.1:1", "--script", toGame};
    ASSERT_EQ(runInProcess(headless(offline)).status, CommandLine::kOk);
    // Overwrites the first run's database with bytes that lack the SQLite file header, which
    // SQLite reports as "file is not a database".
    std::string database =
        m_dir.write("data/" + std::string(GameApp::kDatabaseFileName), std::string(2048, 'x'));
    Outcome out = runInProcess(headless(offline));
    ASSERT_EQ(out.status, CommandLine::kOk) << out.err;
    EXPECT_NE(out.err.find("is damaged (file is not a database); it was moved to"), std::string::npos)
        << out.err;
    ASSERT_NE(UserModel::loadPlayer(), nullptr);
    // The same tutorial value as after a first launch, together with the full 80 levels, shows
    // that the replacement store was seeded and not left empty.
    EXPECT_EQ(UserModel::loadPlayer()->getTutorial(), 100);
    EXPECT_EQ(LevelModel::findAll().size(), 80u);
}

TEST_F(AppMainTest, TheBuiltProgramExitsWithTheStatus) {
    std::string bad = m_dir.write("bad.txt", "# demo\ntap 320 480\njump 3\n");
    // popen in "r" mode passes on only stdout, so 2>&1 is needed to read the error message.
    std::string command = std::string(PEBBLEKIN_APP_BINARY) + " --headless --writable " + m_dir.file("data") +
                          " --script " + bad + " --screenshot " + m_dir.file("never.png") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reads to the end before pclose, so the program cannot block on a full pipe while the test
    // waits for it to exit.
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code; WEXITSTATUS means something only when the
    // program exited normally, so a crash stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), CommandLine::kBadInput);
    EXPECT_NE(output.find("script:3: unknown step 'jump'"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("never.png"))); // nothing ran
}

} // namespace
} // namespace app
