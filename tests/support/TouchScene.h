#pragma once

// A running scene on a fresh director with touch helpers in design points, for widget tests
// that need no window or app. Header-only: the including test links engine_core.

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/CleanDirector.h"

namespace pk::test {

class TouchScene : public CleanDirector {
protected:
    void SetUp() override {
        CleanDirector::SetUp();
        m_scene = Scene::create();
        director().runWithScene(m_scene);
        run(1);
    }

    Scene* scene() const { return m_scene; }
    // Adds to the running scene; the node enters at once.
    template <class T> T* add(T* node, int zOrder = 0) {
        m_scene->addChild(node, zOrder);
        return node;
    }

    static TouchDispatcher& touches() { return *director().getTouchDispatcher(); }
    static void down(Point at) { touches().touchBegan(0, director().convertToUI(at)); }
    static void move(Point to) { touches().touchMoved(0, director().convertToUI(to)); }
    static void up(Point at) { touches().touchEnded(0, director().convertToUI(at)); }
    static void tap(Point at) {
        down(at);
        up(at);
    }

private:
    Scene* m_scene = nullptr;
};

} // namespace pk::test
