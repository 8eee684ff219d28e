/*
 * Asks the host to open the advert offer wall, ignoring the outcome.
 */
#include "game/bridge/GameFeatController_Jni.h"

#include "game/bridge/HostBridge.h"

void GameFeatController_Jni::showOfferWallGameFeat() {
    HostBridge::invokeStatic(kJavaClass, "showOfferWallGameFeat_jni", "()V");
}
