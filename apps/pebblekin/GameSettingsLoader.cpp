/*
 * Copies the settings that are present into a fresh GameSettings, key by key; absent keys keep
 * their defaults, and a rejected value leaves `out` untouched.
 */
#include "apps/pebblekin/GameSettingsLoader.h"

#include "apps/pebblekin/AppSettings.h"
#include "game/app/GameSettings.h"

namespace app {

bool GameSettingsLoader::load(const AppSettings& settings, GameSettings& out, std::string& error) {
    GameSettings loaded;
    for (const GameSettings::Key& key : GameSettings::keys()) {
        if (settings.has(key.name) && !loaded.assign(key.name, settings.get(key.name), error)) {
            error = settings.where(key.name) + ": " + error;
            return false;
        }
    }
    out = loaded;
    return true;
}

} // namespace app
