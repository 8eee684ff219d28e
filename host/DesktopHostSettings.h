#pragma once

#include <string>
#include <vector>

namespace host {

// What the desktop stand-in reports about the "device"; the app fills it from its settings.
struct DesktopHostSettings {
    enum class Network { Probe, Online, Offline };

    bool debugBuild = false;
    std::string applicationVersion = "1.0.0";
    // Package names reported as installed ("jp.naver.line.android" lets LINE shares succeed).
    std::vector<std::string> installedApps;
    // Probe: connected when one of `networkHosts` ("host:port", port 80 when left out) accepts a
    // connection; Online / Offline force the answer.
    Network network = Network::Probe;
    std::vector<std::string> networkHosts;
    // Open pages in the system browser; off (headless) the host only records them.
    bool openBrowser = false;
    // The page behind the app-promotion intent ("" opens nothing).
    std::string promotionUrl;
    std::string facebookName = "Grumbo";
    std::string twitterName = "Grumbo";
    bool facebookLoggedIn = false;
    bool twitterLoggedIn = false;
    // The answer to a friends' scores request.
    std::string facebookFriendsJson = "{\"data\":[]}";
    // Purchases and Facebook and Twitter requests are put to the player as the host's own
    // dialogs (the window); off, they wait for a script or a test to answer them.
    bool askInDialogs = false;
    // The file where the billing stand-in keeps what it was paid for, as a phone's store does:
    // a purchase stays unconsumed until the game acknowledges its credit, and is delivered again
    // when the game asks at its next launch. Empty: kept in memory only.
    std::string purchaseLedger;
};

} // namespace host
