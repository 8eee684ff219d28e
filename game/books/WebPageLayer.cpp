/*
 * Puts a backdrop behind a web view and leads back to the other menu. A subclass calls showPage(),
 * which makes this layer the web delegate; the home button and a load error both end in
 * returnSoon(), whose timer runs replaceOtherLayer().
 */
#include "game/books/WebPageLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Screens.h"
#include "game/bridge/CustomeWebUtil.h"

namespace {

constexpr const char* kReturnKey = "WebPageLayer.return";

} // namespace

bool WebPageLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    // Seen while the page loads, and after the view has closed.
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* back = pk::Sprite::create("other_back.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back);
    return true;
}

void WebPageLayer::onExit() {
    // The timer's callback holds a bare this, so a pending return is cancelled when the layer
    // leaves.
    unschedule(kReturnKey);
    m_delegates.release();
    pk::Layer::onExit();
}

void WebPageLayer::showPage(const std::string& url) {
    m_delegates.setWebDelegate(this);
    CustomeWebUtil::showWebView(url.c_str(), this);
}

void WebPageLayer::replaceOtherLayer() {
    if (pk::Scene* other = openOtherMenu()) {
        pk::Director::sharedDirector()->replaceScene(other);
    }
}

void WebPageLayer::returnSoon() {
    // Cancelling first leaves one pending return when a load error and a home tap come close
    // together; the later one restarts the delay.
    unschedule(kReturnKey);
    scheduleOnce([this](float) { replaceOtherLayer(); }, kReturnKey, kReturnDelay);
}

void WebPageLayer::homeButtonAction() {
    returnSoon();
}

void WebPageLayer::onShowError() {
    returnSoon();
}
