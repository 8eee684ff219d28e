/*
 * Converts text between UTF-8 and UTF-16 in both directions, expecting well-formed text to survive
 * unchanged and malformed units to turn into U+FFFD.
 */
#include "game/bridge/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Test, RoundTripsEveryPlane) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},           {"OK", u"OK"},
        {"é", u"é"},         {"网络连接不上哦", u"网络连接不上哦"},
        {"🙂x", u"🙂x"}, {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(Utf16::fromUtf8(utf8), utf16) << utf8;
        EXPECT_EQ(Utf16::toUtf8(utf16), utf8) << utf8;
    }
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
    // A broken sequence gives one replacement for the whole, not one per byte: ED A0 80 becomes a
    // single U+FFFD.
    const std::pair<std::string, std::u16string> utf8Cases[] = {
        {"\xff", u"\uFFFD"},
        {"a\xe7\xbd", u"a\uFFFD"},       // cut short at the end
        {"\xe7\xbdz", u"\uFFFDz"},       // cut short before a plain character
        {"\xc0\xaf", u"\uFFFD"},         // overlong "/"
        {"\xed\xa0\x80", u"\uFFFD"},     // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
    };
    for (const auto& [utf8, utf16] : utf8Cases) {
        EXPECT_EQ(Utf16::fromUtf8(utf8), utf16);
    }
    // EF BF BD is U+FFFD in UTF-8. A high surrogate at the end and a low one without a partner
    // both become it, and the 'a' after the latter is kept.
    EXPECT_EQ(Utf16::toUtf8(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16::toUtf8(std::u16string{u'\xDE42', u'a'}), "\xEF\xBF\xBD"
                                                              "a");
}

} // namespace
