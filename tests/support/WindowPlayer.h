#pragma once

// Header-only, for the tests that drive the real SDL window (the including test links SDL).

#include "apps/pebblekin/DesktopWindow.h"
#include "engine/app/ScriptSession.h"
#include "engine/app/TagPath.h"
#include "engine/scene/Director.h"
#include "host/DialogPanel.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pk::test {

// Plays a script's input steps as the player would in the window: each step becomes the SDL
// events of the mouse, the keyboard and the window, pushed into the real window's queue frame by
// frame, aimed at where the nodes are at that moment. The checks of the script are left out: the
// test checks what the session did (a recording's lines, the screens it passed).
class WindowPlayer {
public:
    explicit WindowPlayer(std::vector<pk::ScriptStep> steps) : m_steps(std::move(steps)) {}

    // One frame; false when the session is over (the window then closes).
    bool frame(pk::DesktopWindow& window) {
        if (m_wait > 0) {
            --m_wait;
            return true;
        }
        if (m_untilScreen) {
            if (!m_untilScreen() && m_waitLimit-- > 0) {
                return true;
            }
            m_untilScreen = nullptr;
        }
        if (!m_queue.empty()) {
            m_queue.front()(window);
            m_queue.erase(m_queue.begin());
            return true;
        }
        while (m_next < m_steps.size()) {
            const pk::ScriptStep& step = m_steps[m_next++];
            if (start(step, window)) {
                return true;
            }
        }
        // Two quiet frames, so what the last step set off is heard, then the window closes.
        return m_closing++ < 2;
    }

    // Steps that are no input of the player's (the network going off, a page that fails to load)
    // go to `handler`, which may carry them out as the phone's surroundings would, or answer what
    // the player waits for before the next step (a page opening after an answer from the network,
    // up to ten seconds); without one they are left out, as the checks are.
    using OtherSteps = std::function<std::function<bool()>(const pk::ScriptStep&)>;
    void setOtherSteps(OtherSteps handler) { m_other = std::move(handler); }

    bool finished() const { return m_next == m_steps.size() && m_error.empty(); }
    const std::string& error() const { return m_error; }

private:
    using Action = std::function<void(pk::DesktopWindow&)>;

    static SDL_Point windowPoint(pk::DesktopWindow& window, pk::Point design) {
        pk::Point view = pk::Director::sharedDirector()->convertToUI(design);
        pk::Size size = window.windowSize();
        float sx = size.width / static_cast<float>(window.pixelWidth());
        float sy = size.height / static_cast<float>(window.pixelHeight());
        return {static_cast<int>(std::lround(view.x * sx)), static_cast<int>(std::lround(view.y * sy))};
    }

    static void mouse(Uint32 type, SDL_Point at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = at.x;
            event.motion.y = at.y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        SDL_PushEvent(&event);
    }

    static void key(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    }

    // A click on the node at `path`: down now, up on the next frame. A node not there yet (a
    // dialog opening) is waited for, as a player waits, up to two seconds.
    bool click(const std::string& path, pk::DesktopWindow& window) {
        pk::TagPath tags;
        pk::Point at;
        if (!pk::TagPath::parse(path, tags) || !tags.pressable(at).empty()) {
            if (m_retries++ < kPatienceFrames) {
                --m_next;
                return true;
            }
            m_error = "cannot click " + path + ": " + tags.pressable(at);
            return false;
        }
        m_retries = 0;
        SDL_Point point = windowPoint(window, at);
        mouse(SDL_MOUSEBUTTONDOWN, point);
        m_queue.push_back([point](pk::DesktopWindow&) { mouse(SDL_MOUSEBUTTONUP, point); });
        return true;
    }

    bool start(const pk::ScriptStep& step, pk::DesktopWindow& window) {
        const std::string& verb = step.verb;
        if (verb == "tap-tag") {
            return click(step.word(0), window);
        }
        if (verb == "answer") {
            // The dialog's panel, as the window shows it.
            return click(std::to_string(host::DialogPanel::kPanelTag) + "/" +
                             std::to_string(host::DialogPanel::kButtonTagBase + step.integer(1)),
                         window);
        }
        if (verb == "wait") {
            m_wait = static_cast<int>(pk::ScriptSession::framesFor(step.number(0)));
            return m_wait > 0;
        }
        if (verb == "wait-scene") {
            std::string names = "|" + step.word(0) + "|";
            m_untilScreen = [names] {
                return names.find("|" + pk::TagPath::runningScreen() + "|") != std::string::npos;
            };
            m_waitLimit = static_cast<int>(pk::ScriptSession::framesFor(step.number(1)));
            return true;
        }
        if (verb == "drag") {
            pk::Point from{static_cast<float>(step.number(0)), static_cast<float>(step.number(1))};
            pk::Point to{static_cast<float>(step.number(2)), static_cast<float>(step.number(3))};
            int frames = std::max(1, static_cast<int>(pk::ScriptSession::framesFor(step.number(4))));
            mouse(SDL_MOUSEBUTTONDOWN, windowPoint(window, from));
            for (int i = 1; i <= frames; ++i) {
                pk::Point p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
                m_queue.push_back([p](pk::DesktopWindow& w) { mouse(SDL_MOUSEMOTION, windowPoint(w, p)); });
            }
            m_queue.push_back([to](pk::DesktopWindow& w) { mouse(SDL_MOUSEBUTTONUP, windowPoint(w, to)); });
            return true;
        }
        if (verb == "tilt") {
            // Ctrl held, the mouse offset from the centre: the window's own tilt.
            double x = step.number(0);
            double y = step.number(1);
            if (x == 0 && y == 0) {
                SDL_SetModState(KMOD_NONE);
                key(SDL_KEYUP, SDLK_LCTRL);
                return true;
            }
            pk::Size size = window.windowSize();
            SDL_Point at{static_cast<int>(size.width / 2 * (1 + x / 0.7)),
                         static_cast<int>(size.height / 2 * (1 - y / 0.7))};
            SDL_SetModState(KMOD_LCTRL);
            key(SDL_KEYDOWN, SDLK_LCTRL);
            m_queue.push_back([at](pk::DesktopWindow&) { mouse(SDL_MOUSEMOTION, at); });
            return true;
        }
        if (verb == "key") {
            // The key down now, up on the next frame.
            const std::string& name = step.word(0);
            const SDL_Keycode code = name == "escape"   ? SDLK_ESCAPE
                                     : name == "return" ? SDLK_RETURN
                                                        : SDLK_BACKSPACE;
            key(SDL_KEYDOWN, code);
            m_queue.push_back([code](pk::DesktopWindow&) { key(SDL_KEYUP, code); });
            return true;
        }
        // Checks and anything else: not the player's input.
        if (std::function<bool()> until = m_other ? m_other(step) : nullptr) {
            m_untilScreen = std::move(until);
            m_waitLimit = static_cast<int>(pk::ScriptSession::framesFor(10));
            return true;
        }
        return false;
    }

    static constexpr int kPatienceFrames = 120;

    std::vector<pk::ScriptStep> m_steps;
    std::size_t m_next = 0;
    int m_retries = 0;
    int m_wait = 0;
    int m_closing = 0;
    int m_waitLimit = 0;
    std::function<bool()> m_untilScreen;
    OtherSteps m_other;
    std::vector<Action> m_queue;
    std::string m_error;
};

} // namespace pk::test
