#pragma once

#include <string>

// What the name input accepts. Pure: the screen asks before it stores anything.
class NameRules {
public:
    static constexpr int kMaxNameLength = 7;
    static constexpr const char* kEmptyRefusal = "你还没有输入名字哦";
    static constexpr const char* kTooLongRefusal = "名字要在7个字符内哦";

    // Characters of UTF-8 text, as the stride of each lead byte says: below 0x80 one byte,
    // otherwise as many bytes as the byte has leading one bits once its two lowest bits are
    // cleared. A leading byte-order mark is not counted. A character cut off by the end of the
    // text counts as one, and nothing past the end is read.
    static int wlen(const std::string& text);
    // The dialog text that refuses `name`, or nullptr when it may be stored.
    static const char* refusal(const std::string& name);
};
