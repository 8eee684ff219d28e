#pragma once

#include "game/bridge/CustomeWebUtilDelegate.h"

// The full-screen web view with its home, play and download buttons.
class CustomeWebUtil {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/CustomeWebView";
    static constexpr const char* kShowMethod = "showWebView";
    static constexpr const char* kShowSignature = "(Ljava/lang/String;)V";

    // Stores `delegate` (not owned; null drops the callbacks) and opens the page.
    static void showWebView(const char* url, CustomeWebUtilDelegate* delegate);

    // Registers `delegate` for the view's reports without opening a page (last registration wins).
    static void setDelegate(CustomeWebUtilDelegate* delegate);
    static CustomeWebUtilDelegate* delegate();
    // Clears the stored delegate if it is still `delegate`.
    static void forgetDelegate(const CustomeWebUtilDelegate* delegate);

    // The view's reports, on the game's thread: go to the stored delegate.
    static void pushHomeButtonAction();
    static void pushPlayButtonAction();
    static void pushDownLoadButtonAction();
    static void onShowError();
};
