#pragma once

// Screens under test without a window. Link the test with engine_app (or anything above it).

#include "engine/app/HeadlessRunner.h"
#include "engine/scene/Node.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace pk::test {

// A fresh director at 640 x 960 on virtual time, a new writable folder, the wall clock pinned at
// HeadlessRunner::kDefaultPinnedTime and the random sources unscripted. Everything is undone in
// TearDown. Script random draws with pk::Random::script* before the step that makes them.
class HeadlessHarness : public ::testing::Test {
protected:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 960;
    static constexpr double kFrame = HeadlessRunner::kFrameSeconds;

    void SetUp() override { start({}); }
    void TearDown() override {
        m_runner.reset();
        m_dir.reset();
    }

    // Restarts with another frame size (e.g. to check layout on a wide screen).
    void start(HeadlessRunner::Options options) {
        m_runner.reset();
        m_dir = std::make_unique<TempDir>();
        options.writablePath = m_dir->path();
        m_runner = std::make_unique<HeadlessRunner>(options);
    }

    HeadlessRunner& runner() { return *m_runner; }
    const TempDir& dir() const { return *m_dir; }

    void step(int frames = 1) { m_runner->steps(frames); }
    void runFor(double seconds) { m_runner->runFor(seconds); }
    void advanceClock(std::int64_t seconds) { m_runner->moveClock(seconds); }
    void tap(Point at) { m_runner->tap(at); }
    void tap(float x, float y) { m_runner->tap({x, y}); }
    void drag(Point from, Point to, double seconds) { m_runner->drag(from, to, seconds); }
    void hold(Point at, double seconds) { m_runner->hold(at, seconds); }
    void tilt(double x, double y, double z = -1) { m_runner->tilt(x, y, z); }

    Node* find(int tag) const { return m_runner->findByTag(tag); }
    template <class T> T* find(int tag) const { return dynamic_cast<T*>(m_runner->findByTag(tag)); }
    bool tapTag(int tag) { return m_runner->tapNode(find(tag)); }

private:
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<HeadlessRunner> m_runner;
};

} // namespace pk::test
