/*
 * Shows and hides the banner by calling static Java methods that take and return nothing.
 */
#include "game/bridge/BannerAdViewController_Jni.h"

#include "game/bridge/HostBridge.h"

void BannerAdViewController_Jni::showBannerAdView() {
    HostBridge::invokeStatic(kJavaClass, "showBannerAdView", "()V");
}

void BannerAdViewController_Jni::hideBannerAdView() {
    HostBridge::invokeStatic(kJavaClass, "hideBannerAdView", "()V");
}
