/*
 * Sends requests to open other apps and pages to static methods of one Java class. Text arguments
 * go through HostBridge::string, so a null pointer is passed on as a null reference. The methods
 * that return a bool give the Java answer; the others drop the outcome.
 */
#include "game/bridge/IntentUtil.h"

#include "game/bridge/HostBridge.h"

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

void IntentUtil::showAppliPromotion() {
    HostBridge::invokeStatic(kJavaClass, "showAppliPromotion", "()V");
}
