#pragma once

#include "engine/Forward.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "game/bridge/NativeAlertViewDelegate.h"

#include <string>
#include <string_view>

// The version gate: asks the content host, at launch and at each return to the foreground,
// whether this build must be updated, and if so opens a dialog whose button opens the store page.
// Every failure is silent. One instance for the process.
class SystemVersion : public pk::Ref, public NativeAlertViewDelegate {
public:
    static constexpr const char* kDebugPath =
        "/zel-tarvik/application/develop/grumbo_android/content/grumbo_forceupdate.json";
    static constexpr const char* kReleasePath =
        "/zel-tarvik/application/grumbo_android/content/grumbo_forceupdate.json";
    static constexpr int kDialogTag = 0;
    static constexpr const char* kDialogTitle = "通知";
    static constexpr const char* kDialogMessage = "需要更新至最新版本才能玩这个游戏哦。";
    static constexpr const char* kDialogButton = "OK";
    static constexpr double kConnectTimeout = 5;
    static constexpr double kTimeout = 15;
    static constexpr std::size_t kMaxAnswerBytes = 64u << 10;

    // What the force-update file says, when it has the expected shape.
    struct Answer {
        bool force = false;
        std::string latestVersion;
        // "" when the file names no page.
        std::string url;
    };

    static SystemVersion* sharedInstance();

    // Asks for the force-update file of this build type; does nothing without a network.
    void checkUpdate();
    void didFinishedRequest(const pk::HttpResponse& response);
    void forceupdate();
    void dialogButtonClickedCallback(int tag, int button) override;

    // −1, 0 or 1 as `a` is an older, the same or a newer dot-separated version than `b`; missing
    // parts count as 0 (so "1.2" equals "1.2.0"), a part reads as its leading digits.
    static int compareVersion(const char* a, const char* b);
    // False unless `body` is an object with a number "force_update" and a string
    // "latest_version".
    static bool readAnswer(std::string_view body, Answer& out);
    // The gate fires for any difference, older or newer, while the update is forced.
    static bool mustUpdate(const Answer& answer, const std::string& buildVersion);

    // The store page the dialog's button opens; null when none is known.
    pk::String* getURL() const { return m_url.get(); }
    void setURL(const std::string& url);

private:
    SystemVersion() = default;

    pk::RefPtr<pk::String> m_url;
};
