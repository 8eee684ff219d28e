#pragma once

#include <cstddef>
#include <string>

namespace pk {

// Counting and cutting UTF-8 text by characters (code points), not bytes. A byte that does not
// start a well-formed sequence counts as one character, so bad input is never lost or split.
class Utf8 {
public:
    static std::size_t length(const std::string& text);
    // The first `count` characters.
    static std::string prefix(const std::string& text, std::size_t count);
    // Byte size of the character that starts at `pos` (1 for a malformed byte).
    static std::size_t charSize(const std::string& text, std::size_t pos);
    // Removes the last character; false when the text is empty.
    static bool popBack(std::string& text);
};

} // namespace pk
