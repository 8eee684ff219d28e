#pragma once

#include "game/bridge/NativeAlertViewDelegate.h"

// The platform's modal dialog.
class NativeAlertView {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/GrumboDialog";
    static constexpr const char* kShowMethod = "show";
    static constexpr const char* kShowSignature =
        "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;)V";

    // Stores `delegate` (not owned; null drops the answers) and opens the dialog. `otherTitles`
    // lists further buttons separated by commas, or is null for the cancel button alone.
    static void show(const char* title, const char* message, int tag, NativeAlertViewDelegate* delegate,
                     const char* cancelTitle, const char* otherTitles);

    // A pressed button, on the game's thread: goes to the stored delegate.
    static void dialogButtonClickedCallback(int tag, int button);

    // Registers `delegate` for the answers without opening a dialog (last registration wins).
    static void setDelegate(NativeAlertViewDelegate* delegate);
    static NativeAlertViewDelegate* delegate();
    // Clears the stored delegate if it is still `delegate`; a screen calls it when destroyed so a
    // late answer cannot reach it.
    static void forgetDelegate(const NativeAlertViewDelegate* delegate);
};
