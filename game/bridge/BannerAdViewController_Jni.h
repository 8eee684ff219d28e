/*
 * Static entry points, without stored state, that switch the host's banner.
 */
#pragma once

// The banner advert.
class BannerAdViewController_Jni {
public:
    static constexpr const char* kJavaClass = "com/android/util/aditional/BannerAdViewController";

    static void showBannerAdView();
    static void hideBannerAdView();
};
