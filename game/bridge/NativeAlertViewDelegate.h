#pragma once

// Receives the buttons of native dialogs; `button` 0 is the cancel button, the others count from 1
// in the order of the comma-separated titles.
class NativeAlertViewDelegate {
public:
    virtual ~NativeAlertViewDelegate() = default;
    virtual void dialogButtonClickedCallback(int /*tag*/, int /*button*/) {}
};
