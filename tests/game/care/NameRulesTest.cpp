/*
 * Pins how the length of a name is counted in UTF-8 text and which lengths are refused. One test
 * feeds wlen a table of well-formed and broken byte strings. The other expects a message at 0 or
 * more than 7 characters and null for an accepted name, with a leading byte-order mark left out of
 * the count.
 */
#include "game/care/NameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameRulesTest, WlenCountsByTheLeadBytesStride) {
    const struct {
        const char* what;
        // Some literals are split because a hex escape swallows every hex digit that follows it,
        // and the letters a to f are hex digits.
        std::string text;
        int count;
    } cases[] = {
        {"empty", "", 0},
        {"ascii", "Grumbo", 6},
        {"seven Chinese", "大叔真是不好意", 7},
        {"mixed widths", "a\xC3\xA9\xE5\xA4\xA7\xF0\x9F\x91\xB4", 4},
        {"a leading byte-order mark is skipped", "\xEF\xBB\xBF大叔", 2},
        {"only a byte-order mark", "\xEF\xBB\xBF", 0},
        {"a later byte-order mark counts", "a\xEF\xBB\xBF", 2},
        {"a cut-off mark at the start is a character", "\xEF\xBB", 1},
        {"4-byte characters", "\xF0\x9F\x91\xB4\xF0\x9F\x8D\x8C", 2},
        {"a 3-byte character cut off at the end", "ab\xE5\xA4", 3},
        {"a 4-byte character cut off after its lead", "a\xF0", 2},
        {"a 4-byte character cut off after three bytes", "\xF0\x9F\x91", 1},
        {"lone continuation bytes",
         "\x80\xBF"
         "a",
         3},
        {"the two lowest bits do not lengthen a stride",
         "\xFF\x80\x80\x80\x80\x80"
         "a",
         2},
        {"an invalid lead at the very end", "ab\xFE", 3},
        // The stride is taken on trust, as the count has always done: the ASCII after a lead
        // byte belongs to its character.
        {"a lead followed by ASCII",
         "\xE5"
         "ab"
         "c",
         2},
    };
    // A stride running past the end still counts as one character: after "ab", E5 asks for three
    // bytes, finds two, and the total is 3. FF strides six bytes.
    for (const auto& c : cases) {
        EXPECT_EQ(NameRules::wlen(c.text), c.count) << c.what;
    }
}

TEST(NameRulesTest, RefusesAnEmptyOrTooLongName) {
    EXPECT_STREQ(NameRules::refusal(""), "你还没有输入名字哦");
    EXPECT_STREQ(NameRules::refusal("\xEF\xBB\xBF"), "你还没有输入名字哦");
    EXPECT_STREQ(NameRules::refusal("大叔真是不好意思"), "名字要在7个字符内哦");
    EXPECT_STREQ(NameRules::refusal("abcdefgh"), "名字要在7个字符内哦");
    EXPECT_EQ(NameRules::refusal("大叔真是不好意"), nullptr);
    EXPECT_EQ(NameRules::refusal("\xEF\xBB\xBF大叔真是不好意"), nullptr);
    EXPECT_EQ(NameRules::refusal("a"), nullptr);
}

} // namespace
