#include "apps/pebblekin/AppHost.h"

#include "apps/pebblekin/AppSettings.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/base/LogCapture.h"
#include "game/bridge/HostBridge.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Network = host::DesktopHostSettings::Network;

host::DesktopHostSettings read(const std::string& text, bool headless = false) {
    AppSettings settings;
    settings.parse(text, "settings.conf");
    return AppHost::hostSettings(settings, headless);
}

TEST(AppHostTest, HostSettingsComeFromTheSettingsFile) {
    host::DesktopHostSettings s = read("debug = yes\n"
                                       "app_version = 2.3.1\n"
                                       "installed_apps = jp.naver.line.android, com.twitter.android,\n"
                                       "network = Offline\n"
                                       "network_hosts = 127.0.0.1:8080, api.test\n"
                                       "open_browser = no\n"
                                       "promotion_url = https://promo.test/\n"
                                       "facebook_name = 小石\n"
                                       "twitter_name = pebble\n"
                                       "facebook_logged_in = 1\n"
                                       "twitter_logged_in = true\n"
                                       "facebook_friends_json = {\"data\":[{\"score\":3}]}\n");
    EXPECT_TRUE(s.debugBuild);
    EXPECT_EQ(s.applicationVersion, "2.3.1");
    EXPECT_EQ(s.installedApps, (std::vector<std::string>{"jp.naver.line.android", "com.twitter.android"}));
    EXPECT_EQ(s.network, Network::Offline);
    EXPECT_EQ(s.networkHosts, (std::vector<std::string>{"127.0.0.1:8080", "api.test"}));
    EXPECT_FALSE(s.openBrowser);
    EXPECT_EQ(s.promotionUrl, "https://promo.test/");
    EXPECT_EQ(s.facebookName, "小石");
    EXPECT_EQ(s.twitterName, "pebble");
    EXPECT_TRUE(s.facebookLoggedIn);
    EXPECT_TRUE(s.twitterLoggedIn);
    EXPECT_EQ(s.facebookFriendsJson, "{\"data\":[{\"score\":3}]}");

    // An empty file keeps the host's own defaults; only the window opens the browser.
    host::DesktopHostSettings defaults;
    host::DesktopHostSettings window = read("");
    EXPECT_EQ(window.debugBuild, defaults.debugBuild);
    EXPECT_EQ(window.applicationVersion, defaults.applicationVersion);
    EXPECT_EQ(window.network, Network::Probe);
    EXPECT_TRUE(window.networkHosts.empty());
    EXPECT_EQ(window.facebookName, defaults.facebookName);
    EXPECT_EQ(window.facebookFriendsJson, defaults.facebookFriendsJson);
    EXPECT_TRUE(window.openBrowser);
    EXPECT_FALSE(read("", true).openBrowser);
    EXPECT_FALSE(read("open_browser = yes\n", true).openBrowser);
}

TEST(AppHostTest, ProbedHostsDefaultToTheServers) {
    host::DesktopHostSettings s = read("api_host = https://user:secret@api.test/v1\n"
                                       "content_host = http://127.0.0.1:8080/content\n");
    EXPECT_EQ(s.networkHosts, (std::vector<std::string>{"api.test:443", "127.0.0.1:8080"}));
    EXPECT_EQ(s.network, Network::Probe);
    EXPECT_EQ(read("api_host = http://same.test\ncontent_host = http://same.test/c\n").networkHosts,
              std::vector<std::string>{"same.test:80"});
}

// A value the host cannot use is refused, naming the place and the key but never the value.
TEST(AppHostTest, UnusableValuesAreRefusedWhereTheyWereSet) {
    const std::pair<const char*, const char*> cases[] = {
        {"api_key = k3y99z\nnetwork = sometimes\n",
         "s.conf:2: setting 'network' must be probe, online or offline"},
        {"debug = maybe\n", "s.conf:1: setting 'debug' must be yes or no"},
        {"open_browser = sometimes\n", "s.conf:1: setting 'open_browser' must be yes or no"},
        {"# comment\n\nfacebook_logged_in = 2\n", "s.conf:3: setting 'facebook_logged_in' must be yes or no"},
        {"twitter_logged_in = \n", "s.conf:1: setting 'twitter_logged_in' must be yes or no"},
        {"network = ONLINE\nopen_browser = Off\ndebug = 1\n", ""},
    };
    for (const auto& [text, wanted] : cases) {
        AppSettings settings;
        settings.parse(text, "s.conf");
        std::string error;
        EXPECT_EQ(AppHost::checkSettings(settings, error), std::string(wanted).empty()) << text;
        EXPECT_EQ(error, wanted);
    }
    AppSettings set;
    set.set("network", "maybe");
    std::string error;
    EXPECT_FALSE(AppHost::checkSettings(set, error));
    EXPECT_EQ(error, "--set: setting 'network' must be probe, online or offline");
}

TEST(AppHostTest, HostOfUrl) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://api.test/path?q=1", "api.test:443"},
        {"HTTP://api.test", "api.test:80"},
        {"http://api.test:8080/", "api.test:8080"},
        {"https://me@api.test#top", "api.test:443"},
        {"http://[::1]/", "[::1]:80"},
        {"http://[::1]:9000/x", "[::1]:9000"},
        {"api.test:81", "api.test:81"},
        {"api.test", "api.test"},
        {"https:///nohost", ""},
        {"", ""},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(AppHost::hostOfUrl(url), expected) << url;
    }
}

TEST(AppHostTest, IsThePlatformHostWhileItLives) {
    pk::HeadlessRunner runner;
    {
        AppHost appHost(host::DesktopHostSettings{});
        EXPECT_EQ(HostBridge::host(), &appHost.desktopHost());
        EXPECT_EQ(AppHost::current(), &appHost);
    }
    EXPECT_EQ(HostBridge::host(), nullptr);
    EXPECT_EQ(AppHost::current(), nullptr);
}

} // namespace
} // namespace app
