#pragma once

// Other apps and pages, opened through the platform's intents.
class IntentUtil {
public:
    static constexpr const char* kJavaClass = "jp/tk/zel/pebblekin/GrumboAndroid";

    // True when the app with this package name is installed.
    static bool appInstalledOrNot(const char* packageName);
    // Opens the target app by its scheme or package, else the URL.
    static void launchApplication(const char* scheme, const char* url);
    static void launchBrowser(const char* url);
    // Hands the picture at `imagePath` to LINE; true when LINE started.
    static bool launchLineApp(const char* scheme, const char* imagePath);
    static void showAppliPromotion();
};
