/*
 * Forwards chat requests to static Java methods through HostBridge and ignores the outcome, so a
 * failed call goes unnoticed here.
 */
#include "game/bridge/LobiSDK.h"

#include "game/bridge/HostBridge.h"

namespace lobisdk {

// Goes to the host's own class, unlike the other calls, which address the chat class directly.
void LobiSDK::showChatViewWithSetNewAccountBaseName(const char* name) {
    HostBridge::invokeStatic(kHostClass, "showChatViewWithSetNewAccountBaseName", "(Ljava/lang/String;)V",
                             {HostBridge::string(name)});
}

void LobiSDK::showChatView() {
    HostBridge::invokeStatic(kChatClass, "showChatView", "()V");
}

void LobiSDK::openChatWithGroupId(const char* groupId, const char* name) {
    // The Java name ends in "ID", the C++ one in "Id"; the lookup needs the Java spelling.
    HostBridge::invokeStatic(kChatClass, "openChatWithGroupID", "(Ljava/lang/String;Ljava/lang/String;)V",
                             {HostBridge::string(groupId), HostBridge::string(name)});
}

void LobiSDK::debugReset() {
    HostBridge::invokeStatic(kChatClass, "debugReset", "()V");
}

} // namespace lobisdk
