#pragma once

#include <string>

namespace pk {

// Typed text on its way to the edit box being edited. The window's text-input events and the
// script's `type` and `key` steps both come through here, so they cannot behave differently.
class TextInput {
public:
    enum class Key { Backspace, Return, Escape };

    // Committed text ends any composition first. False when no box is being edited.
    static bool commit(const std::string& utf8);
    // The input method's text being composed; "" clears it.
    static bool compose(const std::string& utf8);
    // While the input method composes, the editing keys are its own and do nothing here.
    static bool key(Key key);
};

} // namespace pk
