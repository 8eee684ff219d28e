/*
 * Checks the information page's rules without a screen or network: building the address, reading
 * the app list and choosing the paths. The parser turns the JSON text into pairs of app key and
 * package key, and the address builder asks a callback about each package to write 1 or 0. Keys
 * come from a download, so they are escaped before they join the address.
 */
#include "game/books/InformationRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Apps = InformationRules::AppList;

// The callback receives the package key, while the address shows the app key. Only the Twitter
// package is in the set, hence line=0 and twitter=1.
TEST(InformationRulesTest, TheUrlTellsEachListedAppInOrderWithoutATrailingAmpersand) {
    const Apps apps = {{"line", "jp.naver.line.android"}, {"twitter", "com.twitter.android"}};
    const std::set<std::string> installed = {"com.twitter.android"};
    const std::string url = InformationRules::informationUrl(
        "https://api.test/info.html?", &apps, [&](const std::string& p) { return installed.count(p) > 0; });
    EXPECT_EQ(url, "https://api.test/info.html?line=0&twitter=1");
}

// A null callback is allowed here because there is no entry to ask about.
TEST(InformationRulesTest, WithoutAListOrWithAnEmptyOneThePageStandsAlone) {
    const Apps none;
    EXPECT_EQ(InformationRules::informationUrl("https://a/p?", nullptr, nullptr), "https://a/p?");
    EXPECT_EQ(InformationRules::informationUrl("https://a/p?", &none, nullptr), "https://a/p?");
}

// The separators inside a key are escaped, so "a&admin=1" becomes a%26admin%3D1 and stays a single
// parameter; the final =1 is the installed mark.
TEST(InformationRulesTest, DownloadedKeysCannotAddParametersOfTheirOwn) {
    const Apps apps = {{"a&admin=1", "x"}, {"b c=", "y"}};
    const std::string url =
        InformationRules::informationUrl("https://a/p?", &apps, [](const std::string&) { return true; });
    EXPECT_EQ(url, "https://a/p?a%26admin%3D1=1&b%20c%3D=1");
}

// No value and an empty list mean different things. Text that isn't a JSON object gives no value,
// while an object whose data is missing or not an array gives a list with no entries. In the mixed
// case only the last of four entries has both keys as strings, so one remains.
TEST(InformationRulesTest, ListFilesAreReadAsFarAsTheyMakeSense) {
    struct Case {
        const char* text;
        bool parses;
        std::size_t apps;
    };
    const Case cases[] = {
        {R"({"data":[{"appkey":"line","packagekey":"jp.naver.line.android"}]})", true, 1},
        {R"({"data":[{"appkey":"a","packagekey":"p"},{"appkey":"b","packagekey":"q"}]})", true, 2},
        // Entries without both string keys are left out; the rest stays.
        {R"({"data":[{"appkey":"a"},7,{"appkey":1,"packagekey":"q"},{"appkey":"b","packagekey":"q"}]})", true,
         1},
        {R"({"data":"none"})", true, 0},
        {R"({})", true, 0},
        {R"([1,2])", false, 0},
        {"<html>not found</html>", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Apps> apps = InformationRules::parseAppList(c.text, "test");
        EXPECT_EQ(apps.has_value(), c.parses) << c.text;
        if (apps) {
            EXPECT_EQ(apps->size(), c.apps) << c.text;
        }
    }
}

// The information paths end in a question mark, ready for app keys; the inquiry path takes none.
TEST(InformationRulesTest, DebugBuildsUseTheDevelopmentPaths) {
    EXPECT_STREQ(InformationRules::informationPath(true),
                 "/zel-tarvik/application/develop/grumbo_android/information/information_jp.html?");
    EXPECT_STREQ(InformationRules::informationPath(false),
                 "/zel-tarvik/application/grumbo_android/information/information_jp.html?");
    EXPECT_STREQ(InformationRules::inquiryPath(true),
                 "/zel-tarvik/application/develop/grumbo_android/inquiry/inquiry_jp.html");
    EXPECT_STREQ(InformationRules::appListPath(false),
                 "/zel-tarvik/application/grumbo_android/information/notify/information_app_data.json");
}

} // namespace
