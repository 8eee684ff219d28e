#pragma once

namespace lobisdk {

// The chat community. The game opens it only through showChatViewWithSetNewAccountBaseName.
class LobiSDK {
public:
    static constexpr const char* kHostClass = "jp/tk/zel/pebblekin/GrumboAndroid";
    static constexpr const char* kChatClass = "com/kayac/nakamap/sdk/Nakamap";

    // Opens the chat, creating the chat account from `name`.
    static void showChatViewWithSetNewAccountBaseName(const char* name);
    static void showChatView();
    static void openChatWithGroupId(const char* groupId, const char* name);
    static void debugReset();
};

} // namespace lobisdk
