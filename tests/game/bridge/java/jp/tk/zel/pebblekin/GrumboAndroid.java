package jp.tk.zel.pebblekin;

import pebblekintest.CallLog;

// The host activity: intents, device queries and the social networks.
public class GrumboAndroid {
    static {
        System.loadLibrary("pebblekin");
    }

    private static GrumboAndroid activity = new GrumboAndroid();
    private static boolean debug = false;
    private static String userName = "";

    // Test controls.
    public static void setActivityPresent(boolean present) {
        activity = present ? new GrumboAndroid() : null;
    }

    public static void setDebug(boolean on) {
        debug = on;
    }

    public static void setUserName(String name) {
        userName = name;
    }

    public static Object getActivity() {
        return activity;
    }

    public static boolean appInstalledOrNot(String packageName) {
        CallLog.add("GrumboAndroid.appInstalledOrNot", packageName);
        return "jp.naver.line.android".equals(packageName);
    }

    public static void launchApplication(String scheme, String url) {
        CallLog.add("GrumboAndroid.launchApplication", scheme, url);
    }

    public static void launchBrowser(String url) {
        CallLog.add("GrumboAndroid.launchBrowser", url);
    }

    public static boolean launchLineApp(String scheme, String imagePath) {
        CallLog.add("GrumboAndroid.launchLineApp", scheme, imagePath);
        return true;
    }

    public static void showAppliPromotion() {
        CallLog.add("GrumboAndroid.showAppliPromotion");
    }

    public static void sendView(String name) {
        CallLog.add("GrumboAndroid.sendView", name);
    }

    public static boolean isDebug() {
        CallLog.add("GrumboAndroid.isDebug");
        return debug;
    }

    public static void setNotAutoSleepMode(boolean on) {
        CallLog.add("GrumboAndroid.setNotAutoSleepMode", on);
    }

    public static boolean isConnect() {
        CallLog.add("GrumboAndroid.isConnect");
        return true;
    }

    public static String getApplicationVersion() {
        CallLog.add("GrumboAndroid.getApplicationVersion");
        return "2.3.1";
    }

    public static void showChatViewWithSetNewAccountBaseName(String name) {
        CallLog.add("GrumboAndroid.showChatViewWithSetNewAccountBaseName", name);
    }

    public static String throwing() {
        throw new IllegalStateException("no");
    }

    public boolean isFacebookLogin() {
        CallLog.add("GrumboAndroid#isFacebookLogin");
        return true;
    }

    public void facebookLogin() {
        CallLog.add("GrumboAndroid#facebookLogin");
        onFBLoginSuccess(userName);
    }

    public void facebookLogout() {
        CallLog.add("GrumboAndroid#facebookLogout");
    }

    public void showSNSSendFormDialogModeFacebook(String name, String imagePath) {
        CallLog.add("GrumboAndroid#showSNSSendFormDialogModeFacebook", name, imagePath);
        onFBSendComplete();
    }

    public void fbScoreSend(int score) {
        CallLog.add("GrumboAndroid#fbScoreSend", score);
    }

    public void requestFBFriendsScore() {
        CallLog.add("GrumboAndroid#requestFBFriendsScore");
        onFBRequestComplete("{\"data\":[]}");
    }

    public boolean isTwitterLogin() {
        CallLog.add("GrumboAndroid#isTwitterLogin");
        return false;
    }

    public void twitterLogin() {
        CallLog.add("GrumboAndroid#twitterLogin");
        onTWLoginSuccess(userName);
    }

    public void twitterLogout() {
        CallLog.add("GrumboAndroid#twitterLogout");
    }

    public void showSNSSendFormDialogModeTwitter(String name, String imagePath) {
        CallLog.add("GrumboAndroid#showSNSSendFormDialogModeTwitter", name, imagePath);
        onTWSendComplete();
    }

    // Reports an outcome the way the SDKs would, through the exported natives.
    public static void report(String callback, String argument) {
        switch (callback) {
        case "onFBLoginSuccess": onFBLoginSuccess(argument); break;
        case "onFBLoginCancel": onFBLoginCancel(); break;
        case "onFBSendComplete": onFBSendComplete(); break;
        case "onFBSendError": onFBSendError(); break;
        case "onFBRequestComplete": onFBRequestComplete(argument); break;
        case "onFBRequestError": onFBRequestError(); break;
        case "onTWLoginSuccess": onTWLoginSuccess(argument); break;
        case "onTWLoginCancel": onTWLoginCancel(); break;
        case "onTWSendComplete": onTWSendComplete(); break;
        case "onTWSendError": onTWSendError(); break;
        case "onSNSSendCancel": onSNSSendCancel(); break;
        case "unzipOnSuccess": unzipOnSuccess(argument); break;
        default: throw new IllegalArgumentException(callback);
        }
    }

    public static native void onFBLoginSuccess(String name);

    public static native void onFBLoginCancel();

    public static native void onFBSendComplete();

    public static native void onFBSendError();

    public static native void onFBRequestComplete(String json);

    public static native void onFBRequestError();

    public static native void onTWLoginSuccess(String name);

    public static native void onTWLoginCancel();

    public static native void onTWSendComplete();

    public static native void onTWSendError();

    public static native void onSNSSendCancel();

    public static native void unzipOnSuccess(String path);
}
