#include "host/WebViewPanel.h"

#include "engine/io/UrlRedaction.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "host/PanelParts.h"

namespace host {

namespace {
constexpr const char* kScheduleKey = "host.WebViewPanel";
constexpr float kBoxWidthFraction = 0.84f;
constexpr float kTitleSize = 32;
constexpr float kAddressSize = 22;
constexpr float kNoteSize = 24;
} // namespace

WebViewPanel::WebViewPanel(DesktopHost& host) : m_host(host), m_self(std::make_shared<WebViewPanel*>(this)) {
    pk::Director::sharedDirector()->getScheduler()->schedule([this](float) { refresh(); }, nullptr,
                                                             kScheduleKey, 0, pk::kRepeatForever, 0, false);
}

WebViewPanel::~WebViewPanel() {
    pk::Director::sharedDirector()->getScheduler()->unschedule(kScheduleKey, nullptr);
    hide();
}

void WebViewPanel::refresh() {
    // A scene about to replace the running one gets the panel before it first shows.
    pk::Director* director = pk::Director::sharedDirector();
    pk::Scene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    if (!m_host.webViewUrl() || scene == nullptr) {
        hide();
        return;
    }
    if (m_panel && m_shownSerial == m_host.webViewSerial() && m_panel->getParent() == scene) {
        return;
    }
    hide();
    show(scene);
}

void WebViewPanel::hide() {
    if (m_panel) {
        m_panel->removeFromParent();
        m_panel = nullptr;
    }
    m_shownSerial = 0;
}

bool WebViewPanel::backKey() {
    if (!m_panel || !m_host.webViewUrl() || !m_host.pendingDialogs().empty()) {
        return false;
    }
    press(DesktopHost::WebButton::Home);
    return true;
}

void WebViewPanel::press(DesktopHost::WebButton button) {
    m_host.pressWebButton(button);
    refresh();
}

void WebViewPanel::show(pk::Node* scene) {
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    const float boxWidth = win.width * kBoxWidthFraction;
    const float textWidth = boxWidth - 2 * PanelParts::kMargin;

    pk::LayerColor* backdrop = PanelParts::backdrop(kTouchPriority);
    backdrop->setTag(kPanelTag);

    pk::Label* title = pk::Label::create("Web page", PanelParts::kFont, kTitleSize);
    pk::Label* address = pk::Label::create(pk::UrlRedaction::redact(*m_host.webViewUrl()), PanelParts::kFont,
                                           kAddressSize, pk::Size{textWidth, 0}, pk::TextAlignment::Center);
    address->setTag(kAddressTag);
    const char* note = !m_host.settings().openBrowser ? "(desktop stand-in) The page is shown here only."
                       : m_host.webViewInBrowser()    ? "(desktop stand-in) The page is open in your browser."
                                                   : "(desktop stand-in) The browser could not be started.";
    pk::Label* noteLabel = pk::Label::create(note, PanelParts::kFont, kNoteSize, pk::Size{textWidth, 0},
                                             pk::TextAlignment::Center);
    noteLabel->setTag(kNoteTag);

    struct Entry {
        const char* title;
        DesktopHost::WebButton button;
        int tag;
    };
    const Entry entries[] = {
        {"Play (the page's play button)", DesktopHost::WebButton::Play, kPlayTag},
        {"Download (the page's download button)", DesktopHost::WebButton::DownLoad, kDownLoadTag},
        {"Home or Esc (back to the game)", DesktopHost::WebButton::Home, kHomeTag}};
    const float buttons = static_cast<float>(std::size(entries));
    const float buttonsHeight = buttons * PanelParts::kButtonHeight + (buttons - 1) * PanelParts::kButtonGap;
    const float titleHeight = title->getContentSize().height;
    const float addressHeight = address->getContentSize().height;
    const float noteHeight = noteLabel->getContentSize().height;
    const float gap = PanelParts::kMargin / 2;
    const float boxHeight = PanelParts::kMargin + titleHeight + gap + addressHeight + gap + noteHeight +
                            PanelParts::kMargin + buttonsHeight + PanelParts::kMargin;
    const float left = (win.width - boxWidth) / 2;
    const float bottom = (win.height - boxHeight) / 2;
    pk::LayerColor* box = PanelParts::box(boxWidth, boxHeight);
    box->setPosition(left, bottom);
    backdrop->addChild(box);

    float y = bottom + boxHeight - PanelParts::kMargin;
    for (pk::Label* label : {title, address, noteLabel}) {
        const float height = label->getContentSize().height;
        label->setColor(pk::Color3B{0, 0, 0});
        label->setPosition(win.width / 2, y - height / 2);
        backdrop->addChild(label);
        y -= height + gap;
    }

    pk::Menu* menu = pk::Menu::create();
    menu->setTouchPriority(kButtonTouchPriority);
    std::weak_ptr<WebViewPanel*> self = m_self;
    for (const Entry& entry : entries) {
        DesktopHost::WebButton button = entry.button;
        pk::MenuItem* item = PanelParts::button(entry.title, textWidth, [self, button] {
            if (auto alive = self.lock()) {
                (*alive)->press(button);
            }
        });
        item->setTag(entry.tag);
        menu->addChild(item);
    }
    menu->alignItemsVerticallyWithPadding(PanelParts::kButtonGap);
    menu->setPosition(win.width / 2, bottom + PanelParts::kMargin + buttonsHeight / 2);
    backdrop->addChild(menu);

    scene->addChild(backdrop, kZOrder);
    m_panel = backdrop;
    m_shownSerial = m_host.webViewSerial();
}

} // namespace host
