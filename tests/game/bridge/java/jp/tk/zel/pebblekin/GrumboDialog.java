package jp.tk.zel.pebblekin;

import pebblekintest.CallLog;

public class GrumboDialog {
    static {
        System.loadLibrary("pebblekin");
    }

    public static void show(String title, String message, int tag, String cancel, String others) {
        CallLog.add("GrumboDialog.show", title, message, tag, cancel, others);
    }

    // The player presses a button.
    public static void press(int tag, int button) {
        dialogButtonClickedCallback(tag, button);
    }

    public static native void dialogButtonClickedCallback(int tag, int button);
}
