/*
 * Answers on a desktop the calls the game makes to Java classes. Each call is looked up by class,
 * method and signature in one of two handler tables, checked against its signature and then run.
 * Purchases, social requests, dialogs and the web view do not finish inside the call: they are
 * kept as pending state until a person or a test answers them, and the outcome goes back to the
 * game through HostInbound. Paid purchases are also kept in a ledger file, so that unconsumed ones
 * can be delivered in a later run.
 */
#include "host/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/io/UrlRedaction.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/HostInbound.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/JavaSignature.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/SNSSystemUtil.h"
#include "host/NetworkProbe.h"
#include "host/ProcessLauncher.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace host {

namespace {
// These paths are parts of the lookup keys, so they must match what the callers pass character for
// character; a mismatch ends as a call without an entry.
constexpr const char* kDialogClass = "jp/tk/zel/pebblekin/GrumboDialog";
constexpr const char* kBillingClass = "com/android/vending/billing/InAppBilling";
constexpr const char* kWebViewClass = "jp/tk/zel/pebblekin/CustomeWebView";
constexpr const char* kActivityClass = "jp/tk/zel/pebblekin/GrumboAndroid";
constexpr const char* kChatClass = "com/kayac/nakamap/sdk/Nakamap";
constexpr const char* kBannerClass = "com/android/util/aditional/BannerAdViewController";
constexpr const char* kGameFeatClass = "com/android/util/aditional/GameFeatController";
constexpr const char* kLinePackage = "jp.naver.line.android";

// JNI signatures shared by several entries: one string, two strings, or no argument, each
// returning void.
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kNothing = "()V";

// The signature is part of the key, so overloads of one method get separate entries. A key looks
// like "com/kayac/nakamap/sdk/Nakamap.debugReset()V".
std::string key(const std::string& classPath, const std::string& method, const std::string& signature) {
    return classPath + "." + method + signature;
}

// A string argument; a null reference reads as "".
std::string text(const HostBridge::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    return "";
}

std::string trim(const std::string& s) {
    std::size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return "";
    }
    std::size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// Splits at commas and drops blank titles, so "Yes, ,No" gives two titles and "No" takes the
// second place, not the third.
std::vector<std::string> splitTitles(const std::string& titles) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The start may equal the size: after "A," it is 2, the remaining part is empty and is
    // dropped, and the missing comma ends the loop.
    while (start <= titles.size()) {
        std::size_t comma = titles.find(',', start);
        std::string part =
            trim(titles.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!part.empty()) {
            out.push_back(part);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return out;
}

// Only web pages go to the browser: another scheme (file:, javascript:) or text that the
// browser launcher could read as an option is refused.
bool isWebUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // Control characters anywhere in the address, line breaks included, make it unacceptable even
    // when the scheme fits.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    return scheme && clean;
}

// Two forms, because some reports carry a text (a name, a JSON answer) and others do not; the type
// of the report picks the form.
void postSns(HostInbound::SocialReport report) {
    HostInbound::social(report);
}

void postSns(HostInbound::SocialTextReport report, std::string argument) {
    HostInbound::social(report, std::move(argument));
}
} // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings)
    : m_settings(std::move(settings)), m_launcher(&ProcessLauncher::spawn) {
    // The settings are moved in first because loadLedger() takes the ledger's path from them.
    registerEntries();
    loadLedger();
}

void DesktopHost::addStatic(const std::string& classPath, const std::string& method,
                            const std::string& signature, Handler handler) {
    // A second registration under the same key replaces the first.
    m_static[key(classPath, method, signature)] = std::move(handler);
}

void DesktopHost::addActivity(const std::string& method, const std::string& signature, Handler handler) {
    // The activity's instance methods have a table of their own, so a static entry of the same
    // class is not found through callActivity(), nor the other way round.
    m_activity[key(kActivityClass, method, signature)] = std::move(handler);
}

