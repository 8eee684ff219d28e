package jp.tk.zel.pebblekin;

public class GrumboRenderer {
    static {
        System.loadLibrary("pebblekin");
    }

    public static void surfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    private static native void nativeInit(int width, int height);
}
