/*
 * Turns the app's settings into a DesktopHostSettings and publishes the host built from it for the
 * rest of the process. checkSettings is meant to run before hostSettings: hostSettings cannot
 * report an error and falls back to a default where a flag or network mode makes no sense.
 * Constructing an AppHost registers its host with HostBridge and in g_current, and destroying it
 * withdraws both, so the object's lifetime marks the span in which current() finds it.
 */
#include "apps/pebblekin/AppHost.h"

#include "apps/pebblekin/AppSettings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/bridge/HostBridge.h"
#include "host/DialogPanel.h"
#include "host/WebViewPanel.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

// Not owning: the constructor stores `this` here, and the destructor clears it only if it still
// points to that object.
AppHost* g_current = nullptr;

std::string trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    // Blank text has to leave here, since substr throws when its start is npos.
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Splits on commas and drops blank items, so "a, b,,c" gives a, b and c, and empty text gives an
// empty list.
std::vector<std::string> list(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The `<=` lets a trailing comma through: for "a," start becomes 2, the size, where substr
    // still allows an empty item.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string item = trimmed(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (!item.empty()) {
            out.push_back(item);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return out;
}

std::string lowered(std::string text) {
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The keys hostSettings reads through flag(), which hides a bad value behind its fallback. A new
// flag belongs here too, or checkSettings will not refuse a typo in it.
constexpr const char* kFlagKeys[] = {"debug", "open_browser", "facebook_logged_in", "twitter_logged_in"};

// Probe for anything checkSettings refuses.
host::DesktopHostSettings::Network networkMode(const AppSettings& settings) {
    using Network = host::DesktopHostSettings::Network;
    std::string value = lowered(settings.get("network", "probe"));
    if (value == "online") {
        return Network::Online;
    }
    if (value == "offline") {
        return Network::Offline;
    }
    return Network::Probe;
}

} // namespace

// Strips the address from the outside in: scheme, then path, then user part, and adds a port last.
// Without a scheme no port is added, so "h.test/x" gives plain "h.test".
std::string AppHost::hostOfUrl(const std::string& url) {
    std::string rest = url;
    std::string defaultPort;
    if (std::size_t scheme = rest.find("://"); scheme != std::string::npos) {
        std::string name = lowered(rest.substr(0, scheme));
        // Every scheme other than https gets 80.
        defaultPort = name == "https" ? "443" : "80";
        rest.erase(0, scheme + 3);
    }
    // Cut before the search for '@', so that one in a path or query, as in "h.test/a@b", is not
    // taken for the end of a user part.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials in the address are never passed on.
    if (std::size_t at = rest.rfind('@'); at != std::string::npos) {
        rest.erase(0, at + 1);
    }
    if (rest.empty()) {
        return "";
    }
    // A colon inside an IPv6 literal's brackets is not a port.
    std::size_t colon = rest.rfind(':');
    std::size_t bracket = rest.rfind(']');
    // In "[::1]" the last colon is at 2 and the bracket at 4, so there is no port; in "[::1]:90"
    // the colon at 5 lies past the bracket, so there is one.
    bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    if (!hasPort && !defaultPort.empty()) {
        rest += ":" + defaultPort;
    }
    return rest;
}

// Keep this in step with the keys hostSettings reads: one left out still takes effect, but AppMain
// warns about it as an unknown setting.
bool AppHost::isSettingKey(const std::string& key) {
    static const char* const kKeys[] = {"debug",
                                        "app_version",
                                        "installed_apps",
                                        "network",
                                        "network_hosts",
                                        "api_host",
                                        "content_host",
                                        "open_browser",
                                        "promotion_url",
                                        "facebook_name",
                                        "twitter_name",
                                        "facebook_logged_in",
                                        "twitter_logged_in",
                                        "facebook_friends_json"};
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

// Stops at the first bad value. Absent keys pass, because hostSettings has a default for each, and
// `error` is left alone on success.
bool AppHost::checkSettings(const AppSettings& settings, std::string& error) {
    for (const char* key : kFlagKeys) {
        if (!settings.isFlag(key)) {
            error = settings.where(key) + ": setting '" + key + "' must be yes or no";
            return false;
        }
    }
    if (settings.has("network")) {
        std::string value = lowered(settings.get("network"));
        if (value != "probe" && value != "online" && value != "offline") {
            error = settings.where("network") + ": setting 'network' must be probe, online or offline";
            return false;
        }
    }
    return true;
}

host::DesktopHostSettings AppHost::hostSettings(const AppSettings& settings, bool headless) {
    host::DesktopHostSettings out;
    // Passing the field's own value as the fallback keeps the default of DesktopHostSettings when
    // the key is absent.
    out.debugBuild = settings.flag("debug", out.debugBuild);
    out.applicationVersion = settings.get("app_version", out.applicationVersion);
    out.installedApps = list(settings.get("installed_apps"));
    out.network = networkMode(settings);
    // An explicit list replaces the hosts derived from the two addresses, and its entries are used
    // as written, without going through hostOfUrl.
    if (settings.has("network_hosts")) {
        out.networkHosts = list(settings.get("network_hosts"));
    } else {
        for (const char* key : {"api_host", "content_host"}) {
            std::string hostName = hostOfUrl(settings.get(key));
            if (!hostName.empty() && std::find(out.networkHosts.begin(), out.networkHosts.end(), hostName) ==
                                         out.networkHosts.end()) {
                out.networkHosts.push_back(hostName);
            }
        }
    }
    out.openBrowser = !headless && settings.flag("open_browser", true);
    out.promotionUrl = settings.get("promotion_url", out.promotionUrl);
    out.facebookName = settings.get("facebook_name", out.facebookName);
    out.twitterName = settings.get("twitter_name", out.twitterName);
    out.facebookLoggedIn = settings.flag("facebook_logged_in", out.facebookLoggedIn);
    out.twitterLoggedIn = settings.flag("twitter_logged_in", out.twitterLoggedIn);
    out.facebookFriendsJson = settings.get("facebook_friends_json", out.facebookFriendsJson);
    // In the window nobody types script steps: the host asks the player instead.
    out.askInDialogs = !headless;
    // Beside the save it pays into, so an unconsumed purchase comes again at the next start.
    out.purchaseLedger = pk::FileUtils::sharedFileUtils()->getWritablePath() + kPurchaseLedgerFile;
    return out;
}

// Both panels are built on m_host, so it must stay declared before them in the class. Registration
// waits for the body, when the panels exist and current() can hand out a complete object.
AppHost::AppHost(host::DesktopHostSettings settings)
    : m_host(std::move(settings)), m_panel(std::make_unique<host::DialogPanel>(m_host)),
      m_webPanel(std::make_unique<host::WebViewPanel>(m_host)) {
    HostBridge::setHost(&m_host);
    g_current = this;
}

AppHost::~AppHost() {
    // Withdraws only its own registration: if another AppHost was made meanwhile, that one stays
    // in place.
    if (HostBridge::host() == &m_host) {
        HostBridge::setHost(nullptr);
    }
    if (g_current == this) {
        g_current = nullptr;
    }
    // The panels go while m_host still exists, since members are destroyed after this body.
    m_webPanel.reset();
    m_panel.reset();
}

AppHost* AppHost::current() {
    return g_current;
}

} // namespace app
