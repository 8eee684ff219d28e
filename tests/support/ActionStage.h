#pragma once

// A running scene for action tests: nodes added to root() are running, and tick() is one
// director step. Header-only: the including test links engine_core.

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "support/CleanDirector.h"

#include <cmath>

namespace pk::test {

class ActionStage : public CleanDirector {
protected:
    void SetUp() override {
        CleanDirector::SetUp();
        m_scene = Scene::create();
        director().runWithScene(m_scene.get());
        director().mainLoop(0);
    }
    void TearDown() override {
        m_scene.reset();
        CleanDirector::TearDown();
    }

    Scene* root() const { return m_scene.get(); }
    Node* addNode() {
        Node* node = Node::create();
        root()->addChild(node);
        return node;
    }
    static void tick(float dt) { Director::sharedDirector()->mainLoop(dt); }
    // Frames of `dt` needed to cover `seconds`.
    static int framesFor(float seconds, float dt) { return static_cast<int>(std::ceil(seconds / dt - 1e-4)); }

private:
    RefPtr<Scene> m_scene;
};

} // namespace pk::test
