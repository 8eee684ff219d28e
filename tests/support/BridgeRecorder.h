/*
 * Stands in for five bridge delegates at once and turns each callback into a line of text appended
 * to one shared list. Since every interface writes to the same list, a test can check the order of
 * calls across them as well as their arguments. take() empties the list between steps.
 */
#pragma once

// A delegate for every native-bridge callback that records each call as one line, for the tests
// that drive the bridge through a host. Header-only: the including test links game_bridge.

#include "game/bridge/CustomeWebUtilDelegate.h"
#include "game/bridge/InAppBillingDelegate.h"
#include "game/bridge/MiscUtilDelegate.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/bridge/SNSSystemUtilDelegate.h"

#include <string>
#include <vector>

namespace pk::test {

class BridgeRecorder : public NativeAlertViewDelegate,
                       public InAppBillingDelegate,
                       public CustomeWebUtilDelegate,
                       public SNSSystemUtilDelegate,
                       public MiscUtilDelegate {
public:
    std::vector<std::string> calls;

    // The calls so far, leaving none behind.
    std::vector<std::string> take() {
        // Swapping with an empty vector hands the lines over without copying the strings and
        // leaves calls empty for the next step.
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    void dialogButtonClickedCallback(int tag, int button) override {
        // Tag 7 with button 1 is recorded as "dialog 7 1".
        calls.push_back("dialog " + std::to_string(tag) + " " + std::to_string(button));
    }
    // The label is made a std::string first because two char pointers cannot be added. The text is
    // copied into the line, so the caller's pointer need not outlive the call, but it must not be
    // null.
    void onSuccess(const char* productId) override { calls.push_back(std::string("success ") + productId); }
    void onPending(const char* productId) override { calls.push_back(std::string("pending ") + productId); }
    void onCancel() override { calls.push_back("cancel"); }
    void homeButtonAction() override { calls.push_back("home"); }
    void playButtonAction() override { calls.push_back("play"); }
    void downLoadButtonAction() override { calls.push_back("download"); }
    void onShowError() override { calls.push_back("web error"); }
    // From here to onSNSSendCancel the label is the callback's own name, unlike the short words
    // above, so expected lines must use the matching style.
    void onFBLoginSuccess(const char* name) override {
        calls.push_back(std::string("onFBLoginSuccess ") + name);
    }
    void onFBLoginCancel() override { calls.push_back("onFBLoginCancel"); }
    void onFBSendComplete() override { calls.push_back("onFBSendComplete"); }
    void onFBSendError() override { calls.push_back("onFBSendError"); }
    // The JSON is kept exactly as received, so a comparison also depends on its spacing and key
    // order.
    void onFBRequestComplete(const char* json) override {
        calls.push_back(std::string("onFBRequestComplete ") + json);
    }
    void onFBRequestError() override { calls.push_back("onFBRequestError"); }
    void onTWLoginSuccess(const char* name) override {
        calls.push_back(std::string("onTWLoginSuccess ") + name);
    }
    void onTWLoginCancel() override { calls.push_back("onTWLoginCancel"); }
    void onTWSendComplete() override { calls.push_back("onTWSendComplete"); }
    void onTWSendError() override { calls.push_back("onTWSendError"); }
    void onSNSSendCancel() override { calls.push_back("onSNSSendCancel"); }
    void unzipOnSuccess(const char* path) override { calls.push_back(std::string("unzip ") + path); }
};

} // namespace pk::test
