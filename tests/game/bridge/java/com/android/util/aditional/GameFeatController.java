package com.android.util.aditional;

import pebblekintest.CallLog;

public class GameFeatController {
    public static void showOfferWallGameFeat_jni() {
        CallLog.add("GameFeatController.showOfferWallGameFeat_jni");
    }
}
