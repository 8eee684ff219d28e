/*
 * Passes text and editing keys to the edit box being edited, and returns false when there is none.
 */
#include "engine/app/TextInput.h"

#include "engine/ui/EditBox.h"

namespace pk {

bool TextInput::commit(const std::string& utf8) {
    EditBox* box = EditBox::getEditing();
    if (!box) {
        return false;
    }
    // Clears the composition first, so the unfinished text does not remain beside the committed
    // text.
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
        // True although nothing was done: a box is being edited, and the key belongs to the
        // composition.
        return true;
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
