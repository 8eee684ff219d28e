#pragma once

#include <string>

class GameSettings;

namespace app {

class AppSettings;

// Hands the game its part of the settings (hosts, API key, pages, debug flag). The one place
// that turns the file's text into what the game reads.
class GameSettingsLoader {
public:
    // False with `error` (naming the key, never its value) when a value is not usable.
    static bool load(const AppSettings& settings, GameSettings& out, std::string& error);
};

} // namespace app
