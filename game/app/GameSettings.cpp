/*
 * Checks and stores the game's settings one key at a time. assign() picks the field by key and
 * hands the text to one of three file-local checkers, for host addresses, web pages or plain text;
 * the debug flag is parsed in place. A checker writes its result only once the value has passed,
 * so a refused value leaves the earlier setting as it was.
 */
#include "game/app/GameSettings.h"

#include "engine/io/UrlCoding.h"

#include <algorithm>
#include <cctype>

namespace {

// At least one character must stand before "://", and each must be a letter, digit, "+", "-" or
// ".". So "localhost:8080" has no scheme: a colon alone is not enough.
bool hasScheme(const std::string& value) {
    std::size_t colon = value.find("://");
    return colon != std::string::npos && colon > 0 &&
           std::all_of(value.begin(), value.begin() + static_cast<long>(colon),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

// The unsigned char parameter matters: with a signed char, UTF-8 bytes from 0x80 up would be
// negative and count as control characters.
bool hasControlOrSpace(const std::string& value) {
    return std::any_of(value.begin(), value.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// A server address: http or https (https when no scheme is given), no trailing "/".
bool hostAddress(const std::string& key, std::string value, std::string& out, std::string& error) {
    if (value.empty()) {
        out.clear();
        return true;
    }
    if (!hasScheme(value)) {
        value = "https://" + value;
    }
    while (value.size() > 1 && value.back() == '/') {
        value.pop_back();
    }
    if (!pk::UrlCoding::isHttpUrl(value) || hasControlOrSpace(value)) {
        error = "setting '" + key + "' must be an http or https address";
        return false;
    }
    out = value;
    return true;
}

// Unlike a host address, a page gets no default scheme and keeps its trailing slash, since it is
// opened as given. An empty value passes and clears the page.
bool webPage(const std::string& key, const std::string& value, std::string& out, std::string& error) {
    if (!value.empty() && (!pk::UrlCoding::isHttpUrl(value) || hasControlOrSpace(value))) {
        error = "setting '" + key + "' must be an http or https address";
        return false;
    }
    out = value;
    return true;
}

bool plainText(const std::string& key, const std::string& value, std::string& out, std::string& error) {
    if (hasControlOrSpace(value)) {
        error = "setting '" + key + "' must not hold spaces or control characters";
        return false;
    }
    out = value;
    return true;
}

} // namespace

const std::vector<GameSettings::Key>& GameSettings::keys() {
    static const std::vector<Key> list = {
        {"api_host", "URL", "the game server (https:// when no scheme is given)"},
        {"content_host", "URL", "the content server: resource pack, version and update files"},
        {"api_key", "KEY", "the game server's API key (secret: never printed or logged)"},
        {"facebook_page_id", "ID", "the maker's Facebook page, opened as fb://page/ID in the app"},
        {"facebook_page_url", "URL", "the same page on the web"},
        {"twitter_app_url", "URL", "the maker's Twitter profile in the Twitter app's own scheme"},
        {"twitter_page_url", "URL", "the same profile on the web"},
        {"debug", "yes|no", "the build reports itself as a debug build: development paths (default no)"},
    };
    return list;
}

bool GameSettings::isKey(const std::string& name) {
    const auto& list = keys();
    return std::any_of(list.begin(), list.end(), [&](const Key& key) { return name == key.name; });
}

bool GameSettings::assign(const std::string& key, const std::string& value, std::string& error) {
    if (key == "api_host") {
        return hostAddress(key, value, m_apiHost, error);
    }
    if (key == "content_host") {
        return hostAddress(key, value, m_contentHost, error);
    }
    if (key == "api_key") {
        return plainText(key, value, m_apiKey, error);
    }
    if (key == "facebook_page_id") {
        return plainText(key, value, m_facebookPageId, error);
    }
    if (key == "facebook_page_url") {
        return webPage(key, value, m_facebookPageUrl, error);
    }
    if (key == "twitter_app_url") {
        // Checked as plain text because the app's own scheme is not http or https, which webPage()
        // insists on.
        return plainText(key, value, m_twitterAppUrl, error);
    }
    if (key == "twitter_page_url") {
        return webPage(key, value, m_twitterPageUrl, error);
    }
    if (key == "debug") {
        std::string lowered = value;
        // Works on a copy, so "YES" and "Off" are accepted too. An empty value matches neither
        // list and is refused, unlike for the other keys.
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lowered == "1" || lowered == "true" || lowered == "yes" || lowered == "on") {
            m_debug = true;
            return true;
        }
        if (lowered == "0" || lowered == "false" || lowered == "no" || lowered == "off") {
            m_debug = false;
            return true;
        }
        error = "setting 'debug' must be yes or no";
        return false;
    }
    error = "'" + key + "' is not a game setting";
    return false;
}
