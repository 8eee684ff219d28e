/*
 * Checks the life cycle that Application drives: run() launches through a virtual hook and turns
 * its answer into an exit code, and background and foreground calls reach their hooks in matched
 * pairs. RecordingApp logs the hooks, so an ignored call shows up as a missing entry.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

class RecordingApp : public Application {
public:
    explicit RecordingApp(bool launches = true) : m_launches(launches) {}
    bool applicationDidFinishLaunching() override {
        log.push_back("launch");
        return m_launches;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }
    std::vector<std::string> log;

private:
    bool m_launches;
};

TEST(ApplicationTest, LaunchesOnceAndPairsBackgroundWithForeground) {
    RecordingApp app;
    EXPECT_EQ(Application::sharedApplication(), &app);
    app.enterBackground(); // before launch: ignored
    EXPECT_EQ(app.run(), 0);
    // A second run() repeats the result without launching again, which is why the log holds one
    // "launch".
    EXPECT_EQ(app.run(), 0);
    app.enterForeground(); // not in the background: ignored
    app.enterBackground();
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_FALSE(app.isInBackground());
}

TEST(ApplicationTest, FailedLaunchIsReported) {
    RecordingApp app(false);
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(app.log.size(), 1u);
}

TEST(ApplicationTest, DesktopReportsLinuxUnlessToldOtherwise) {
    {
        // The app lives in an inner scope so that its destructor has run when the shared pointer
        // is read.
        RecordingApp app;
        EXPECT_EQ(app.targetPlatform(), TargetPlatform::Linux);
        app.setTargetPlatform(TargetPlatform::Android);
        EXPECT_EQ(app.targetPlatform(), TargetPlatform::Android);
    }
    EXPECT_EQ(Application::sharedApplication(), nullptr);
}

} // namespace
} // namespace pk