// Fills both tables. The handlers index and unpack their arguments without checking, relying on
// dispatch() to have matched them against the signature first; a signature changed here must
// therefore agree with what its handler reads. They capture this, so the host must stay at its
// address while the tables are in use. Handlers for void methods return an empty Value, which
// still differs from the nullopt of a call that was not handled.
void DesktopHost::registerEntries() {
    addStatic(kDialogClass, "show",
              "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;)V",
              [this](const Args& a) {
                  Dialog dialog;
                  // Tags come from the caller and may repeat, so the serial is what tells two
                  // dialogs apart.
                  dialog.serial = m_nextDialogSerial++;
                  dialog.title = text(a[0]);
                  dialog.message = text(a[1]);
                  dialog.tag = std::get<std::int32_t>(a[2]);
                  // The fourth argument is button 0 even when its text is empty, and the split
                  // titles follow from 1: "No" with "Yes,Later" gives No 0, Yes 1, Later 2.
                  dialog.buttons.push_back(text(a[3]));
                  for (std::string& title : splitTitles(text(a[4]))) {
                      dialog.buttons.push_back(std::move(title));
                  }
                  m_dialogs.push_back(std::move(dialog));
                  dialogsChanged();
                  return Value{};
              });
    addStatic(kBillingClass, "purchaseForItemID", kText, [this](const Args& a) {
        // Queued before the question is asked, because completePurchase() finds the purchase in
        // this queue and refuses when it is empty.
        m_purchases.push_back(text(a[0]));
        askPurchase(text(a[0]));
        return Value{};
    });
    addStatic(kBillingClass, "consumePurchase", kText, [this](const Args& a) {
        consume(text(a[0]));
        return Value{};
    });
    addStatic(kBillingClass, "restorePurchases", kNothing, [this](const Args&) {
        deliverUnconsumed();
        return Value{};
    });
    addStatic(kWebViewClass, "showWebView", kText, [this](const Args& a) {
        showWebView(text(a[0]));
        return Value{};
    });

    addStatic(kActivityClass, "appInstalledOrNot", "(Ljava/lang/String;)Z",
              [this](const Args& a) { return Value{isInstalled(text(a[0]))}; });
    addStatic(kActivityClass, "launchApplication", kTwoTexts, [this](const Args& a) {
        // An installed app is only logged as opened; otherwise the second argument, a web address,
        // goes to the browser.
        if (isInstalled(text(a[0]))) {
            pk::Log::info("host: open app " + text(a[0]));
        } else {
            openUrl(text(a[1]));
        }
        return Value{};
    });
    addStatic(kActivityClass, "launchBrowser", kText, [this](const Args& a) {
        openUrl(text(a[0]));
        return Value{};
    });
    addStatic(kActivityClass, "launchLineApp", "(Ljava/lang/String;Ljava/lang/String;)Z",
              [this](const Args& a) {
                  bool started = isInstalled(kLinePackage);
                  pk::Log::info("host: LINE " + text(a[0]) + " " + text(a[1]) +
                                (started ? "" : " (not installed)"));
                  return Value{started};
              });
    addStatic(kActivityClass, "showAppliPromotion", kNothing, [this](const Args&) {
        // With no promotion address configured the call does nothing.
        if (!m_settings.promotionUrl.empty()) {
            openUrl(m_settings.promotionUrl);
        }
        return Value{};
    });
    addStatic(kActivityClass, "sendView", kText, [](const Args& a) {
        pk::Log::info("analytics: view " + text(a[0]));
        return Value{};
    });
    addStatic(kActivityClass, "isDebug", "()Z", [this](const Args&) { return Value{m_settings.debugBuild}; });
    addStatic(kActivityClass, "setNotAutoSleepMode", "(Z)V", [this](const Args& a) {
        m_keepAwake = std::get<bool>(a[0]);
        return Value{};
    });
    addStatic(kActivityClass, "isConnect", "()Z", [this](const Args&) {
        // The two fixed settings answer without touching the network; Probe falls out of the
        // switch to the real check below.
        switch (m_settings.network) {
        case DesktopHostSettings::Network::Online:
            return Value{true};
        case DesktopHostSettings::Network::Offline:
            return Value{false};
        case DesktopHostSettings::Network::Probe:
            break;
        }
        return Value{NetworkProbe::anyReachable(m_settings.networkHosts)};
    });
    addStatic(kActivityClass, "getApplicationVersion", "()Ljava/lang/String;",
              [this](const Args&) { return Value{m_settings.applicationVersion}; });
    addStatic(kActivityClass, "showChatViewWithSetNewAccountBaseName", kText, [](const Args& a) {
        pk::Log::info("chat: open as " + text(a[0]));
        return Value{};
    });
    addStatic(kChatClass, "showChatView", kNothing, [](const Args&) {
        pk::Log::info("chat: open");
        return Value{};
    });
    addStatic(kChatClass, "openChatWithGroupID", kTwoTexts, [](const Args& a) {
        pk::Log::info("chat: open group " + text(a[0]) + " as " + text(a[1]));
        return Value{};
    });
    addStatic(kChatClass, "debugReset", kNothing, [](const Args&) {
        pk::Log::info("chat: reset");
        return Value{};
    });
    addStatic(kBannerClass, "showBannerAdView", kNothing, [this](const Args&) {
        m_bannerShown = true;
        pk::Log::info("advert: banner shown");
        return Value{};
    });
    addStatic(kBannerClass, "hideBannerAdView", kNothing, [this](const Args&) {
        m_bannerShown = false;
        pk::Log::info("advert: banner hidden");
        return Value{};
    });
    addStatic(kGameFeatClass, "showOfferWallGameFeat_jni", kNothing, [](const Args&) {
        pk::Log::info("advert: offer wall");
        return Value{};
    });

    addActivity("isFacebookLogin", "()Z", [this](const Args&) { return Value{m_settings.facebookLoggedIn}; });
    addActivity("facebookLogin", kNothing, [this](const Args&) {
        // A player already logged in gets the success report without being asked. Otherwise the
        // request waits in m_social until answerSocial() settles it.
        if (m_settings.facebookLoggedIn) {
            postSns(&SNSSystemUtil::onFBLoginSuccess, m_settings.facebookName);
        } else {
            m_social.push_back({SocialRequest::FacebookLogin});
            askSocial(SocialRequest::FacebookLogin);
        }
        return Value{};
    });
    addActivity("facebookLogout", kNothing, [this](const Args&) {
        m_settings.facebookLoggedIn = false;
        return Value{};
    });
    addActivity("showSNSSendFormDialogModeFacebook", kTwoTexts, [this](const Args& a) {
        // The second argument is kept as the last shared image; the first is not used here.
        m_lastSharedImage = text(a[1]);
        // Pending before it is asked, since answerSocial() turns down a request it cannot find in
        // the list.
        m_social.push_back({SocialRequest::FacebookSend});
        askSocial(SocialRequest::FacebookSend);
        return Value{};
    });
    addActivity("fbScoreSend", "(I)V", [this](const Args& a) {
        m_facebookScore = std::get<std::int32_t>(a[0]);
        return Value{};
    });
    addActivity("requestFBFriendsScore", kNothing, [this](const Args&) {
        m_social.push_back({SocialRequest::FacebookFriends});
        askSocial(SocialRequest::FacebookFriends);
        return Value{};
    });
    addActivity("isTwitterLogin", "()Z", [this](const Args&) { return Value{m_settings.twitterLoggedIn}; });
    addActivity("twitterLogin", kNothing, [this](const Args&) {
        if (m_settings.twitterLoggedIn) {
            postSns(&SNSSystemUtil::onTWLoginSuccess, m_settings.twitterName);
        } else {
            m_social.push_back({SocialRequest::TwitterLogin});
            askSocial(SocialRequest::TwitterLogin);
        }
        return Value{};
    });
    addActivity("twitterLogout", kNothing, [this](const Args&) {
        m_settings.twitterLoggedIn = false;
        return Value{};
    });
    addActivity("showSNSSendFormDialogModeTwitter", kTwoTexts, [this](const Args& a) {
        m_lastSharedImage = text(a[1]);
        m_social.push_back({SocialRequest::TwitterSend});
        askSocial(SocialRequest::TwitterSend);
        return Value{};
    });
}

