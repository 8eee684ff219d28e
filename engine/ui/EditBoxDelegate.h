#pragma once

#include <string>

namespace pk {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // After typed text, a deletion or a commit from the input method; not after setText.
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // The return key: after editBoxEditingDidEnd.
    virtual void editBoxReturn(EditBox*) = 0;
};

} // namespace pk
