#pragma once

#include <string>
#include <string_view>

// UTF-8 (the game's strings) to UTF-16 (Java's) and back. Java's own "modified UTF-8" differs
// from UTF-8 for characters outside the basic plane (emoji in a player's name), so strings
// cross the JNI boundary as UTF-16. Malformed input becomes U+FFFD instead of garbage.
class Utf16 {
public:
    static std::u16string fromUtf8(std::string_view text);
    static std::string toUtf8(std::u16string_view text);
};