std::optional<HostBridge::Value> DesktopHost::dispatch(const std::map<std::string, Handler>& entries,
                                                       const std::string& classPath,
                                                       const std::string& method,
                                                       const std::string& signature, const Args& args,
                                                       bool onActivity) {
    // Recorded before the lookup, so calls with no entry or with unfitting arguments show up in
    // the record as well.
    m_calls.push_back({classPath, method, signature, args, onActivity});
    auto entry = entries.find(key(classPath, method, signature));
    if (entry == entries.end()) {
        pk::Log::debug("host: no entry " + key(classPath, method, signature));
        return std::nullopt;
    }
    auto parsed = JavaSignature::parse(signature);
    // This check is what lets the handlers use std::get and fixed indexes: a missing or wrongly
    // typed argument stops here instead of throwing or reading past the end.
    if (!parsed || !parsed->accepts(args)) {
        pk::Log::warning("host: arguments do not fit " + key(classPath, method, signature));
        return std::nullopt;
    }
    return entry->second(args);
}

std::optional<HostBridge::Value> DesktopHost::callStatic(const std::string& classPath,
                                                         const std::string& method,
                                                         const std::string& signature, const Args& args) {
    return dispatch(m_static, classPath, method, signature, args, false);
}

std::optional<HostBridge::Value> DesktopHost::callActivity(const std::string& classPath,
                                                           const std::string& method,
                                                           const std::string& signature, const Args& args) {
    return dispatch(m_activity, classPath, method, signature, args, true);
}

