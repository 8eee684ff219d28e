// The shared library is the game's folders linked whole; the JNI entry points live in bridge/.

#include "game/app/GameApp.h"

namespace {

// Runs when the library is loaded, before JNI_OnLoad and so before the renderer's first
// nativeInit: the first drawing surface then creates the game. It touches only the entry's
// function-local singleton, so the order of other files' static initialisers does not matter.
const bool g_entryRegistered = [] {
    GameApp::registerNativeEntry();
    return true;
}();

} // namespace
