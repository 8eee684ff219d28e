#include "game/books/InquiryLayer.h"

#include "engine/scene/Scene.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/books/InformationRules.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"

pk::Scene* InquiryLayer::scene() {
    return ScreenFactory::scene<InquiryLayer>(nullptr);
}

pk::Scene* openInquiry() {
    return InquiryLayer::scene();
}

InquiryLayer* InquiryLayer::create() {
    return ScreenFactory::create<InquiryLayer>();
}

bool InquiryLayer::init() {
    if (!WebPageLayer::init()) {
        return false;
    }
    if (!NetWorkUtil::isConnect()) {
        m_delegates.setAlertDelegate(this);
        NativeAlertView::show(kOfflineTitle, kOfflineMessage, kOfflineDialogTag, this, kOfflineButton,
                              nullptr);
        // Still a success: this layer is the dialog's delegate and has to stay to receive the
        // button press.
        return true;
    }
    showPage(GameApp::settings().apiUrl(InformationRules::inquiryPath(BuildConfigUtil::isDebug())));
    return true;
}

void InquiryLayer::dialogButtonClickedCallback(int, int) {
    returnSoon();
}
