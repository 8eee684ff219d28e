#include "game/books/InquiryLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/books/InformationRules.h"
#include "game/books/OtherLayer.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"

#include <string>

namespace {

constexpr const char* kReturnKey = "InquiryLayer.return";

} // namespace

pk::Scene* InquiryLayer::scene() {
    return ScreenFactory::scene<InquiryLayer>(nullptr);
}

InquiryLayer* InquiryLayer::create() {
    return ScreenFactory::create<InquiryLayer>();
}

bool InquiryLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* back = pk::Sprite::create("other_back.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back);

    if (!NetWorkUtil::isConnect()) {
        m_delegates.setAlertDelegate(this);
        NativeAlertView::show(kOfflineTitle, kOfflineMessage, kOfflineDialogTag, this, kOfflineButton,
                              nullptr);
        return true;
    }
    const std::string url =
        GameApp::settings().apiUrl(InformationRules::inquiryPath(BuildConfigUtil::isDebug()));
    m_delegates.setWebDelegate(this);
    CustomeWebUtil::showWebView(url.c_str(), this);
    return true;
}

void InquiryLayer::onExit() {
    unschedule(kReturnKey);
    m_delegates.release();
    pk::Layer::onExit();
}

void InquiryLayer::replaceOtherLayer() {
    if (pk::Scene* other = OtherLayer::scene()) {
        pk::Director::sharedDirector()->replaceScene(other);
    }
}

void InquiryLayer::returnSoon() {
    unschedule(kReturnKey);
    scheduleOnce([this](float) { replaceOtherLayer(); }, kReturnKey, kReturnDelay);
}

void InquiryLayer::homeButtonAction() {
    returnSoon();
}

void InquiryLayer::onShowError() {
    returnSoon();
}

void InquiryLayer::dialogButtonClickedCallback(int, int) {
    returnSoon();
}