std::size_t DesktopHost::callCount(const std::string& method) const {
    // Counts by method name alone, so overloads, static and activity calls and calls that were not
    // handled are added together.
    return std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.method == method; });
}

// Settles the oldest open dialog with this tag. It returns false and changes nothing when there is
// no such dialog or the button is outside its list: three buttons accept 0 to 2.
bool DesktopHost::answerDialog(int tag, int button) {
    auto dialog =
        std::find_if(m_dialogs.begin(), m_dialogs.end(), [tag](const Dialog& d) { return d.tag == tag; });
    if (dialog == m_dialogs.end() || button < 0 || button >= static_cast<int>(dialog->buttons.size())) {
        return false;
    }
    // The callback is moved out and the dialog erased before anything is told of the answer. The
    // callback may open another dialog, which changes m_dialogs and would invalidate the iterator.
    std::function<void(int)> onAnswer = std::move(dialog->onAnswer);
    m_dialogs.erase(dialog);
    if (!onAnswer) {
        // The host's own dialogs (store, log-ins) tell their meaning when they are answered.
        answered("answer " + std::to_string(tag) + " " + std::to_string(button));
    }
    if (onAnswer) {
        onAnswer(button);
    } else {
        // Dialogs the game opened have no callback, so their answer goes back to the game by tag
        // and button.
        HostInbound::dialogButtonClicked(tag, button);
    }
    // Comes after the callback, so the observer sees the list with the answered dialog gone and
    // any dialog opened in reply present.
    dialogsChanged();
    return true;
}

void DesktopHost::openHostDialog(const std::string& title, const std::string& message,
                                 std::vector<std::string> buttons, std::function<void(int)> onAnswer) {
    Dialog dialog;
    dialog.serial = m_nextDialogSerial++;
    // The host's own dialogs share this one tag, so answering by it takes them in the order they
    // were opened.
    dialog.tag = kHostDialogTag;
    dialog.title = title;
    dialog.message = message;
    dialog.buttons = std::move(buttons);
    dialog.onAnswer = std::move(onAnswer);
    m_dialogs.push_back(std::move(dialog));
    dialogsChanged();
}

