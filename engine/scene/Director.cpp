/*
 * Steps one frame at a time and keeps the mapping between host pixels and design points. Scene
 * changes are deferred: replaceScene() only parks a retained scene in m_nextScene, and mainLoop()
 * swaps it in through setNextScene() after callbacks, actions and queued completions have run. A
 * transition becomes the running scene itself, and finishTransition() later puts its incoming
 * scene in its place. The director holds one reference to each of the running and the pending
 * scene, and every path that replaces one must release it. Drawing comes last, either whole or
 * limited to the rectangles that differ from the previous recording.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <limits>

namespace pk {

Director* Director::sharedDirector() {
    // Never destroyed: nodes still alive at exit reach it from their destructors.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : m_scheduler(new Scheduler()), m_actionManager(new ActionManager()),
      m_touchDispatcher(new TouchDispatcher()), m_accelerometer(new Accelerometer()) {
    updateGeometry();
}

// A zero or negative size is refused and the old geometry stays, because updateGeometry() divides
// by the design size.
void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        Log::warning("Director: ignoring design size " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    m_designSize = {width, height};
    m_policy = policy;
    updateGeometry();
}

void Director::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        Log::warning("Director: ignoring frame size " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    m_frameSize = {width, height};
    updateGeometry();
}

// Must run after any change to the design size, frame size or policy. With a 640 x 960 design in a
// 1280 x 1440 frame, sx is 2 and sy is 1.5: ShowAll takes 1.5 for both axes, NoBorder 2 for both,
// and ExactFit keeps 2 and 1.5.
void Director::updateGeometry() {
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::ShowAll:
        m_scaleX = m_scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::NoBorder:
        m_scaleX = m_scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::ExactFit:
        m_scaleX = sx;
        m_scaleY = sy;
        break;
    }
}

Size Director::getWinSizeInPixels() const {
    return {m_designSize.width * m_contentScaleFactor, m_designSize.height * m_contentScaleFactor};
}

Size Director::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        // A 1280 x 1440 frame at scale 2 shows 640 x 720 points of a 640 x 960 design, so
        // getVisibleOrigin() gives (0, 120).
        return {m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
    }
    return m_designSize;
}

Point Director::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        return {(m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2};
    }
    return {0, 0};
}

// Under ShowAll the margins are positive: a 1280 x 1440 frame at scale 1.5 gives (160, 0, 960,
// 1440). Under NoBorder the origin can go negative: at scale 2 the same frame gives (0, -240,
// 1280, 1920).
Rect Director::getViewportRect() const {
    float w = m_designSize.width * m_scaleX;
    float h = m_designSize.height * m_scaleY;
    return {(m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h};
}

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) {
        m_contentScaleFactor = factor;
    }
}

// Flips y within the frame first, then removes the viewport's offset and scale. In a 1280 x 1440
// ShowAll frame, view point (160, 0) becomes (0, 960), the design's top left. Points in the
// margins fall outside the design area and are not clamped.
Point Director::convertToGL(const Point& viewPoint) const {
    Rect viewport = getViewportRect();
    float yUp = m_frameSize.height - viewPoint.y;
    return {(viewPoint.x - viewport.minX()) / m_scaleX, (yUp - viewport.minY()) / m_scaleY};
}

Point Director::convertToUI(const Point& glPoint) const {
    Rect viewport = getViewportRect();
    float x = glPoint.x * m_scaleX + viewport.minX();
    float yUp = glPoint.y * m_scaleY + viewport.minY();
    return {x, m_frameSize.height - yUp};
}

void Director::runWithScene(Scene* scene) {
    if (m_runningScene || m_nextScene) {
        Log::warning("Director: runWithScene with a scene already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == m_nextScene) {
        return;
    }
    // Retained before the pending scene is released, in case that one holds the last other
    // reference to it. Of several requests within a step, the last wins, and the scenes it
    // displaces never enter.
    scene->retain();
    if (m_nextScene) {
        m_nextScene->release();
    }
    m_nextScene = scene;
}

// Consumes the director's reference, so callers clear their pointer to the scene first.
void Director::endScene(Scene* scene) {
    if (scene->isRunning()) {
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
}

void Director::setNextScene() {
    // A transition still playing hands over at once.
    if (auto* playing = dynamic_cast<TransitionScene*>(m_runningScene); playing && !playing->isFinished()) {
        playing->finish();
    }
    // Taken after finish(), so a replacement requested during that handover is the one used.
    // Clearing the member before any scene callback lets onEnter() ask for another scene, which
    // then waits for the next step.
    Scene* next = std::exchange(m_nextScene, nullptr);
    if (!next) {
        return;
    }
    if (next == m_runningScene) {
        // The scene is already running, so only the extra reference taken by replaceScene() is
        // given back; it neither exits nor enters again.
        next->release();
        return;
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        // The outgoing scene is not ended here: finishTransition() still reaches it through
        // getOutScene() to send onExit() and cleanup(). It must be handed over before the
        // director's reference goes.
        transition->setOutScene(m_runningScene);
        if (m_runningScene) {
            m_runningScene->release();
        }
        m_runningScene = transition;
        transition->onEnter();
        // A transition without duration completes in this same step, unless onEnter() already
        // finished it.
        if (transition->getDuration() <= 0 && !transition->isFinished()) {
            transition->finish();
        }
        return;
    }
    if (m_runningScene) {
        endScene(std::exchange(m_runningScene, nullptr));
    }
    m_runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(Scene* scene) {
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    if (!transition || transition != m_runningScene) {
        return;
    }
    // Keeps the transition alive through this function, since the release below gives up the
    // director's own reference.
    RefPtr<TransitionScene> keep(transition);
    if (Scene* out = transition->getOutScene()) {
        if (out->isRunning()) {
            out->onExit();
        }
        out->cleanup();
    }
    Scene* in = transition->getInScene();
    if (in) {
        // This becomes the director's reference for m_runningScene, taken before the transition is
        // cleaned up and released.
        in->retain();
    }
    m_runningScene = in;
    transition->onExit();
    transition->cleanup();
    transition->release();
    if (in) {
        in->onEnterTransitionDidFinish();
    } else {
        Log::warning("Director: transition without an incoming scene");
    }
}

void Director::mainLoop(float dt) {
    // Negative time counts as zero, so timers and actions never step backwards.
    dt = std::max(0.0f, dt);
    if (m_animating) {
        m_deltaTime = dt;
        ++m_totalFrames;
        m_totalTime += dt;
        if (!m_paused) {
            m_scheduler->update(dt);
            m_actionManager->update(dt);
        }
    }
    MainQueue::shared().runPending();
    if (m_nextScene) {
        setNextScene();
        m_screenChanged = true;
    }
    // Drained before the caches are trimmed, so that references waiting in the pool no longer keep
    // the old screen's pictures in use.
    AutoreleasePool::main().drain();
    if (m_screenChanged) {
        // The screen left behind holds none of its pictures now.
        m_screenChanged = false;
        TextureCache* textures = TextureCache::sharedTextureCache();
        SpriteFrameCache* frames = SpriteFrameCache::sharedSpriteFrameCache();
        if (textures->bytesHeld() > textures->byteBudget()) {
            frames->removeUnusedSheetsOfEarlierScreens();
        }
        frames->beginScreen();
        textures->trimToBudget();
    }
    m_drawnRects.clear();
    if (m_animating && m_surface) {
        if (m_drawChangesOnly) {
            drawSceneChanges(*m_surface);
        } else {
            drawScene(*m_surface);
        }
    }
}

void Director::drawScene(Canvas& canvas) {
    if (m_runningScene) {
        m_runningScene->visit(canvas, RenderState::root());
    }
}

const std::vector<PixelRect>& Director::drawSceneChanges(Canvas& canvas, Color4B background) {
    DisplayList frame;
    canvas.beginRecording(frame);
    canvas.clear(background);
    drawScene(canvas);
    canvas.endRecording();
    // Comparing with the last frame only makes sense if the canvas still holds it, so a different
    // canvas, pixel size or design size forces one rectangle covering everything.
    bool sameCanvas = m_lastFrameValid && m_lastCanvas == &canvas && m_lastWidth == canvas.pixelWidth() &&
                      m_lastHeight == canvas.pixelHeight() && m_lastDesign == canvas.designSize();
    m_drawnRects = sameCanvas ? frame.damageSince(m_lastFrame)
                              : std::vector<PixelRect>{{0, 0, canvas.pixelWidth(), canvas.pixelHeight()}};
    if (!m_drawnRects.empty()) {
        canvas.pushClip(m_drawnRects);
        // The recording starts with the clear, so replaying it under the clip also repaints the
        // background, but only inside the changed rectangles.
        canvas.replay(frame);
        canvas.popClip();
    }
    frame.forgetSources();
    m_lastFrame = std::move(frame);
    m_lastFrameValid = true;
    m_lastCanvas = &canvas;
    m_lastWidth = canvas.pixelWidth();
    m_lastHeight = canvas.pixelHeight();
    m_lastDesign = canvas.designSize();
    return m_drawnRects;
}

double Director::secondsUntilNextStep() const {
    // Checked before the animation and pause flags, because mainLoop() handles both of these even
    // when stopped or paused.
    if (m_nextScene || MainQueue::shared().size() > 0) {
        return 0;
    }
    if (!m_animating) {
        return std::numeric_limits<double>::infinity();
    }
    if (!m_paused && m_actionManager->size() > 0) {
        return 0;
    }
    if (m_paused) {
        return std::numeric_limits<double>::infinity();
    }
    return m_scheduler->secondsUntilNextCall();
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        m_animationInterval = seconds;
    }
}

void Director::purge() {
    if (Scene* next = std::exchange(m_nextScene, nullptr)) {
        // The pending scene never entered, so it is released without onExit() or cleanup().
        next->release();
    }
    if (Scene* running = std::exchange(m_runningScene, nullptr)) {
        endScene(running);
    }
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
    m_touchDispatcher->cancelActiveTouch();
    m_touchDispatcher->removeAllDelegates();
    m_touchDispatcher->setDispatchEvents(true);
    m_accelerometer->removeAllDelegates();
    m_accelerometer->setInterval(1.0 / 60);
    MainQueue::shared().clear();
    // Runs after the scenes, actions and queue have let go, so objects they autoreleased on the
    // way out are freed too.
    AutoreleasePool::main().drain();

    m_designSize = {640, 960};
    m_frameSize = {640, 960};
    m_policy = ResolutionPolicy::ShowAll;
    m_contentScaleFactor = 1;
    updateGeometry();
    // The canvas belongs to whoever attached it; only the pointer is dropped.
    m_surface = nullptr;
    m_drawChangesOnly = false;
    m_lastFrame.clear();
    m_lastFrameValid = false;
    m_lastCanvas = nullptr;
    m_drawnRects.clear();
    m_animating = true;
    m_paused = false;
    m_animationInterval = 1.0 / 60;
    m_displayStats = false;
    m_deltaTime = 0;
    m_totalFrames = 0;
    m_totalTime = 0;
}

} // namespace pk
