/*
 * Measures a UTF-8 name in characters and turns that count into a refusal text, or null when the
 * name is acceptable.
 */
#include "game/care/NameRules.h"

#include <cstddef>

namespace {

// Bytes of the character that `lead` starts.
std::size_t strideOf(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xE4 passes the mask unchanged and shifts to 0xC8, 0x90 and 0x20, giving 3. From 0x80 up the
    // result is at least 1, so the loop in wlen() always advances.
    std::size_t ones = 0;
    for (unsigned bits = lead & 0xFCu; bits & 0x80u; bits = (bits << 1) & 0xFFu) {
        ++ones;
    }
    return ones;
}

} // namespace

int NameRules::wlen(const std::string& text) {
    std::size_t pos = 0;
    // A name made of this mark alone counts 0 and is refused as empty.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        pos = 3;
    }
    int count = 0;
    while (pos < text.size()) {
        const std::size_t stride = strideOf(static_cast<unsigned char>(text[pos]));
        const std::size_t left = text.size() - pos;
        pos += stride < left ? stride : left;
        ++count;
    }
    return count;
}

const char* NameRules::refusal(const std::string& name) {
    const int length = wlen(name);
    if (length == 0) {
        return kEmptyRefusal;
    }
    if (length > kMaxNameLength) {
        return kTooLongRefusal;
    }
    return nullptr;
}
