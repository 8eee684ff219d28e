package com.android.util.aditional;

import pebblekintest.CallLog;

public class BannerAdViewController {
    public static void showBannerAdView() {
        CallLog.add("BannerAdViewController.showBannerAdView");
    }

    public static void hideBannerAdView() {
        CallLog.add("BannerAdViewController.hideBannerAdView");
    }
}
