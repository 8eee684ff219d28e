/*
 * Holds the current observer as a plain pointer that is neither owned nor locked.
 */
#include "engine/input/InputObserver.h"

namespace pk {

namespace {
InputObserver* g_observer = nullptr;
} // namespace

void InputObserver::set(InputObserver* observer) {
    g_observer = observer;
}

InputObserver* InputObserver::current() {
    return g_observer;
}

} // namespace pk
