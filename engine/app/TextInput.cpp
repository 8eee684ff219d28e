/*
 * Passes typed text, composition text and editing keys to the edit box being edited, and returns
 * false when there is none. The input observer hears committed text and keys before the box
 * changes, but never text still being composed.
 */
#include "engine/app/TextInput.h"

#include "engine/input/InputObserver.h"
#include "engine/ui/EditBox.h"

namespace pk {

bool TextInput::commit(const std::string& utf8) {
    EditBox* box = EditBox::getEditing();
    if (!box) {
        return false;
    }
    if (InputObserver* observer = InputObserver::current()) {
        observer->text(utf8);
    }
    box->setCompositionText("");
    box->insertText(utf8);
    return true;
}

bool TextInput::compose(const std::string& utf8) {
    EditBox* box = EditBox::getEditing();
    if (!box) {
        return false;
    }
    box->setCompositionText(utf8);
    return true;
}

bool TextInput::key(Key key) {
    EditBox* box = EditBox::getEditing();
    if (!box) {
        return false;
    }
    if (!box->getCompositionText().empty()) {
        // Still true, although neither the observer nor the box gets the key.
        return true;
    }
    if (InputObserver* observer = InputObserver::current()) {
        // Converted by value, so both enums must number their keys alike.
        observer->key(static_cast<InputObserver::EditKey>(key));
    }
    switch (key) {
    case Key::Backspace:
        box->deleteBackward();
        break;
    case Key::Return:
        box->finishEditing();
        break;
    case Key::Escape:
        box->endEditing();
        break;
    }
    return true;
}

} // namespace pk
