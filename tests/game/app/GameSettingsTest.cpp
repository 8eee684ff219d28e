/*
 * Checks how settings text is accepted, normalised and refused through assign(), which returns
 * false and fills an error string on refusal. One table feeds host values to a fresh settings
 * object per row and reads them back through apiHost() and apiUrl(). The second test walks the key
 * list on a single object, so its later refusals run against values already stored.
 */
#include "game/app/GameSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(GameSettingsTest, HostsGetHttpsAndLoseTheirTrailingSlash) {
    struct Case {
        const char* value;
        const char* expected; // nullptr: refused
    };
    const Case cases[] = {
        {"api.example.com", "https://api.example.com"},
        {"https://api.example.com/", "https://api.example.com"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"HTTP://Host", "HTTP://Host"},
        {"", ""},
        {"ftp://files.example.com", nullptr},
        {"file:///etc", nullptr},
        {"https://", nullptr},
        {"https://a b", nullptr},
    };
    for (const Case& c : cases) {
        GameSettings settings;
        std::string error;
        bool ok = settings.assign("api_host", c.value, error);
        // This must stop the test on a mismatch, because the branch below builds a std::string
        // from c.expected and a null pointer there would be undefined behaviour.
        ASSERT_EQ(ok, c.expected != nullptr) << c.value;
        if (ok) {
            EXPECT_EQ(settings.apiHost(), c.expected);
            EXPECT_EQ(settings.apiUrl("/api/x.php"), std::string(c.expected) + "/api/x.php");
        } else {
            EXPECT_EQ(error, "setting 'api_host' must be an http or https address");
        }
    }
}

TEST(GameSettingsTest, EveryListedKeyIsAssignableAndErrorsNeverEchoValues) {
    GameSettings settings;
    std::string error;
    for (const GameSettings::Key& key : GameSettings::keys()) {
        std::string value = std::string(key.name) == "debug" ? "yes" : "https://x.test";
        EXPECT_TRUE(settings.assign(key.name, value, error)) << key.name << ": " << error;
        EXPECT_TRUE(GameSettings::isKey(key.name));
    }
    EXPECT_TRUE(settings.isDebug());
    EXPECT_EQ(settings.twitterPageUrl(), "https://x.test");
    EXPECT_FALSE(GameSettings::isKey("network"));

    ASSERT_FALSE(settings.assign("api_key", "Secret 42", error));
    EXPECT_EQ(error.find("Secret"), std::string::npos) << error;
    ASSERT_FALSE(settings.assign("facebook_page_url", "javascript:Secret42", error));
    EXPECT_EQ(error.find("Secret"), std::string::npos) << error;
    ASSERT_FALSE(settings.assign("debug", "Secret42", error));
    EXPECT_EQ(error.find("Secret"), std::string::npos) << error;
    ASSERT_FALSE(settings.assign("api_hots", "x", error));
    // Still true from the "yes" given in the loop, although "Secret42" was refused for that same
    // key just before.
    EXPECT_TRUE(settings.isDebug()) << "a refused value changes nothing";
}

} // namespace