void DesktopHost::askSocial(SocialRequest request) {
    // With dialogs turned off the request simply stays pending until answerSocial() is called
    // directly.
    if (!m_settings.askInDialogs) {
        return;
    }
    // Indexed by the enum's numeric value, so the order must follow SocialRequest.
    static const char* const kTitles[] = {"Facebook log-in", "Facebook post", "Facebook friends' scores",
                                          "Twitter log-in", "Twitter post"};
    openHostDialog(kTitles[static_cast<int>(request)], "(desktop stand-in) How does it end?",
                   {"Cancel", "Success", "Failure"}, [this, request](int button) {
                       // Follows the button list above: 1 is Success, 2 is Failure, and button 0
                       // falls through to Cancel.
                       answerSocial(request, button == 1   ? SocialOutcome::Success
                                             : button == 2 ? SocialOutcome::Failure
                                                           : SocialOutcome::Cancel);
                   });
}

void DesktopHost::askPurchase(const std::string& productId) {
    if (!m_settings.askInDialogs) {
        // The purchase stays queued, waiting for a direct call to completePurchase().
        return;
    }
    openHostDialog("Store", "(desktop stand-in) Buy " + productId + "?", {"Cancel", "Buy"},
                   [this](int button) { completePurchase(button == 1); });
}

void DesktopHost::answered(const std::string& step) {
    if (m_answerObserver) {
        m_answerObserver(step);
    }
}

void DesktopHost::dialogsChanged() {
    if (m_dialogObserver) {
        m_dialogObserver();
    }
}

// Settles the purchase that has waited longest and returns false when none is waiting. A cancelled
// one leaves no trace in the ledger.
bool DesktopHost::completePurchase(bool success) {
    if (m_purchases.empty()) {
        return false;
    }
    std::string productId = m_purchases.front();
    // Taken off the queue before the observer and the game are told, so a purchase started in
    // reply is not mistaken for this one.
    m_purchases.erase(m_purchases.begin());
    answered(success ? "purchase success" : "purchase cancel");
    if (success) {
        // Paid before the game hears of it, as the store charges first.
        Paid paid{newToken(), productId, false};
        // In memory and written out before the report, so a consumePurchase call made in reply
        // finds the token, and a run that ends in between can still deliver the purchase later.
        m_paid.push_back(paid);
        saveLedger();
        HostInbound::purchasePaid(paid.productId, paid.token);
    } else {
        HostInbound::purchaseCancelled();
    }
    return true;
}

std::size_t DesktopHost::unconsumedCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_paid.begin(), m_paid.end(), [](const Paid& paid) { return !paid.consumed; }));
}

// One line per purchase: token, product and "paid" or "consumed", tab-separated.
void DesktopHost::loadLedger() {
    // An empty path means purchases live in memory for this run only.
    if (m_settings.purchaseLedger.empty()) {
        return;
    }
    // A file that does not exist yet makes the first read fail, which leaves the list empty.
    std::ifstream in(m_settings.purchaseLedger);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Paid paid;
        std::string state;
        // A line with a field missing or an empty token is skipped, since consume() could not
        // single out such a purchase.
        if (std::getline(fields, paid.token, '\t') && std::getline(fields, paid.productId, '\t') &&
            std::getline(fields, state) && !paid.token.empty()) {
            // A state other than "consumed" counts as paid, so a doubtful entry is delivered again
            // rather than lost.
            paid.consumed = state == "consumed";
            m_paid.push_back(std::move(paid));
        }
    }
}

