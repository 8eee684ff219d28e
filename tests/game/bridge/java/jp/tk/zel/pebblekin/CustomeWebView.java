package jp.tk.zel.pebblekin;

import pebblekintest.CallLog;

public class CustomeWebView {
    static {
        System.loadLibrary("pebblekin");
    }

    public static void showWebView(String url) {
        CallLog.add("CustomeWebView.showWebView", url);
    }

    // The player presses a button of the view, or the page fails.
    public static void press(String button) {
        switch (button) {
        case "home": pushHomeButtonAction(); break;
        case "play": pushPlayButtonAction(); break;
        case "download": pushDownLoadButtonAction(); break;
        default: onShowError(); break;
        }
    }

    public static native void pushHomeButtonAction();

    public static native void pushPlayButtonAction();

    public static native void pushDownLoadButtonAction();

    public static native void onShowError();
}
