/*
 * Shows the game in an SDL window and feeds it the window's input. run() is the main loop: it
 * pumps events, passes on the tilt, steps the director, presents what was drawn and then sleeps
 * until the next frame or timer. The director draws into a canvas owned here, which resizeCanvas()
 * replaces when the window's pixel size changes, and present() copies the changed parts either to
 * the window's own surface or through a renderer and a texture. Mouse, keyboard and text events
 * become touches, tilt readings and edit box input. open() has to succeed before run() does
 * anything useful, and close() undoes it in reverse.
 */
#include "apps/pebblekin/DesktopWindow.h"

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/TextInput.h"
#include "engine/base/Log.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/render/DisplayList.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/EditBox.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace pk {

namespace {

// The mouse is one finger.
constexpr int kMouseTouchId = 0;
// Longest frame time handed on, so a stall (a dragged window, a debugger) does not jump the game.
constexpr double kMaxFrameSeconds = 0.25;
// Longest rest of an idle loop between two steps: work finished on other threads (an HTTP
// answer) waits no longer than this to be seen. Minimised, the rest is longer.
constexpr double kMaxRestSeconds = 0.1;
constexpr double kMaxHiddenRestSeconds = 0.25;

// Fills in z so that the reading has length 1, like a device at rest that feels only gravity: x =
// 0.5, y = 0 gives z = -0.866, and lying flat gives -1. The max() keeps rounding or a large tilt
// from taking the root of a negative number.
Acceleration withGravity(double x, double y) {
    double rest = 1.0 - x * x - y * y;
    return {x, y, -std::sqrt(std::max(0.0, rest)), 0};
}

// Tells whether the window has more pixels than its coordinates suggest, for example 1280 x 1920
// pixels behind 640 x 960 coordinates. SDL before 2.26 lacks the call for this, so builds against
// it answer false and open() tries the window surface first.
bool hasDenserPixels(SDL_Window* window) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    return pixelWidth > width || pixelHeight > height;
#else
    (void)window;
    return false;
#endif
}

} // namespace

// The window's SDL objects and input state. close() destroys the window, renderer and texture; the
// surface belongs to the window and must not be freed on its own.
struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    // The window's own pixels (SDL's, valid until the next resize), which can be shown a
    // rectangle at a time; without them, a renderer and a streaming texture shown whole.
    SDL_Surface* surface = nullptr;
    // Whether this is set picks the path everywhere else: with a renderer, frames go through
    // `texture`; without one, straight into `surface`.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // Set once SDL's video has started, so close() gives it back exactly once, also after an
    // open() that failed halfway.
    bool ownsVideo = false;
    // True only once open() has got through all its steps. close() uses it to tell whether the
    // edit box hook and the director's drawing mode need undoing.
    bool open = false;
    bool minimised = false;
    // The window's pixels were lost (exposed, resized): the next present shows the whole frame.
    bool presentAll = true;
    // A touch begun by the mouse is still under way. It keeps began and ended in pairs for the
    // touch dispatcher.
    bool mouseDown = false;
    long framesPresented = 0;
    // While set, the mouse position steers the tilt and makes no touches.
    bool mouseTilting = false;
    Acceleration mouseSample;
    // The reading the game last heard, and the seconds since (see sampleTilt).
    std::optional<Acceleration> heldTilt;
    double sinceTilt = 0;
};

DesktopWindow::DesktopWindow() : m_impl(std::make_unique<Impl>()) {}

DesktopWindow::~DesktopWindow() {
    close();
}

