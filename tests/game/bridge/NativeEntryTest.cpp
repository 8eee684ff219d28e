#include "game/bridge/NativeEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NativeEntryTest, FirstSurfaceCreatesTheAppLaterOnesOnlyReload) {
    NativeEntry entry;
    std::vector<std::string> events;
    entry.surfaceCreated(100, 100); // nothing registered yet: nothing to start
    EXPECT_FALSE(entry.hasView());
    entry.setAppFactory(
        [&](int w, int h) { events.push_back("create " + std::to_string(w) + "x" + std::to_string(h)); },
        [&] { events.push_back("reload"); });
    entry.surfaceCreated(640, 960);
    entry.surfaceCreated(640, 960);
    entry.surfaceCreated(1080, 1920);
    EXPECT_TRUE(entry.hasView());
    EXPECT_EQ(events, (std::vector<std::string>{"create 640x960", "reload", "reload"}));
}

} // namespace
