/*
 * Asks the host for the connection state at every call, without caching.
 */
#include "game/bridge/NetWorkUtil.h"

#include "game/bridge/HostBridge.h"

bool NetWorkUtil::isConnect() {
    return HostBridge::staticBool(kJavaClass, "isConnect", "()Z");
}
