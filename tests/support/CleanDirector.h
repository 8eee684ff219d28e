#pragma once

// Engine-core tests start and end with a fresh director. Header-only: the including test links
// engine_core.

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace pk::test {

class CleanDirector : public ::testing::Test {
protected:
    void SetUp() override { Director::sharedDirector()->purge(); }
    void TearDown() override {
        Director::sharedDirector()->purge();
        AutoreleasePool::main().drain();
    }

    static Director& director() { return *Director::sharedDirector(); }
    // Steps the director `frames` times by `dt`.
    static void run(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            Director::sharedDirector()->mainLoop(dt);
        }
    }
};

} // namespace pk::test
