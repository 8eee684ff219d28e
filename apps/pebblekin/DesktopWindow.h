#pragma once

#include "engine/Forward.h"
#include "engine/app/TextInput.h"
#include "engine/base/Geometry.h"
#include "engine/input/Acceleration.h"

#include <functional>
#include <memory>
#include <string>

namespace pk {

// The desktop stand-in for the phone's view: an SDL2 window showing the director's drawing,
// letterboxed (show-all) and resizable. The mouse is the finger; the arrow keys tilt the phone
// (or the mouse, while Ctrl is held); typed text and input-method composition go to the edit box
// being edited, and the input method is on only while one is.
// Minimising the window sends the application to the background, restoring it brings it back.
class DesktopWindow {
public:
    // Keys an edit box hears besides text.
    using EditKey = TextInput::Key;

    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window at the largest of full, 3/4 and 1/2 design size that fits the screen,
    // attaches its canvas to the director and sets the director's frame size to the window's
    // pixels. False with `error` when SDL cannot make a window, or when there is no display and
    // SDL fell back to its offscreen driver unasked (the window would run unseen for ever).
    bool open(const std::string& title, std::string& error);
    // The last open() failed for want of a display.
    bool hadNoDisplay() const { return m_noDisplay; }
    void close();
    bool isOpen() const;

    // Text input for edit boxes (pumpEvents() calls these): committed text, the input method's
    // composition in progress, and the editing keys. Without a box being edited they do nothing.
    void textInput(const std::string& utf8);
    void textEditing(const std::string& utf8);
    void editKey(EditKey key);
    bool isTextInputActive() const;
    // Escape with no edit box being edited: the phone's back key.
    void setBackKey(std::function<void()> handler) { m_backKey = std::move(handler); }

    // Handles the pending events; false once the window was asked to close.
    bool pumpEvents();
    // Sets the window's size in window coordinates; the canvas follows at the next pumpEvents().
    void resize(int width, int height);
    Size windowSize() const;

    // The left mouse button as the finger, at SDL window coordinates (pumpEvents() calls these).
    void mouseDown(Point windowPoint);
    void mouseMoved(Point windowPoint);
    void mouseUp(Point windowPoint);
    // The window was minimised (the application goes to the background, the touch is cancelled)
    // or shown again (pumpEvents() calls this).
    void setMinimised(bool minimised);
    bool isMinimised() const;
    // Delivers the tilt of the keys or the mouse to the accelerometer (once per frame).
    void sampleTilt(double timestamp);
    void repeatTilt(double frameSeconds, double timestamp);
    // Follows the design size and, unless the director draws only what changed, clears the canvas
    // for the next frame (margins black).
    void beginFrame();
    // Shows the canvas: only the rectangles the director drew when it draws only what changed,
    // nothing when it drew none (the whole frame after the window's pixels were lost).
    void present();

    // The frame loop at the director's animation interval: events, tilt, one director step,
    // present. With nothing to step (no action, no per-frame callback, no timer due), it rests
    // until the next event or timer instead. Returns when the window is closed.
    void run();
    // Called at the start of every frame of run(), before its events; false closes the window
    // (a test that drives the window with events of its own).
    void setFrameHook(std::function<bool()> hook) { m_frameHook = std::move(hook); }
    // Every frame of run() then steps the game by exactly the animation interval (the first by no
    // time) and calls `afterStep`, whatever the real time did: a recorded session runs on frames,
    // as its headless replay will.
    void setFixedStep(std::function<void()> afterStep) { m_fixedStep = std::move(afterStep); }

    Canvas* canvas() const { return m_canvas.get(); }
    // How many times present() has sent pixels to the screen since the window opened.
    long framesPresented() const;
    // What the window shows at a pixel, as present() last left it (transparent black outside it,
    // or where the window is shown through a renderer).
    Color4B shownPixel(int x, int y) const;
    int pixelWidth() const;
    int pixelHeight() const;

    // SDL's window coordinates to window pixels (they differ on high-density screens).
    static Point toPixels(Point windowPoint, Size windowSize, Size pixelSize);
    // The arrow keys held down as a sample in g: half a g along each pressed axis, the rest of
    // gravity on z (face up is z = -1).
    static Acceleration keyTilt(bool left, bool right, bool up, bool down);
    // The mouse's offset from the window centre as a tilt of up to 0.7 g per axis.
    static Acceleration mouseTilt(Point windowPoint, Size windowSize);

private:
    struct Impl;
    void resizeCanvas();
    Point framePoint(Point windowPoint) const;
    void editingChanged(bool editing);
    void handleEvent(const void* event);

    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<Canvas> m_canvas;
    bool m_noDisplay = false;
    std::function<bool()> m_frameHook;
    std::function<void()> m_fixedStep;
    std::function<void()> m_backKey;
};

} // namespace pk
