#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/DisplayList.h"

#include <vector>

namespace pk {

class Accelerometer;
class ActionManager;
class Canvas;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    // Uniform scale to fit the frame, the rest letterboxed: the whole design area is visible.
    ShowAll,
    // Uniform scale to fill the frame; part of the design area is cut off.
    NoBorder,
    // Stretched to the frame.
    ExactFit,
};

// The one director: owns the scheduler, the action manager, the touch dispatcher and the
// accelerometer, runs the scene and steps the frame.
//
// Geometry: the design size (640 x 960 by default) is the window size in points; the frame is
// the host's view in pixels. ShowAll scales uniformly to fit and centres the design area in the
// frame: the viewport is that area in frame pixels.
//
// A frame step, mainLoop(dt): run scheduled callbacks, step the actions, run completions queued
// for the main thread, switch to the scene asked for by runWithScene/replaceScene (so the new
// scene is the one drawn in this step and takes its first callbacks in the next), drain the
// autorelease pool, then draw if a surface is attached. With animation stopped the callbacks,
// actions and drawing are skipped (queued completions, the switch and the pool still run).
class Director {
public:
    static Director* sharedDirector();

    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::ShowAll);
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    Size getDesignResolutionSize() const { return m_designSize; }
    // The host's view in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }
    // The design area, in points.
    Size getWinSize() const { return m_designSize; }
    Size getWinSizeInPixels() const;
    // The part of the design area that shows, in points, and where it starts.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // The design area in frame pixels (y measured from the bottom of the frame).
    Rect getViewportRect() const;
    // Frame pixels per design point.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    // Window pixels (origin top left) to design points (origin bottom left), and back.
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;

    // The first scene; it becomes the running scene at the next step.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next step (the old one exits and is cleaned up). A
    // TransitionScene plays first and hands over when it is done.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    Scene* getNextScene() const { return m_nextScene; }
    bool isSendCleanupToScene() const { return true; }

    void mainLoop(float dt);
    void drawScene(Canvas& canvas);
    // Draws only what changed: the scene is recorded, compared with the frame last drawn this
    // way on the same canvas, and only the pixels that can differ are cleared to `background` and
    // drawn again. Returns those device rectangles: none when the canvas already shows the
    // frame. The first frame on a canvas (or after its size or design changed, or after
    // invalidateDrawing()) is drawn whole.
    const std::vector<PixelRect>& drawSceneChanges(Canvas& canvas, Color4B background = {0, 0, 0, 255});
    // The canvas's pixels were changed by someone else: the next drawSceneChanges draws it whole.
    void invalidateDrawing() { m_lastFrameValid = false; }
    // With it on, mainLoop draws its surface with drawSceneChanges (margins black); off (the
    // default), it draws the whole scene over what the surface holds.
    void setDrawChangesOnly(bool on) { m_drawChangesOnly = on; }
    bool isDrawChangesOnly() const { return m_drawChangesOnly; }
    // What the last mainLoop drew on its surface with changes only: empty when it drew nothing.
    const std::vector<PixelRect>& getDrawnRects() const { return m_drawnRects; }
    void setSurface(Canvas* surface) {
        m_surface = surface;
        m_lastFrameValid = false;
    }
    bool hasSurface() const { return m_surface != nullptr; }
    Canvas* getSurface() const { return m_surface; }

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Pause keeps drawing but stops callbacks and actions.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }

    // Seconds of frame time before a step can change anything: 0 while actions run, a scene or
    // completions wait, or a callback runs every frame; the scheduler's next call otherwise, and
    // infinity with nothing scheduled (or animation stopped). Touches, tilt and work finished on
    // other threads come sooner; a loop resting this long loses no timer's call.
    double secondsUntilNextStep() const;

    // Frame time of the last step, steps so far and their summed time.
    float getDeltaTime() const { return m_deltaTime; }
    unsigned getTotalFrames() const { return m_totalFrames; }
    double getTotalTime() const { return m_totalTime; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
    Accelerometer* getAccelerometer() const { return m_accelerometer; }

    // Back to a fresh director: the running and pending scenes exit and are cleaned up, every
    // scheduled callback, action, touch and tilt delegate and queued completion is dropped and
    // the geometry returns to 640 x 960 ShowAll. For tests and the headless runner.
    void purge();

    // Called by a TransitionScene when its time is up.
    void finishTransition(Scene* transition);

private:
    Director();
    ~Director() = delete;
    void updateGeometry();
    void setNextScene();
    void endScene(Scene* scene);

    Size m_designSize{640, 960};
    Size m_frameSize{640, 960};
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_contentScaleFactor = 1;

    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    Canvas* m_surface = nullptr;
    bool m_animating = true;
    bool m_paused = false;
    double m_animationInterval = 1.0 / 60;
    bool m_displayStats = false;
    float m_deltaTime = 0;
    unsigned m_totalFrames = 0;
    double m_totalTime = 0;

    bool m_drawChangesOnly = false;
    // A screen ended this step: its pictures may go once the pool has let them go.
    bool m_screenChanged = false;
    // The frame drawSceneChanges last drew, and on what.
    DisplayList m_lastFrame;
    bool m_lastFrameValid = false;
    const Canvas* m_lastCanvas = nullptr;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    Size m_lastDesign;
    std::vector<PixelRect> m_drawnRects;

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    TouchDispatcher* m_touchDispatcher = nullptr;
    Accelerometer* m_accelerometer = nullptr;
};

} // namespace pk
