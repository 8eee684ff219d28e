#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Acceleration.h"

#include <string>

namespace pk {

// Hears the player's input as the engine receives it, before it is dispatched, whichever driver
// delivered it (the window, a script, a test). One observer at a time; the session recorder is
// the one user.
class InputObserver {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    enum class EditKey { Backspace, Return, Escape };

    virtual ~InputObserver() = default;

    // `viewLocation` in window pixels, origin top left, as the dispatcher receives it;
    // `dispatched` is false while scene transitions drop input.
    virtual void touch(TouchPhase phase, Point viewLocation, bool dispatched) = 0;
    virtual void text(const std::string& utf8) = 0;
    virtual void key(EditKey key) = 0;
    virtual void accelerate(const Acceleration& sample) = 0;
    virtual void lifecycle(bool background) = 0;

    static void set(InputObserver* observer);
    // Null when nothing observes.
    static InputObserver* current();
};

} // namespace pk
