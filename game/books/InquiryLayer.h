#pragma once

#include "engine/scene/Layer.h"
#include "game/bridge/CustomeWebUtilDelegate.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"

namespace pk {
class Scene;
}

// The help (inquiry) page in the host's web view; offline, a dialog says so. Either way the
// player comes back to the other menu.
class InquiryLayer : public pk::Layer, public CustomeWebUtilDelegate, public NativeAlertViewDelegate {
public:
    static constexpr int kOfflineDialogTag = 0;
    static constexpr const char* kOfflineTitle = "Offline";
    static constexpr const char* kOfflineMessage = "网络连接不上哦";
    static constexpr const char* kOfflineButton = "Close";
    static constexpr float kReturnDelay = 0.01f;

    static pk::Scene* scene();
    static InquiryLayer* create();
    bool init() override;
    void onExit() override;

    void replaceOtherLayer();

    void homeButtonAction() override;
    void onShowError() override;
    void dialogButtonClickedCallback(int tag, int button) override;

protected:
    friend class ScreenFactory;
    InquiryLayer() = default;

private:
    void returnSoon();

    DelegateSlot m_delegates;
};