// Once SDL's video has started, each failure goes through close(), which releases whatever was
// made so far. Calling it on an open window changes nothing and returns true. The director's
// design size must be set beforehand, because the window's size comes from it.
bool DesktopWindow::open(const std::string& title, std::string& error) {
    if (m_impl->open) {
        return true;
    }
    m_noDisplay = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    m_impl->ownsVideo = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Without a display SDL can fall back to its offscreen driver, and the game would run in a
    // window nobody sees. That is refused unless SDL_VIDEODRIVER asked for it by name.
    // `m_noDisplay` sets this failure apart from the others.
    if (driver && std::string(driver) == "offscreen" && !(asked && std::string(asked) == "offscreen")) {
        m_noDisplay = true;
        error = "no display to open a window on; use --headless (or run under xvfb-run)";
        close();
        return false;
    }
    Director* director = Director::sharedDirector();
    Size design = director->getDesignResolutionSize();
    SDL_Rect usable{0, 0, 0, 0};
    float fit = 1.0f;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Picks the largest of three scales that fits, keeping 40 units of height free. A 640 x
        // 960 design on a usable area of 1280 x 800 fails at 1.0 (960 > 760) and fits at 0.75 as
        // 480 x 720. If none fits, 0.5 is used anyway.
        for (float scale : {1.0f, 0.75f, 0.5f}) {
            fit = scale;
            if (design.width * scale <= usable.w && design.height * scale <= usable.h - 40) {
                break;
            }
        }
    }
    int width = std::max(1, static_cast<int>(std::lround(design.width * fit)));
    int height = std::max(1, static_cast<int>(std::lround(design.height * fit)));
    m_impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    // On X11 the window's pixels are the server's shared-memory image, which shows only the
    // rectangles given; SDL would otherwise put them in a texture that is drawn whole each frame.
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
        // Has to come before the first SDL_GetWindowSurface, since SDL reads the hint when it sets
        // up the window's framebuffer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // On a high-density screen the window's own pixels come at the density of its coordinates:
    // there the renderer draws at the screen's density instead, and shows the whole window.
    if (!hasDenserPixels(m_impl->window)) {
        m_impl->surface = SDL_GetWindowSurface(m_impl->window);
    }
    // Reached on a dense screen or when SDL gave no surface. A window takes either a surface or a
    // renderer, so the renderer is made only when there is no surface.
    if (!m_impl->surface) {
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_ACCELERATED);
        if (!m_impl->renderer) {
            m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!m_impl->surface && !m_impl->renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(m_impl->window, 160, 240);
    // Only what changed is drawn and shown: a still screen costs next to nothing.
    director->setDrawChangesOnly(true);
    // Text input stays off until an edit box asks for it, so keys do not open an input method.
    SDL_StopTextInput();
    // The hook holds `this`, so it must not outlive the window: close() clears it.
    EditBox::setInputSourceHook([this](EditBox*, bool editing) { editingChanged(editing); });
    // Set only after the hook and the drawing mode are in place, because close() undoes those two
    // only for an open window.
    m_impl->open = true;
    SDL_GetWindowSize(m_impl->window, &width, &height);
    Log::debug("DesktopWindow: " + std::to_string(width) + " x " + std::to_string(height) +
               " through SDL's " + SDL_GetCurrentVideoDriver() + " video driver");
    resizeCanvas();
    return true;
}

// Also works after a partial open() and when called twice, since each step checks what it
// releases. The order matters: the director lets go of the canvas before it is freed, the texture
// goes before its renderer, the renderer before the window, and SDL's video last.
void DesktopWindow::close() {
    if (m_impl->open) {
        EditBox::setInputSourceHook(nullptr);
    }
    Director* director = Director::sharedDirector();
    // Detaches only this window's canvas; a surface that somebody else gave the director stays in
    // place.
    if (m_canvas && director->getSurface() == m_canvas.get()) {
        director->setSurface(nullptr);
    }
    if (m_impl->open) {
        director->setDrawChangesOnly(false);
    }
    m_canvas.reset();
    if (m_impl->texture) {
        SDL_DestroyTexture(m_impl->texture);
        m_impl->texture = nullptr;
    }
    if (m_impl->renderer) {
        SDL_DestroyRenderer(m_impl->renderer);
        m_impl->renderer = nullptr;
    }
    if (m_impl->window) {
        SDL_DestroyWindow(m_impl->window); // frees its surface too
        m_impl->window = nullptr;
    }
    m_impl->surface = nullptr;
    if (m_impl->ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m_impl->ownsVideo = false;
    }
    m_impl->open = false;
}

