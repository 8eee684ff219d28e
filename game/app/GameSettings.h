#pragma once

#include <string>
#include <vector>

// What the game needs to know about its servers and its maker: host addresses, the API key,
// the Facebook and Twitter pages and the debug flag. Filled once at start-up (from the settings
// file and the command line) and read by the game through GameApp::settings(). The API key is a
// secret: it is never printed, and describe() masks it.
class GameSettings {
public:
    struct Key {
        const char* name;
        const char* value;
        const char* help;
    };
    // Every key, in the order --help lists them.
    static const std::vector<Key>& keys();
    static bool isKey(const std::string& name);

    // Sets one key; false with `error` (naming the key, never the value) for an unknown key or
    // a value that is not usable. Host addresses without a scheme get "https://"; a trailing
    // "/" is dropped so paths starting with "/" join cleanly.
    bool assign(const std::string& key, const std::string& value, std::string& error);

    // Scheme and host, e.g. "https://api.example.com"; "" when not set (requests then fail as
    // having no address).
    const std::string& apiHost() const { return m_apiHost; }
    const std::string& contentHost() const { return m_contentHost; }
    const std::string& apiKey() const { return m_apiKey; }
    // Opened through "fb://page/" + the ID when the Facebook app is installed.
    const std::string& facebookPageId() const { return m_facebookPageId; }
    const std::string& facebookPageUrl() const { return m_facebookPageUrl; }
    // The Twitter app's own address of the profile, and its web page.
    const std::string& twitterAppUrl() const { return m_twitterAppUrl; }
    const std::string& twitterPageUrl() const { return m_twitterPageUrl; }
    bool isDebug() const { return m_debug; }

    // apiHost() / contentHost() followed by `path` (which starts with "/").
    std::string apiUrl(const std::string& path) const { return m_apiHost + path; }
    std::string contentUrl(const std::string& path) const { return m_contentHost + path; }

private:
    std::string m_apiHost;
    std::string m_contentHost;
    std::string m_apiKey;
    std::string m_facebookPageId;
    std::string m_facebookPageUrl;
    std::string m_twitterAppUrl;
    std::string m_twitterPageUrl;
    bool m_debug = false;
};
