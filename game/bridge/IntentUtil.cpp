#include "game/bridge/IntentUtil.h"

#include "game/bridge/HostBridge.h"

#include <cctype>

bool IntentUtil::appInstalledOrNot(const char* packageName) {
    return HostBridge::staticBool(kJavaClass, "appInstalledOrNot", "(Ljava/lang/String;)Z",
                                  {HostBridge::string(packageName)});
}

void IntentUtil::launchApplication(const char* scheme, const char* url) {
    HostBridge::invokeStatic(kJavaClass, "launchApplication", "(Ljava/lang/String;Ljava/lang/String;)V",
                             {HostBridge::string(scheme), HostBridge::string(url)});
}

void IntentUtil::launchBrowser(const char* url) {
    HostBridge::invokeStatic(kJavaClass, "launchBrowser", "(Ljava/lang/String;)V", {HostBridge::string(url)});
}

// False can mean that the Java method said no, or that it could not be called at all.
bool IntentUtil::launchLineApp(const char* scheme, const char* imagePath) {
    return HostBridge::staticBool(kJavaClass, "launchLineApp", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                  {HostBridge::string(scheme), HostBridge::string(imagePath)});
}

bool IntentUtil::isWebOrStoreAddress(std::string_view address) {
    for (unsigned char c : address) {
        if (c <= ' ' || c == 0x7f) {
            return false;
        }
    }
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme;
    for (unsigned char c : address.substr(0, colon)) {
        scheme += static_cast<char>(std::tolower(c));
    }
    const std::string_view rest = address.substr(colon + 1);
    return (scheme == "http" || scheme == "https" || scheme == "market") && rest.size() > 2 &&
           rest.substr(0, 2) == "//";
}

void IntentUtil::showAppliPromotion() {
    HostBridge::invokeStatic(kJavaClass, "showAppliPromotion", "()V");
}
