/*
 * Opens the platform's dialog through HostBridge and routes the pressed button to a single
 * delegate shared by all dialogs. The tag travels out with the request and comes back with the
 * answer.
 */
#include "game/bridge/NativeAlertView.h"

#include "game/bridge/HostBridge.h"

namespace {
NativeAlertViewDelegate* g_delegate = nullptr;
}

void NativeAlertView::show(const char* title, const char* message, int tag, NativeAlertViewDelegate* delegate,
                           const char* cancelTitle, const char* otherTitles) {
    // Stored before the dialog opens, so an answer finds it; it also replaces the delegate of an
    // earlier dialog.
    g_delegate = delegate;
    HostBridge::invokeStatic(kJavaClass, kShowMethod, kShowSignature,
                             {HostBridge::string(title), HostBridge::string(message), std::int32_t{tag},
                              HostBridge::string(cancelTitle), HostBridge::string(otherTitles)});
}

void NativeAlertView::dialogButtonClickedCallback(int tag, int button) {
    if (g_delegate != nullptr) {
        g_delegate->dialogButtonClickedCallback(tag, button);
    }
}

void NativeAlertView::setDelegate(NativeAlertViewDelegate* delegate) {
    g_delegate = delegate;
}

NativeAlertViewDelegate* NativeAlertView::delegate() {
    return g_delegate;
}

void NativeAlertView::forgetDelegate(const NativeAlertViewDelegate* delegate) {
    // The comparison keeps a destroyed screen from removing a newer screen's registration.
    if (g_delegate == delegate) {
        g_delegate = nullptr;
    }
}
