/*
 * Checks that redaction replaces the api_key value and any user credentials in an address with
 * ***, and leaves the rest of the text exactly as it was.
 */
#include "engine/io/UrlRedaction.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

TEST(UrlRedactionTest, MasksTheKeyAndCredentialsOnly) {
    // The parameter name is matched without regard to case and after decoding, so API_KEY and
    // api%5Fkey both count, yet the name is written back as it was spelled. Other values keep
    // their escapes, as u%261 shows.
    const std::pair<const char*, const char*> cases[] = {
        {"https://h/api/x.php?api_key=Ab12Cd", "https://h/api/x.php?api_key=***"},
        {"https://h/p?api_key=Ab12Cd&userId=u%261", "https://h/p?api_key=***&userId=u%261"},
        {"https://h/p?userId=7&API_KEY=k&api%5Fkey=k2#frag",
         "https://h/p?userId=7&API_KEY=***&api%5Fkey=***#frag"},
        {"https://user:pa%40ss@h:8080/p?a=1", "https://***@h:8080/p?a=1"},
        {"http://u:p@h", "http://***@h"},
        {"https://h/p?api_key", "https://h/p?api_key"},           // no value to hide
        {"https://h/path/api_key=x", "https://h/path/api_key=x"}, // a path, not a query
        {"https://h/p?x=1#api_key=y", "https://h/p?x=1#api_key=y"},
        {"https://h/p", "https://h/p"},
        {"", ""},
        {"not a url ?api_key=zz", "not a url ?api_key=***"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(UrlRedaction::redact(url), expected) << url;
    }
}

} // namespace
} // namespace pk