bool DesktopWindow::isOpen() const {
    return m_impl->open;
}

bool DesktopWindow::isTextInputActive() const {
    return m_impl->open && SDL_IsTextInputActive();
}

void DesktopWindow::editingChanged(bool editing) {
    EditBox* box = EditBox::getEditing();
    // Called when an edit box starts or stops editing. Both signs are checked, because the
    // position below needs an actual box.
    if (!editing || !box) {
        SDL_StopTextInput();
        return;
    }
    // The input method's window goes over the box: design points to window coordinates.
    Director* director = Director::sharedDirector();
    Rect world = box->getWorldBox();
    // Design points grow upwards and window coordinates downwards, so the box's top left corner is
    // its smallest x with its largest y.
    Point topLeft = director->convertToUI({world.minX(), world.maxY()});
    Point bottomRight = director->convertToUI({world.maxX(), world.minY()});
    Size window = windowSize();
    // convertToUI answers in frame pixels, but SDL wants window coordinates. With a canvas 1280
    // wide in a window 640 wide the factor is 0.5. Without a canvas it is 1, which avoids a
    // division by zero.
    float toWindowX = pixelWidth() > 0 ? window.width / static_cast<float>(pixelWidth()) : 1;
    float toWindowY = pixelHeight() > 0 ? window.height / static_cast<float>(pixelHeight()) : 1;
    SDL_Rect rect{static_cast<int>(topLeft.x * toWindowX), static_cast<int>(topLeft.y * toWindowY),
                  std::max(1, static_cast<int>((bottomRight.x - topLeft.x) * toWindowX)),
                  std::max(1, static_cast<int>((bottomRight.y - topLeft.y) * toWindowY))};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void DesktopWindow::textInput(const std::string& utf8) {
    TextInput::commit(utf8);
}

void DesktopWindow::textEditing(const std::string& utf8) {
    TextInput::compose(utf8);
}

void DesktopWindow::editKey(EditKey key) {
    TextInput::key(key);
}

int DesktopWindow::pixelWidth() const {
    return m_canvas ? m_canvas->pixelWidth() : 0;
}

int DesktopWindow::pixelHeight() const {
    return m_canvas ? m_canvas->pixelHeight() : 0;
}

// Makes the canvas match the window's present pixel size and hands it to the director. If the size
// cannot be read or is zero, the old canvas stays in use.
void DesktopWindow::resizeCanvas() {
    int width = 0;
    int height = 0;
    if (m_impl->renderer) {
        if (SDL_GetRendererOutputSize(m_impl->renderer, &width, &height) != 0) {
            return;
        }
    } else {
        // A resize leaves the old surface invalid: this makes the window's new one.
        m_impl->surface = SDL_GetWindowSurface(m_impl->window);
        if (!m_impl->surface) {
            Log::error(std::string("DesktopWindow: cannot get the window's pixels: ") + SDL_GetError());
            return;
        }
        width = m_impl->surface->w;
        height = m_impl->surface->h;
    }
    if (width <= 0 || height <= 0) {
        return;
    }
    m_impl->presentAll = true;
    Director* director = Director::sharedDirector();
    // One resize can send more than one event. When the size is already right, the drawn frame is
    // kept and only shown again in full.
    if (m_canvas && m_canvas->pixelWidth() == width && m_canvas->pixelHeight() == height) {
        return;
    }
    // The director keeps a plain pointer to the canvas, so it is detached before the assignment
    // below frees the old one.
    if (m_canvas && director->getSurface() == m_canvas.get()) {
        director->setSurface(nullptr);
    }
    m_canvas = std::make_unique<Canvas>(width, height);
    m_canvas->setDesignSize(director->getDesignResolutionSize());
    m_canvas->clear({0, 0, 0, 255});
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->setSurface(m_canvas.get());
    // The texture budget follows the canvas's scale, so it is set again for each new canvas.
    TextureCache::sharedTextureCache()->setByteBudget(TextureCache::budgetForScale(m_canvas->scale()));
    if (!m_impl->renderer) {
        return;
    }
    // The texture must have the canvas's size, so it is replaced along with it. If the new one
    // cannot be made, present() shows nothing until a later resize succeeds.
    if (m_impl->texture) {
        SDL_DestroyTexture(m_impl->texture);
    }
    m_impl->texture = SDL_CreateTexture(m_impl->renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_impl->texture) {
        Log::error(std::string("DesktopWindow: cannot make the frame texture: ") + SDL_GetError());
    } else {
        // The canvas is opaque: no blending needed.
        SDL_SetTextureBlendMode(m_impl->texture, SDL_BLENDMODE_NONE);
    }
    m_impl->textureWidth = width;
    m_impl->textureHeight = height;
}

// Scales each axis on its own: in a 640 x 960 window with 1280 x 1920 pixels, (100, 50) becomes
// (200, 100). An empty window has no scale, so the point comes back unchanged.
Point DesktopWindow::toPixels(Point windowPoint, Size windowSize, Size pixelSize) {
    if (windowSize.width <= 0 || windowSize.height <= 0) {
        return windowPoint;
    }
    return {windowPoint.x * pixelSize.width / windowSize.width,
            windowPoint.y * pixelSize.height / windowSize.height};
}

Acceleration DesktopWindow::keyTilt(bool left, bool right, bool up, bool down) {
    // Opposite keys cancel out. Right alone gives x = 0.5, half of gravity, and up alone gives y =
    // 0.5.
    double x = 0.5 * ((right ? 1 : 0) - (left ? 1 : 0));
    double y = 0.5 * ((up ? 1 : 0) - (down ? 1 : 0));
    return withGravity(x, y);
}

// The window's centre is level and its edges tilt by 0.7. In a 640 x 960 window the point (480,
// 240) is halfway right and halfway up, so x and y are both 0.35. The clamp covers a pointer
// outside the window, and at a corner 0.7 on both axes still leaves 0.02 under the root for z.
Acceleration DesktopWindow::mouseTilt(Point windowPoint, Size windowSize) {
    if (windowSize.width <= 0 || windowSize.height <= 0) {
        return withGravity(0, 0);
    }
    double x = (windowPoint.x - windowSize.width / 2) / (windowSize.width / 2);
    double y = (windowSize.height / 2 - windowPoint.y) / (windowSize.height / 2);
    return withGravity(0.7 * std::clamp(x, -1.0, 1.0), 0.7 * std::clamp(y, -1.0, 1.0));
}

// Handles the waiting events and returns false once the program should stop. Events queued behind
// a quit are left unread.
bool DesktopWindow::pumpEvents() {
    if (!m_impl->open) {
        return false;
    }
    SDL_Event event;
    // `open` is tested again before each event because a handler, such as the back key's, may
    // close the window.
    while (m_impl->open && SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            return false;
        }
        handleEvent(&event);
    }
    return m_impl->open;
}