// Written whole to a new file that replaces the old one, so a kill leaves one or the other.
void DesktopHost::saveLedger() const {
    if (m_settings.purchaseLedger.empty()) {
        return;
    }
    // Placed beside the ledger, because rename() can replace a file only within one file system.
    const std::string fresh = m_settings.purchaseLedger + ".new";
    std::FILE* out = std::fopen(fresh.c_str(), "w");
    if (!out) {
        pk::Log::error("host: cannot write the purchase ledger " + fresh);
        return;
    }
    for (const Paid& paid : m_paid) {
        std::fprintf(out, "%s\t%s\t%s\n", paid.token.c_str(), paid.productId.c_str(),
                     paid.consumed ? "consumed" : "paid");
    }
    // fflush hands the buffered text to the system and fsync puts it on the disk. Both come before
    // the rename, so the ledger's name does not end up on contents that were never stored.
    const bool written = std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    std::fclose(out);
    // On failure the old ledger stays in place while m_paid keeps the new state, so the next
    // successful save writes both changes.
    if (!written || std::rename(fresh.c_str(), m_settings.purchaseLedger.c_str()) != 0) {
        pk::Log::error("host: cannot write the purchase ledger " + m_settings.purchaseLedger);
    }
}

// Unique across runs and ledgers, as the store's tokens are.
std::string DesktopHost::newToken() {
    std::random_device device;
    char suffix[17];
    // Two 32-bit random numbers make 16 hexadecimal digits; the seventeenth character is the
    // closing zero.
    std::snprintf(suffix, sizeof suffix, "%08x%08x", device(), device());
    // Consumed purchases stay in m_paid, so the number keeps rising: with two entries present the
    // next token starts with "desktop-3-". The random part keeps tokens from separate ledgers
    // apart.
    return "desktop-" + std::to_string(m_paid.size() + 1) + "-" + suffix;
}

// Marks the entry instead of removing it. An unknown or already consumed token changes nothing and
// causes no write.
void DesktopHost::consume(const std::string& token) {
    for (Paid& paid : m_paid) {
        if (paid.token == token && !paid.consumed) {
            paid.consumed = true;
            saveLedger();
            return;
        }
    }
}

void DesktopHost::deliverUnconsumed() {
    for (const Paid& paid : m_paid) {
        if (!paid.consumed) {
            // The purchase keeps its original token and is reported again at each restore until
            // the game consumes it.
            HostInbound::purchasePaid(paid.productId, paid.token);
        }
    }
}

// Acts as a press on one of the web page's buttons; it returns false when no page is open.
bool DesktopHost::pressWebButton(WebButton button) {
    if (!m_webViewUrl) {
        return false;
    }
    answered(button == WebButton::Home   ? "web home"
             : button == WebButton::Play ? "web play"
                                         : "web download");
    switch (button) {
    case WebButton::Home:
        // Home closes the page, while Play and DownLoad leave it open. It is closed before the
        // game is told, so a page the game opens in reply is not wiped out.
        m_webViewUrl.reset();
        HostInbound::webHomeButton();
        break;
    case WebButton::Play:
        HostInbound::webPlayButton();
        break;
    case WebButton::DownLoad:
        HostInbound::webDownLoadButton();
        break;
    }
    return true;
}

bool DesktopHost::failWebView() {
    if (!m_webViewUrl) {
        return false;
    }
    // Cleared ahead of the report for the same reason as with the Home button: the game may open
    // another page from its error handling.
    m_webViewUrl.reset();
    answered("web error");
    HostInbound::webError();
    return true;
}

// Lists the waiting requests oldest first; one made twice appears twice.
std::vector<DesktopHost::SocialRequest> DesktopHost::pendingSocial() const {
    std::vector<SocialRequest> out;
    for (const PendingSocial& p : m_social) {
        out.push_back(p.request);
    }
    return out;
}

