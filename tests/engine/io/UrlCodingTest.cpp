/*
 * Pins down percent-encoding, form bodies and the check for web addresses, with exact strings in
 * both directions. Encoding is strict while decoding is lenient, so form bodies must survive a
 * round trip with order and empty values intact.
 */
#include "engine/io/UrlCoding.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(UrlCodingTest, EncodesEverythingButUnreservedAndRoundTrips) {
    EXPECT_EQ(UrlCoding::encode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(UrlCoding::encode("a&b=c d+e/f?%"), "a%26b%3Dc%20d%2Be%2Ff%3F%25");
    EXPECT_EQ(UrlCoding::encode("大叔"), "%E5%A4%A7%E5%8F%94");
    // The length is explicit because the text starts with a NUL, which would otherwise end it at
    // once.
    EXPECT_EQ(UrlCoding::encode(std::string("\0\xff", 2)), "%00%FF");

    UrlCoding::Fields fields = {{"userName", "Tom & Jerry = 1+1"}, {"uid", "大叔"}, {"empty", ""}};
    std::string body = UrlCoding::formBody(fields);
    EXPECT_EQ(body, "userName=Tom%20%26%20Jerry%20%3D%201%2B1&uid=%E5%A4%A7%E5%8F%94&empty=");
    EXPECT_EQ(UrlCoding::parseForm(body), fields);
}

TEST(UrlCodingTest, DecodeKeepsBrokenEscapes) {
    // A plus decodes to a space, although encode writes a space as %20.
    EXPECT_EQ(UrlCoding::decode("a+b%20c"), "a b c");
    EXPECT_EQ(UrlCoding::decode("%"), "%");
    EXPECT_EQ(UrlCoding::decode("%4"), "%4");
    // The broken escape stays as text and decoding goes on after it, so %41 still becomes A.
    EXPECT_EQ(UrlCoding::decode("%zz%41"), "%zzA");
    // The empty piece between the two ampersands is dropped, but an empty name or value is kept.
    EXPECT_EQ(UrlCoding::parseForm("a&&b=1&=2"), (UrlCoding::Fields{{"a", ""}, {"b", "1"}, {"", "2"}}));
}

TEST(UrlCodingTest, OnlyHttpAndHttpsWithAHostAreRequests) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/x", true},    {"HTTPS://example.com", true},
        {"https://127.0.0.1:8080/", true}, {"ftp://example.com/", false},
        {"file:///etc/passwd", false},     {"gopher://x", false},
        {"https:///path", false},          {"http://", false},
        {"/zel-tarvik/app.json", false},   {"", false},
        {"javascript:alert(1)", false},    {"httpx://example.com", false},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(UrlCoding::isHttpUrl(url), expected) << url;
    }
}

} // namespace
} // namespace pk
