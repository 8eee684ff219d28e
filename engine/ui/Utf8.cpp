/*
 * Splits text by one rule, charSize, with which the other functions step from the first byte on;
 * it returns at least 1, so their loops end.
 */
#include "engine/ui/Utf8.h"

namespace pk {

// `pos` must lie inside the text. The lead byte's top bits give the size, and a sequence cut short
// or broken falls back to 1: bytes E2 82 AC are one character of 3, E2 82 alone two of 1.
std::size_t Utf8::charSize(const std::string& text, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    std::size_t size = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 1;
    if (pos + size > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return size;
}

std::size_t Utf8::length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += charSize(text, pos)) {
        ++count;
    }
    return count;
}

std::string Utf8::prefix(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        pos += charSize(text, pos);
    }
    return text.substr(0, pos);
}

bool Utf8::popBack(std::string& text) {
    if (text.empty()) {
        return false;
    }
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += charSize(text, pos)) {
        last = pos;
    }
    text.erase(last);
    return true;
}

} // namespace pk
