/*
 * Reports a screen name to analytics through the host, ignoring the outcome.
 */
#include "game/bridge/GoogleAnalyticsUtil.h"

#include "game/bridge/HostBridge.h"

void GoogleAnalyticsUtil::sendView(const char* name) {
    HostBridge::invokeStatic(kJavaClass, "sendView", "(Ljava/lang/String;)V", {HostBridge::string(name)});
}
