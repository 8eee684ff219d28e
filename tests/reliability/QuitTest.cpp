// Quitting while transfers are under way: the game's own process must end without waiting for
// them, each ended as cancelled, nothing of them taken or left half-written.

#include "support/AppProcess.h"
#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using devserver::DevServer;

// Long enough that nothing below can wait one out: the pack drips a byte a minute, the version
// gate's answer never comes while the server runs.
constexpr double kDripSeconds = 60;
// Only a hang guard: the app ends well within it or not at all.
constexpr double kGuardSeconds = 60;

TEST(QuitTest, ClosingTheWindowEndsTheRequestAndThePackInFlight) {
#if !PEBBLEKIN_WINDOW
    GTEST_SKIP() << "this build has no window to close";
#else
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DevServer::Options options;
#ifdef PEBBLEKIN_TEST_RESOURCES
    options.resourcesDir = PEBBLEKIN_TEST_RESOURCES;
#endif
    DevServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(0, error)) << error;
    server.setFault("Archive.zip", DevServer::Fault::Drip, kDripSeconds);
    server.setFault("grumbo_forceupdate.json", DevServer::Fault::NeverAnswer);

    pk::test::TempDir dir;
    const std::string data = dir.file("data");
    pk::test::AppProcess app;
    ASSERT_TRUE(app.start({"--writable", data, "--set", "content_host=" + server.baseUrl(), "--set",
                           "api_host=" + server.baseUrl(), "--set", "api_key=devkey", "--set",
                           "network=online", "--set", "log=debug"}));
    // Both transfers are under way once the server has their requests.
    const bool asked = server.waitForRequest("grumbo_forceupdate.json", kGuardSeconds) &&
                       server.waitForRequest("Archive.zip", kGuardSeconds);
    // What closing the window does: SDL turns the signal into its quit event.
    kill(app.pid(), SIGTERM);
    const pk::test::AppRun run = app.finish(kGuardSeconds);
    // Stopped only now, so neither answer could have ended on the server's side first.
    server.stop();
    ASSERT_TRUE(asked) << run.output;
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("HttpClient: GET " + server.baseUrl()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("grumbo_forceupdate.json ended at quit: cancelled"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Archive.zip failed: cancelled"), std::string::npos) << run.output;
    // The pack did not go in, and nothing of it is left behind.
    EXPECT_EQ(run.output.find("update: new pack in place"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data + "/tmpdir/pack")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data + "/tmpdir/Archive.zip.part")) << run.output;
#endif
}

} // namespace
