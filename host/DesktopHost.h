#pragma once

#include "game/bridge/HostBridge.h"
#include "host/DesktopHostSettings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The desktop stand-in for the Android app's Java side: the same (class, method, signature)
// entries the device offers, implemented in C++. It records every call; dialogs, purchases,
// the web view and social requests wait until the player, a script or a test answers them, and
// the answers reach the game the way the device's do, queued for the game's thread.
class DesktopHost : public HostBridge {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        Args args;
        bool onActivity = false;
    };
    struct Dialog {
        // Tells apart two open dialogs with the same tag.
        std::uint64_t serial = 0;
        int tag = 0;
        std::string title;
        std::string message;
        // The cancel button first, then the other titles in order; an answer is an index here.
        std::vector<std::string> buttons;
        // Set on the host's own dialogs: the answer goes here, not to the game.
        std::function<void(int button)> onAnswer;
    };
    // The tag of the host's own dialogs, which no screen uses.
    static constexpr int kHostDialogTag = -1000;
    enum class WebButton { Home, Play, DownLoad };
    enum class SocialRequest { FacebookLogin, FacebookSend, FacebookFriends, TwitterLogin, TwitterSend };
    enum class SocialOutcome { Success, Failure, Cancel };
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit DesktopHost(DesktopHostSettings settings = {});

    std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                    const std::string& signature, const Args& args) override;
    std::optional<Value> callActivity(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const Args& args) override;

    DesktopHostSettings& settings() { return m_settings; }
    // Replaces how the system browser is started (tests record the argv instead).
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    const std::vector<Call>& calls() const { return m_calls; }
    std::size_t callCount(const std::string& method) const;
    void clearCalls() { m_calls.clear(); }

    // Open dialogs, oldest first.
    const std::vector<Dialog>& pendingDialogs() const { return m_dialogs; }
    // Presses `button` of the oldest open dialog with `tag`; false when there is none or the
    // index is out of range.
    bool answerDialog(int tag, int button);
    // Told whenever a dialog opens or closes (the window redraws its panel).
    void setDialogObserver(std::function<void()> observer) { m_dialogObserver = std::move(observer); }
    // Told every answer the player gives the host, as the script step that gives it again
    // ("answer 7 1", "purchase success", "social twitter-login cancel", "web home"): a session
    // recorder writes them.
    void setAnswerObserver(std::function<void(const std::string& step)> observer) {
        m_answerObserver = std::move(observer);
    }

    // Product identifiers of purchases waiting for an outcome, oldest first.
    const std::vector<std::string>& pendingPurchases() const { return m_purchases; }
    // Ends the oldest purchase; false when none waits. A success is paid: it gets a token, is
    // written to the ledger and then reported with the token.
    bool completePurchase(bool success);

    // A purchase paid for: consumed once the game acknowledged its credit.
    struct Paid {
        std::string token;
        std::string productId;
        bool consumed = false;
    };
    // Every purchase paid for, oldest first (read from the ledger at construction).
    const std::vector<Paid>& paidPurchases() const { return m_paid; }
    std::size_t unconsumedCount() const;

    // The page the web view shows, if one is open. An address that is no web page is not shown:
    // the view reports a load error at once.
    const std::optional<std::string>& webViewUrl() const { return m_webViewUrl; }
    // Counts the pages opened, so a page opened again tells apart from the one before.
    std::uint64_t webViewSerial() const { return m_webViewSerial; }
    // Whether the system browser shows the open page too.
    bool webViewInBrowser() const { return m_webViewInBrowser; }
    // Presses a web view button (home also closes the view); false when no view is open.
    bool pressWebButton(WebButton button);
    // The page failed to load: the view reports the error and closes.
    bool failWebView();

    std::vector<SocialRequest> pendingSocial() const;
    // Answers the oldest waiting request of that kind; false when none waits.
    bool answerSocial(SocialRequest request, SocialOutcome outcome);
    // The log-in state lives in the settings: a run started with a log-in keeps it until a
    // log-out, and tests set it there.
    bool facebookLoggedIn() const { return m_settings.facebookLoggedIn; }
    bool twitterLoggedIn() const { return m_settings.twitterLoggedIn; }
    // The last score sent to Facebook, if any.
    std::optional<int> facebookScore() const { return m_facebookScore; }
    // The screenshot path handed to the last share form.
    const std::string& lastSharedImage() const { return m_lastSharedImage; }

    // Pages handed to the browser, in order (also when the browser itself is off).
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
    bool bannerShown() const { return m_bannerShown; }
    bool keepsScreenAwake() const { return m_keepAwake; }

private:
    using Handler = std::function<Value(const Args&)>;
    struct PendingSocial {
        SocialRequest request;
    };

    void registerEntries();
    void addStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                   Handler handler);
    void addActivity(const std::string& method, const std::string& signature, Handler handler);
    std::optional<Value> dispatch(const std::map<std::string, Handler>& entries, const std::string& classPath,
                                  const std::string& method, const std::string& signature, const Args& args,
                                  bool onActivity);
    void showWebView(const std::string& url);
    // True when the browser was started.
    bool openUrl(const std::string& url);
    // With askInDialogs: the request waits as a host dialog too.
    void askSocial(SocialRequest request);
    void askPurchase(const std::string& productId);
    void openHostDialog(const std::string& title, const std::string& message,
                        std::vector<std::string> buttons, std::function<void(int)> onAnswer);
    bool isInstalled(const std::string& packageName) const;
    void loadLedger();
    void saveLedger() const;
    std::string newToken();
    void consume(const std::string& token);
    void deliverUnconsumed();
    void dialogsChanged();
    void answered(const std::string& step);

    DesktopHostSettings m_settings;
    Launcher m_launcher;
    std::map<std::string, Handler> m_static;
    std::map<std::string, Handler> m_activity;
    std::vector<Call> m_calls;
    std::vector<Dialog> m_dialogs;
    std::uint64_t m_nextDialogSerial = 1;
    std::function<void()> m_dialogObserver;
    std::function<void(const std::string&)> m_answerObserver;
    std::vector<std::string> m_purchases;
    std::vector<Paid> m_paid;
    std::optional<std::string> m_webViewUrl;
    std::uint64_t m_webViewSerial = 0;
    bool m_webViewInBrowser = false;
    std::vector<PendingSocial> m_social;
    std::optional<int> m_facebookScore;
    std::string m_lastSharedImage;
    std::vector<std::string> m_openedUrls;
    bool m_bannerShown = false;
    bool m_keepAwake = false;
};

} // namespace host
