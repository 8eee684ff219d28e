#include "game/bridge/HostInbound.h"

#include "engine/base/MainQueue.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/SNSSystemUtil.h"

namespace {

template <class Work> void post(Work work) {
    pk::MainQueue::shared().post(std::move(work));
}

} // namespace

void HostInbound::dialogButtonClicked(int tag, int button) {
    post([tag, button] { NativeAlertView::dialogButtonClickedCallback(tag, button); });
}

void HostInbound::purchaseSucceeded(std::string productId) {
    post([productId = std::move(productId)] { CoinShop::purchasePaid(productId, ""); });
}

void HostInbound::purchasePaid(std::string productId, std::string token) {
    post([productId = std::move(productId), token = std::move(token)] {
        CoinShop::purchasePaid(productId, token);
    });
}

void HostInbound::purchaseCancelled() {
    post([] { InAppBilling::onCancel(); });
}

void HostInbound::webHomeButton() {
    post([] { CustomeWebUtil::pushHomeButtonAction(); });
}

void HostInbound::webPlayButton() {
    post([] { CustomeWebUtil::pushPlayButtonAction(); });
}

void HostInbound::webDownLoadButton() {
    post([] { CustomeWebUtil::pushDownLoadButtonAction(); });
}

void HostInbound::webError() {
    post([] { CustomeWebUtil::onShowError(); });
}

void HostInbound::unzipSucceeded(std::string path) {
    post([path = std::move(path)] { MiscUtil::unzipOnSuccess(path.c_str()); });
}

void HostInbound::social(SocialReport report) {
    // The member pointer is called on the shared object, which is looked up when the closure runs
    // and not when it is posted.
    post([report] { (SNSSystemUtil::sharedUtil()->*report)(); });
}

void HostInbound::social(SocialTextReport report, std::string text) {
    post([report, text = std::move(text)] { (SNSSystemUtil::sharedUtil()->*report)(text.c_str()); });
}