// Ends the oldest waiting request of this kind and reports the outcome to the game; it returns
// false when none is waiting.
bool DesktopHost::answerSocial(SocialRequest request, SocialOutcome outcome) {
    auto pending = std::find_if(m_social.begin(), m_social.end(),
                                [request](const PendingSocial& p) { return p.request == request; });
    if (pending == m_social.end()) {
        return false;
    }
    // Removed before the report, so the same request made again in reply waits as a new entry.
    m_social.erase(pending);
    // Both tables are indexed by enum value, so their order must follow SocialRequest and
    // SocialOutcome. A failed Twitter post reads "social twitter-send failure".
    static const char* const kRequests[] = {"facebook-login", "facebook-send", "facebook-friends",
                                            "twitter-login", "twitter-send"};
    static const char* const kOutcomes[] = {"success", "failure", "cancel"};
    answered(std::string("social ") + kRequests[static_cast<int>(request)] + " " +
             kOutcomes[static_cast<int>(outcome)]);
    bool success = outcome == SocialOutcome::Success;
    // Not all three outcomes stay distinct. A log-in reports failure and cancel alike as a cancel,
    // the friends' scores report both as an error, and the two kinds of post tell them apart but
    // share one cancel report.
    switch (request) {
    case SocialRequest::FacebookLogin:
        if (success) {
            // Set before the report, so a game that asks isFacebookLogin in reply already gets
            // true.
            m_settings.facebookLoggedIn = true;
            postSns(&SNSSystemUtil::onFBLoginSuccess, m_settings.facebookName);
        } else {
            postSns(&SNSSystemUtil::onFBLoginCancel);
        }
        break;
    case SocialRequest::TwitterLogin:
        if (success) {
            m_settings.twitterLoggedIn = true;
            postSns(&SNSSystemUtil::onTWLoginSuccess, m_settings.twitterName);
        } else {
            postSns(&SNSSystemUtil::onTWLoginCancel);
        }
        break;
    case SocialRequest::FacebookSend:
        postSns(success                             ? &SNSSystemUtil::onFBSendComplete
                : outcome == SocialOutcome::Failure ? &SNSSystemUtil::onFBSendError
                                                    : &SNSSystemUtil::onSNSSendCancel);
        break;
    case SocialRequest::TwitterSend:
        postSns(success                             ? &SNSSystemUtil::onTWSendComplete
                : outcome == SocialOutcome::Failure ? &SNSSystemUtil::onTWSendError
                                                    : &SNSSystemUtil::onSNSSendCancel);
        break;
    case SocialRequest::FacebookFriends:
        if (success) {
            postSns(&SNSSystemUtil::onFBRequestComplete, m_settings.facebookFriendsJson);
        } else {
            postSns(&SNSSystemUtil::onFBRequestError);
        }
        break;
    }
    return true;
}

void DesktopHost::showWebView(const std::string& url) {
    // The device's view reports a page it cannot load, and the page's error path takes the player
    // back; an address that is no web page (no server set) is such a page here.
    if (!isWebUrl(url)) {
        pk::Log::info("host: web view: no page at '" + pk::UrlRedaction::redact(url) +
                      "' (no server set?), back to the game");
        m_webViewUrl.reset();
        HostInbound::webError();
        return;
    }
    m_webViewUrl = url;
    // Counts up even when the address is the same as before, so showing one page twice can be told
    // from showing it once.
    ++m_webViewSerial;
    // The setting is tested first, so with the browser turned off openUrl() is not called and the
    // page does not enter m_openedUrls.
    m_webViewInBrowser = m_settings.openBrowser && openUrl(url);
}

// Returns true only when the launcher reports a start; a refused address, a browser turned off and
// a failed launch all give false.
bool DesktopHost::openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        pk::Log::warning("host: not a web page, not opened: " + pk::UrlRedaction::redact(url));
        return false;
    }
    // Noted before the browser setting is looked at, so the list holds accepted addresses whether
    // or not a browser was started for them.
    m_openedUrls.push_back(url);
    if (!m_settings.openBrowser) {
        pk::Log::info("host: browser " + pk::UrlRedaction::redact(url));
        return false;
    }
    // An unset launcher is treated like a failed start, because calling an empty std::function
    // would throw.
    if (!m_launcher || !m_launcher({"xdg-open", url})) {
        pk::Log::warning("host: could not start the browser for " + pk::UrlRedaction::redact(url));
        return false;
    }
    return true;
}

bool DesktopHost::isInstalled(const std::string& packageName) const {
    const auto& apps = m_settings.installedApps;
    // The package name must match an entry of the settings exactly, letter case included.
    return std::find(apps.begin(), apps.end(), packageName) != apps.end();
}

} // namespace host
