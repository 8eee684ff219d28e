/*
 * Fetches a small JSON file from the content host and compares the version it names with the
 * running build. The request's callback leads to parsing, then to storing the page address, then
 * to the version decision and, if needed, the dialog. The dialog's button comes back later through
 * the delegate callback, which reads the address stored earlier. That address is the only state
 * kept between checks.
 */
#include "game/app/SystemVersion.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/JsonReader.h"
#include "engine/io/UrlRedaction.h"
#include "game/app/GameApp.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The parts between the dots; empty parts are skipped, as a tokeniser would.
std::vector<std::string_view> versionParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            // The last part ends at the text's end; start then becomes size + 1, which ends the
            // loop.
            dot = text.size();
        }
        if (dot > start) {
            parts.push_back(text.substr(start, dot - start));
        }
        start = dot + 1;
    }
    return parts;
}

// The leading decimal number of `part` (after blanks and a sign), 0 when there is none; huge
// numbers saturate instead of overflowing.
long long partValue(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) {
        negative = part[i] == '-';
        ++i;
    }
    constexpr long long kCap = std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); ++i) {
        // Capping at each digit keeps the product small: at most 2147483647 * 10 + 9, which a long
        // long holds. "12b" reads as 12, since the loop stops at the first non-digit.
        value = std::min(kCap, value * 10 + (part[i] - '0'));
    }
    return negative ? -value : value;
}

} // namespace

SystemVersion* SystemVersion::sharedInstance() {
    // Lives as long as the process.
    static SystemVersion* instance = new SystemVersion();
    return instance;
}

void SystemVersion::checkUpdate() {
    // Without a network no request is made, and an address from an earlier answer stays stored.
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    pk::HttpRequest request;
    request.setUrl(GameApp::settings().contentUrl(BuildConfigUtil::isDebug() ? kDebugPath : kReleasePath));
    request.setTag("forceupdate");
    request.setConnectTimeout(kConnectTimeout);
    request.setTimeout(kTimeout);
    // The limit is 64 << 10, or 65536 bytes.
    request.setMaxBodyBytes(kMaxAnswerBytes);
    // Held until the answer has been read (or dropped unheard).
    request.setCallback([self = pk::RefPtr<SystemVersion>(this)](const pk::HttpResponse& response) {
        self->didFinishedRequest(response);
    });
    pk::HttpClient::getInstance()->send(std::move(request));
}

void SystemVersion::didFinishedRequest(const pk::HttpResponse& response) {
    if (!response.succeed || response.body.empty()) {
        pk::Log::debug("version gate: no answer");
        return;
    }
    Answer answer;
    if (!readAnswer(response.body, answer)) {
        pk::Log::debug("version gate: the answer is not a force-update file");
        return;
    }
    // Stored before the decision because the dialog's button reads it later. It is replaced even
    // when no update is due, and an answer without a page clears the old address.
    setURL(answer.url);
    if (mustUpdate(answer, MiscUtil::getApplicationVersion())) {
        forceupdate();
    }
}

bool SystemVersion::readAnswer(std::string_view body, Answer& out) {
    pk::RefPtr<pk::Dictionary> root(pk::JsonReader::dictionaryWithString(body, "force-update file"));
    if (!root) {
        return false;
    }
    pk::Value* force = root->objectForKey("force_update");
    pk::Value* latest = root->objectForKey("latest_version");
    // Both fields are checked for presence and type before `out` is written, so a rejected file
    // leaves it unchanged.
    if (!force || force->type() != pk::Value::Type::Float || !latest ||
        latest->type() != pk::Value::Type::String) {
        return false;
    }
    out.force = force->asBool();
    out.latestVersion = latest->asString();
    pk::Value* url = root->objectForKey("url");
    // The page is optional: a missing or non-string "url" becomes "" and the answer still counts.
    out.url = url && url->type() == pk::Value::Type::String ? url->asString() : std::string();
    return true;
}

bool SystemVersion::mustUpdate(const Answer& answer, const std::string& buildVersion) {
    // Build "1.3" against latest "1.2" compares as 1, so a forced answer fires there too; "1.2"
    // against "1.2.0" compares as 0 and does not.
    return answer.force && compareVersion(buildVersion.c_str(), answer.latestVersion.c_str()) != 0;
}

int SystemVersion::compareVersion(const char* a, const char* b) {
    // Null is read as an empty version, which has no parts and so equals "0".
    const std::string_view left = a ? a : "";
    const std::string_view right = b ? b : "";
    if (left == right) {
        return 0;
    }
    const std::vector<std::string_view> x = versionParts(left);
    const std::vector<std::string_view> y = versionParts(right);
    // Parts are compared as numbers, and the first difference decides: "1.10" against "1.9" gives
    // 1, because 10 is greater than 9. The shorter version is padded with zeros up to the longer
    // one's length.
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const long long p = i < x.size() ? partValue(x[i]) : 0;
        const long long q = i < y.size() ? partValue(y[i]) : 0;
        if (p != q) {
            return p < q ? -1 : 1;
        }
    }
    return 0;
}

void SystemVersion::forceupdate() {
    // The dialog gets `this` as its delegate; the single instance is never deleted, so the pointer
    // stays valid however late the button is pressed.
    NativeAlertView::show(kDialogTitle, kDialogMessage, kDialogTag, this, kDialogButton, nullptr);
}

void SystemVersion::dialogButtonClickedCallback(int, int) {
    // The game goes on; the store page is only offered.
    if (!m_url || m_url->value().empty()) {
        return;
    }
    // The address comes from the downloaded file, so its kind is checked before it goes to the
    // browser.
    if (!IntentUtil::isWebOrStoreAddress(m_url->value())) {
        pk::Log::debugf("SystemVersion: not opened, not a web or store address: %s",
                        pk::UrlRedaction::redact(m_url->value()).c_str());
        return;
    }
    IntentUtil::launchBrowser(m_url->value().c_str());
}

void SystemVersion::setURL(const std::string& url) {
    if (m_url && m_url->value() == url) {
        return;
    }
    // An empty address is kept as null, so getURL() gives null when no page is known.
    m_url = url.empty() ? nullptr : pk::RefPtr<pk::String>(pk::String::create(url));
}