void DesktopWindow::resize(int width, int height) {
    if (m_impl->window && width > 0 && height > 0) {
        // Only asks SDL for the new size; the canvas follows when the size event reaches
        // handleEvent().
        SDL_SetWindowSize(m_impl->window, width, height);
    }
}

Size DesktopWindow::windowSize() const {
    int width = 0;
    int height = 0;
    if (m_impl->window) {
        SDL_GetWindowSize(m_impl->window, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

Point DesktopWindow::framePoint(Point windowPoint) const {
    return toPixels(windowPoint, windowSize(),
                    {static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())});
}

void DesktopWindow::mouseDown(Point windowPoint) {
    // A second press during a touch is dropped, as is a press while tilting, so the dispatcher
    // never gets two begins for one finger.
    if (m_impl->mouseTilting || m_impl->mouseDown) {
        return;
    }
    m_impl->mouseDown = true;
    Director::sharedDirector()->getTouchDispatcher()->touchBegan(kMouseTouchId, framePoint(windowPoint));
}

void DesktopWindow::mouseMoved(Point windowPoint) {
    if (m_impl->mouseTilting) {
        // Only stores the reading. sampleTilt() passes it to the game before the next frame.
        m_impl->mouseSample = mouseTilt(windowPoint, windowSize());
    } else if (m_impl->mouseDown) {
        Director::sharedDirector()->getTouchDispatcher()->touchMoved(kMouseTouchId, framePoint(windowPoint));
    }
}

void DesktopWindow::mouseUp(Point windowPoint) {
    // The release may belong to a press that was ignored, or to a touch cancelled when the window
    // was minimised. Neither has a touch left to end.
    if (!m_impl->mouseDown) {
        return;
    }
    m_impl->mouseDown = false;
    Director::sharedDirector()->getTouchDispatcher()->touchEnded(kMouseTouchId, framePoint(windowPoint));
}

// `raw` must point to an SDL_Event. Quit and close requests do not come here from pumpEvents(),
// which handles them itself.
void DesktopWindow::handleEvent(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    auto at = [](int x, int y) { return Point{static_cast<float>(x), static_cast<float>(y)}; };

    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            resizeCanvas();
            m_impl->presentAll = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_impl->presentAll = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            setMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setMinimised(false);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send mouse events; those are the same finger, already seen.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            // With the mouse captured, a drag that leaves the window still reports its moves and
            // its release, so the touch gets its end.
            SDL_CaptureMouse(SDL_TRUE);
            mouseDown(at(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            mouseMoved(at(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            SDL_CaptureMouse(SDL_FALSE);
            mouseUp(at(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.type == SDL_KEYDOWN) {
            switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
                editKey(EditKey::Backspace);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                editKey(EditKey::Return);
                break;
            case SDLK_ESCAPE:
                // The text input gets Escape first. Only if it has no use for the key does it
                // count as the back key.
                if (!TextInput::key(EditKey::Escape) && m_backKey) {
                    m_backKey();
                }
                break;
            default:
                break;
            }
        }
        // Runs for presses and releases alike, since letting go of Ctrl has to end the tilting.
        bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
        // Tilting cannot start during a drag, because mouseMoved() would then stop passing on the
        // touch's moves. If Ctrl is still down after the drag, the next key event starts it.
        bool tilting = ctrl && !m_impl->mouseDown;
        if (tilting != m_impl->mouseTilting) {
            m_impl->mouseTilting = tilting;
            if (tilting) {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                // Reads the pointer at once, so the tilt is right before the mouse first moves.
                m_impl->mouseSample = mouseTilt(at(x, y), windowSize());
            }
        }
        break;
    }
    case SDL_TEXTINPUT:
        textInput(event.text.text);
        break;
    case SDL_TEXTEDITING:
        textEditing(event.edit.text);
        break;
    default:
        break;
    }
}

void DesktopWindow::setMinimised(bool minimised) {
    // SDL may report both RESTORED and SHOWN for one return. Stopping here when nothing changed
    // means the application hears of each switch once.
    if (minimised == m_impl->minimised) {
        return;
    }
    m_impl->minimised = minimised;
    if (minimised) {
        // The release may never arrive once the window is hidden, so the touch is cancelled before
        // the application goes to the background. With `mouseDown` cleared, a late release is
        // ignored.
        Director::sharedDirector()->getTouchDispatcher()->cancelActiveTouch();
        m_impl->mouseDown = false;
    } else {
        // What the window showed may be gone.
        m_impl->presentAll = true;
    }
    if (Application* application = Application::sharedApplication()) {
        if (minimised) {
            application->enterBackground();
        } else {
            application->enterForeground();
        }
    }
}

bool DesktopWindow::isMinimised() const {
    return m_impl->minimised;
}

long DesktopWindow::framesPresented() const {
    return m_impl->framesPresented;
}

Color4B DesktopWindow::shownPixel(int x, int y) const {
    // Only the surface path can be read back. With a renderer, a closed window or a point outside,
    // the answer is transparent black. The lock is tried last, so no earlier refusal leaves the
    // surface locked.
    SDL_Surface* surface = m_impl->surface;
    if (!m_impl->open || !surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h ||
        (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
        return {0, 0, 0, 0};
    }
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    Uint32 value = 0;
    // Copies the pixel's own number of bytes, since a window may use fewer than four per pixel and
    // the address need not be aligned for a 32-bit read.
    std::memcpy(&value,
                pixels + static_cast<std::size_t>(y) * surface->pitch +
                    static_cast<std::size_t>(x) * surface->format->BytesPerPixel,
                std::min<std::size_t>(sizeof value, surface->format->BytesPerPixel));
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    Color4B color;
    SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

// The readings reach the game as a headless run's tilt steps do, so a recorded session replays
// them exactly: a new reading at once, before the frame, and the reading held again each time the
// accelerometer's interval has passed after a frame. While nobody listens nothing is read.
void DesktopWindow::sampleTilt(double timestamp) {
    Accelerometer* accelerometer = Director::sharedDirector()->getAccelerometer();
    if (!accelerometer->isEnabled()) {
        return;
    }
    Acceleration sample;
    if (m_impl->mouseTilting) {
        sample = m_impl->mouseSample;
    } else {
        // SDL refreshes this table while it pumps events, so pumpEvents() has to run earlier in
        // the same frame, as run() does.
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        sample = keyTilt(keys[SDL_SCANCODE_LEFT], keys[SDL_SCANCODE_RIGHT], keys[SDL_SCANCODE_UP],
                         keys[SDL_SCANCODE_DOWN]);
    }
    sample.timestamp = timestamp;
    const std::optional<Acceleration>& held = m_impl->heldTilt;
    // Exact comparison works here because unchanged keys or an unmoved mouse give the very same
    // numbers. The timestamp is left out, since it differs in every frame. At first nothing is
    // held, so the first reading goes through.
    if (held && held->x == sample.x && held->y == sample.y && held->z == sample.z) {
        return;
    }
    m_impl->heldTilt = sample;
    // A new reading restarts the count, so its first repeat comes a full interval later.
    m_impl->sinceTilt = 0;
    accelerometer->inject(sample);
}

void DesktopWindow::repeatTilt(double frameSeconds, double timestamp) {
    if (!m_impl->heldTilt) {
        return;
    }
    Accelerometer* accelerometer = Director::sharedDirector()->getAccelerometer();
    m_impl->sinceTilt += frameSeconds;
    const double interval = accelerometer->getInterval();
    if (m_impl->sinceTilt + 1e-9 >= interval) {
        m_impl->sinceTilt = std::fmod(m_impl->sinceTilt, interval);
        // Works on a copy, so only the repeat carries the new time and the held reading stays as
        // it was first heard.
        Acceleration again = *m_impl->heldTilt;
        again.timestamp = timestamp;
        accelerometer->inject(again);
    }
}

void DesktopWindow::beginFrame() {
    if (!m_canvas) {
        return;
    }
    Director* director = Director::sharedDirector();
    Size design = director->getDesignResolutionSize();
    // The design size can change after the canvas was made, and resizeCanvas() runs only when the
    // window does, so it is compared before each drawn frame.
    if (!(m_canvas->designSize() == design)) {
        m_canvas->setDesignSize(design);
    }
    // Drawing only what changed, the director clears what it draws again itself.
    if (!director->isDrawChangesOnly()) {
        m_canvas->clear({0, 0, 0, 255});
    }
}

// Copies the frame to the window, as little of it as possible. Called after the director has
// drawn; it does nothing while minimised or without a canvas.
void DesktopWindow::present() {
    if (!m_impl->open || !m_canvas || m_impl->minimised) {
        return;
    }
    SDL_Surface* surface = nullptr;
    if (!m_impl->renderer) {
        // SDL returns the same surface while it is valid and a new one after a resize, so asking
        // each time reveals a change whose event has not been handled yet.
        surface = SDL_GetWindowSurface(m_impl->window);
        if (!surface) {
            return;
        }
        if (surface != m_impl->surface || surface->w != m_canvas->pixelWidth() ||
            surface->h != m_canvas->pixelHeight()) {
            // Made anew behind our back: follow its size, and fill all of it (a canvas made
            // anew is drawn whole by the next frame first).
            const Canvas* before = m_canvas.get();
            resizeCanvas();
            // A canvas just made holds no picture yet, so this frame is skipped and the next one
            // shows it.
            if (m_canvas.get() != before || m_impl->surface != surface || !m_canvas) {
                return;
            }
        }
    } else if (!m_impl->texture) {
        return;
    }
    Director* director = Director::sharedDirector();
    std::vector<PixelRect> rects;
    // The drawn rectangles are enough only if the window still holds the previous frame. After an
    // exposure or a resize it may not, so everything is shown.
    if (!director->isDrawChangesOnly() || m_impl->presentAll) {
        rects.push_back({0, 0, m_canvas->pixelWidth(), m_canvas->pixelHeight()});
    } else {
        rects = director->getDrawnRects();
    }
    if (rects.empty()) {
        return; // the window already shows this frame
    }
    m_impl->presentAll = false;
    // The canvas's own pixels: only the rectangles drawn, copied straight to the window.
    const Image frame = m_canvas->image();
    const int width = surface ? surface->w : m_impl->textureWidth;
    const int height = surface ? surface->h : m_impl->textureHeight;
    // The smaller of frame and window on each axis. Cutting the rectangles to it keeps the copies
    // below from reading or writing past either one.
    const PixelRect whole{0, 0, std::min(frame.width(), width), std::min(frame.height(), height)};
    std::vector<SDL_Rect> areas;
    areas.reserve(rects.size());
    for (const PixelRect& drawn : rects) {
        PixelRect r = drawn.intersected(whole);
        if (!r.empty()) {
            // x1 and y1 lie just outside the rectangle: (10, 20) to (30, 50) becomes an area 20
            // wide and 30 high.
            areas.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        }
    }
    if (areas.empty()) {
        return;
    }
    auto source = [&frame](const SDL_Rect& area) {
        // The stride counts pixels, not bytes, which is why SDL is given stride * 4 as the pitch
        // below.
        return frame.pixels() + static_cast<std::size_t>(area.y) * frame.stride() + area.x;
    };
    if (!surface) {
        for (const SDL_Rect& area : areas) {
            SDL_UpdateTexture(m_impl->texture, &area, source(area), frame.stride() * 4);
        }
        // Only the changed areas were uploaded, but the texture still holds the rest of the
        // picture. A renderer's buffer is not guaranteed to survive a present, so the whole
        // texture is drawn each time.
        SDL_RenderClear(m_impl->renderer);
        SDL_RenderCopy(m_impl->renderer, m_impl->texture, nullptr, nullptr);
        SDL_RenderPresent(m_impl->renderer);
        ++m_impl->framesPresented;
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    // The canvas is opaque 32-bit ARGB: rows go straight into a 32-bit RGB window, any other
    // layout is converted.
    const Uint32 format = surface->format->format;
    // SDL's RGB888 also takes 32 bits per pixel, with the top byte unused, so ARGB rows can be
    // copied as they are.
    const bool sameLayout = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    for (const SDL_Rect& area : areas) {
        unsigned char* target = pixels + static_cast<std::size_t>(area.y) * surface->pitch +
                                static_cast<std::size_t>(area.x) * bytesPerPixel;
        if (sameLayout) {
            // Row by row, because the canvas and the window may have different row lengths in
            // memory.
            for (int row = 0; row < area.h; ++row) {
                std::memcpy(target + static_cast<std::size_t>(row) * surface->pitch,
                            source(area) + static_cast<std::size_t>(row) * frame.stride(),
                            static_cast<std::size_t>(area.w) * 4);
            }
        } else {
            SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, source(area), frame.stride() * 4,
                              format, target, surface->pitch);
        }
    }
    // Unlocked before the update below, which hands the pixels to the window system.
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    if (SDL_UpdateWindowSurfaceRects(m_impl->window, areas.data(), static_cast<int>(areas.size())) == 0) {
        ++m_impl->framesPresented;
    }
}

// Runs until the frame hook returns false, the user quits or the window closes. Within a frame the
// order counts: events first, then the new tilt reading, the step, the repeated reading and last
// the present.
void DesktopWindow::run() {
    Director* director = Director::sharedDirector();
    FrameLoop loop(kMaxFrameSeconds);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; };
    // Frames are due on a fixed beat, so millisecond sleeps do not add up to a drift.
    double due = 0;
    // The first fixed step lasts 0 seconds; each later one lasts the animation interval however
    // long the frame really took, so a run does not depend on the machine's speed.
    bool firstFixedStep = true;
    double lastTick = 0;
    while ((!m_frameHook || m_frameHook()) && pumpEvents()) {
        double now = elapsed();
        sampleTilt(now);
        // Nothing is drawn while the director is not animating, so the canvas must keep its last
        // picture.
        if (director->isAnimating()) {
            beginFrame();
        }
        if (m_fixedStep) {
            const double step = firstFixedStep ? 0.0 : director->getAnimationInterval();
            director->mainLoop(static_cast<float>(step));
            firstFixedStep = false;
            m_fixedStep();
            repeatTilt(step, now);
        } else {
            loop.tick(now);
            repeatTilt(now - lastTick, now);
        }
        lastTick = now;
        present();
        double interval = director->getAnimationInterval();
        // At most about ten steps a second while minimised.
        if (m_impl->minimised) {
            interval = std::max(interval, 0.1); // nothing shows: idle
        }
        // With an interval of 1/60 s, a frame due at 1.000 and begun at 1.005 puts the next at
        // 1.0167, so the small delay is made up. If it began at 2.0, the next is due at once and
        // the missed frames are not replayed.
        due = std::max(due + interval, now); // after a stall, start the beat again
        // Nothing can change before the next timer: rest until it or the next event (the timer's
        // time is then one longer step, so it keeps its time). Fixed steps keep the beat.
        double rest = std::min(director->secondsUntilNextStep(),
                               m_impl->minimised ? kMaxHiddenRestSeconds : kMaxRestSeconds);
        if (!m_fixedStep && rest > interval) {
            // The rest counts from the start of the frame: with 0.1 s to rest and 0.004 s already
            // spent, 96 ms are left to wait.
            double until = now + rest - elapsed();
            if (until > 0) {
                // Given a null pointer, SDL leaves the event in the queue, so it ends the wait and
                // pumpEvents() still gets to handle it.
                SDL_WaitEventTimeout(nullptr, static_cast<int>(until * 1000.0));
            }
            // The beat starts again from the moment of waking, so the frame after a rest is not
            // held back.
            due = elapsed();
            continue;
        }
        double wait = due - elapsed();
        if (wait > 0) {
            // The wait is cut to whole milliseconds, so a frame may start slightly early; `due`
            // keeps the exact time and the difference does not build up.
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
}

} // namespace pk
