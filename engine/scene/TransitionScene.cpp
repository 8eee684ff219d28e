/*
 * Runs a timed change between two scenes, both retained here. Entering resets the clock, enters
 * the incoming scene and turns touches off until onExit; update then adds up the time and calls
 * finish, which notifies the Director once. Each draw passes getProgress to drawTransition, which
 * subclasses override; the plain one cuts from one scene to the other at the midpoint.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace pk {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* transition = new TransitionScene();
    transition->initWithDuration(duration, incoming);
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    Scene::init();
    m_duration = std::max(0.0f, duration);
    // The new scene is retained before the old one is released, so passing the same scene again
    // cannot destroy it in between.
    if (incoming) {
        incoming->retain();
    }
    if (m_inScene) {
        m_inScene->release();
    }
    m_inScene = incoming;
    return incoming != nullptr;
}

TransitionScene::~TransitionScene() {
    if (m_inScene) {
        m_inScene->release();
    }
    if (m_outScene) {
        m_outScene->release();
    }
}

void TransitionScene::setOutScene(Scene* scene) {
    if (scene) {
        scene->retain();
    }
    if (m_outScene) {
        m_outScene->release();
    }
    m_outScene = scene;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which also avoids dividing by zero below.
    if (m_finished || m_duration <= 0) {
        return 1.0f;
    }
    return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
    m_elapsed = 0;
    m_finished = false;
    if (m_inScene) {
        m_inScene->onEnter();
    }
    scheduleUpdate();
}

void TransitionScene::onExit() {
    unscheduleUpdate();
    Scene::onExit();
    Director::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_finished) {
        return;
    }
    // Ended before its time (the director was purged): both scenes go with it.
    for (Scene* scene : {m_outScene, m_inScene}) {
        if (scene) {
            if (scene->isRunning()) {
                scene->onExit();
            }
            scene->cleanup();
        }
    }
}

void TransitionScene::update(float dt) {
    if (m_finished) {
        return;
    }
    m_elapsed += dt;
    // The tolerance absorbs rounding in the summed steps: 0.999995 of a 1 second transition
    // already ends it, without waiting for another frame.
    if (m_elapsed + 1e-5 >= m_duration) {
        finish();
    }
}

void TransitionScene::finish() {
    if (m_finished) {
        return;
    }
    // Set before the Director is called, so a nested finish returns at once and a later cleanup
    // leaves both scenes alone.
    m_finished = true;
    unscheduleUpdate();
    Director::sharedDirector()->finishTransition(this);
}

void TransitionScene::draw(Canvas& canvas, const RenderState& state) {
    drawTransition(canvas, state, getProgress());
}

void TransitionScene::drawTransition(Canvas& canvas, const RenderState& state, float progress) {
    Scene* shown = progress < 0.5f && m_outScene ? m_outScene : m_inScene;
    if (shown) {
        shown->visit(canvas, state);
    }
}

} // namespace pk
