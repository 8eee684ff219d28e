#pragma once

#include "engine/scene/Layer.h"
#include "game/bridge/CustomeWebUtilDelegate.h"
#include "game/bridge/DelegateSlot.h"

#include <string>

// What the information and help pages share: the menu's backdrop behind the host's web view, the
// view's home button and load error leading back to the other menu a moment later.
class WebPageLayer : public pk::Layer, public CustomeWebUtilDelegate {
public:
    static constexpr float kReturnDelay = 0.01f;

    bool init() override;
    void onExit() override;

    void replaceOtherLayer();
    void homeButtonAction() override;
    void onShowError() override;

protected:
    WebPageLayer() = default;

    // Opens `url` in the web view with this page as its delegate.
    void showPage(const std::string& url);
    void returnSoon();

    DelegateSlot m_delegates;
};
