#pragma once

#include <string_view>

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

    // Whether an address a server gave may be handed to the platform: a web page (http, https)
    // or the store's own scheme (market:). Anything else (file:, intent:, javascript:, an app's
    // private scheme) could open what the server has no business opening.
    static bool isWebOrStoreAddress(std::string_view address);
};
