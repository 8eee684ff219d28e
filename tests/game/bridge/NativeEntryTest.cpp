/*
 * Drives one entry object through repeated surface creation and records, in one event list, what
 * its two callbacks and a notification observer see. The order in that list is the contract: a
 * reload comes before the foreground event.
 */
#include "game/bridge/NativeEntry.h"

#include "engine/base/Ref.h"
#include "engine/io/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener : pk::Ref {};

TEST(NativeEntryTest, FirstSurfaceCreatesTheAppLaterOnesReloadAndTellTheEngine) {
    NativeEntry entry;
    std::vector<std::string> events;
    Listener listener;
    pk::NotificationCenter::sharedNotificationCenter()->addObserver(
        &listener, [&](pk::Ref*) { events.push_back("foreground"); }, "event_come_to_foreground");

    entry.surfaceCreated(100, 100); // nothing registered yet: nothing to start
    EXPECT_FALSE(entry.hasView());
    entry.setAppFactory(
        [&](int w, int h) { events.push_back("create " + std::to_string(w) + "x" + std::to_string(h)); },
        [&] { events.push_back("reload"); });
    entry.surfaceCreated(640, 960);
    entry.surfaceCreated(640, 960);
    // Only creation receives a size, so new dimensions lead to the same two events as unchanged
    // ones.
    entry.surfaceCreated(1080, 1920);
    EXPECT_TRUE(entry.hasView());
    EXPECT_EQ(events,
              (std::vector<std::string>{"create 640x960", "reload", "foreground", "reload", "foreground"}));
    // The center is shared and the lambda refers to locals, so it must be unregistered before they
    // go away.
    pk::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&listener);
}

} // namespace
