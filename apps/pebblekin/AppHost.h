#pragma once

#include "host/DesktopHost.h"
#include "host/DesktopHostSettings.h"

#include <memory>

namespace host {
class DialogPanel;
class WebViewPanel;
} // namespace host

namespace app {

class AppSettings;

// The desktop host of one run: the process's platform host while it lives, with its dialogs and
// its web view shown as modal panels over the running scene. Made once the director for the run exists and
// dropped before it goes.
class AppHost {
public:
    // In the data folder: the billing stand-in's purchases (DesktopHostSettings::purchaseLedger).
    static constexpr const char* kPurchaseLedgerFile = "billing_purchases.txt";

    // The host's settings from the app's settings file (keys listed in CommandLine::usage).
    // Headless runs never start the system browser.
    static host::DesktopHostSettings hostSettings(const AppSettings& settings, bool headless);
    // Whether hostSettings reads `key`.
    static bool isSettingKey(const std::string& key);
    // False, with `error` naming where the value was set, when a value hostSettings reads
    // cannot be used (a flag that is not yes or no, an unknown network mode).
    static bool checkSettings(const AppSettings& settings, std::string& error);
    // "https://user@h.test:8443/x" gives "h.test:8443", "https://h.test/" gives "h.test:443";
    // "" when `url` names no host.
    static std::string hostOfUrl(const std::string& url);

    explicit AppHost(host::DesktopHostSettings settings);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    host::DesktopHost& desktopHost() { return m_host; }
    host::DialogPanel& panel() { return *m_panel; }
    host::WebViewPanel& webPanel() { return *m_webPanel; }

    // The host of the running app; null outside a run.
    static AppHost* current();

private:
    host::DesktopHost m_host;
    std::unique_ptr<host::DialogPanel> m_panel;
    std::unique_ptr<host::WebViewPanel> m_webPanel;
};

} // namespace app
