#pragma once

// Transition tests: a red scene is running, coloured() makes the scene to move to, and
// drawnAt() renders the director's current frame on a black canvas and reads one pixel.
// Header-only: the including test links engine_core.

#include "engine/render/Canvas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/SceneResources.h"

namespace pk::test {

inline Scene* coloured(Color4B color) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(color));
    return scene;
}

class TransitionStage : public SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        director().runWithScene(coloured(kRed));
        run(1);
    }
    Color4B drawnAt(float x, float y) {
        m_canvas.clear({0, 0, 0, 255});
        director().drawScene(m_canvas);
        return m_canvas.pixelAt({x, y});
    }
    Canvas m_canvas{640, 960};
};

} // namespace pk::test
