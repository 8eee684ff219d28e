#pragma once

#include "engine/Forward.h"
#include "game/books/WebPageLayer.h"
#include "game/bridge/NativeAlertViewDelegate.h"

// The help (inquiry) page in the host's web view; offline, a dialog says so. Either way the
// player comes back to the other menu. The page's play and download buttons do nothing here.
class InquiryLayer : public WebPageLayer, public NativeAlertViewDelegate {
public:
    static constexpr int kOfflineDialogTag = 0;
    static constexpr const char* kOfflineTitle = "Offline";
    static constexpr const char* kOfflineMessage = "网络连接不上哦";
    static constexpr const char* kOfflineButton = "Close";

    static pk::Scene* scene();
    static InquiryLayer* create();
    bool init() override;

    void dialogButtonClickedCallback(int tag, int button) override;

protected:
    friend class ScreenFactory;
    InquiryLayer() = default;
};
