/*
 * Asks the Java side for the build flavour and passes on the sleep setting.
 */
#include "game/bridge/BuildConfigUtil.h"

#include "game/bridge/HostBridge.h"

bool BuildConfigUtil::isDebug() {
    return HostBridge::staticBool(kJavaClass, "isDebug", "()Z");
}

void BuildConfigUtil::setNotAutoSleepMode(bool on) {
    HostBridge::invokeStatic(kJavaClass, "setNotAutoSleepMode", "(Z)V", {on});
}
