package com.kayac.nakamap.sdk;

import pebblekintest.CallLog;

public class Nakamap {
    public static void showChatView() {
        CallLog.add("Nakamap.showChatView");
    }

    public static void openChatWithGroupID(String groupId, String name) {
        CallLog.add("Nakamap.openChatWithGroupID", groupId, name);
    }

    public static void debugReset() {
        CallLog.add("Nakamap.debugReset");
    }
}
