/*
 * Shows the host's oldest open dialog as a panel on the scene, one dialog at a time. Dialog
 * changes reported by the host and a repeating scheduler callback both lead to a refresh, which
 * compares the dialog and scene with what is shown and rebuilds the panel only when they differ.
 * Pressing a button sends its index back to the host, which owns the dialogs; the panel keeps just
 * the serial of the one on display. The host must outlive the panel, whose destructor still calls
 * it.
 */
#include "host/DialogPanel.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "host/PanelParts.h"

#include <algorithm>

namespace host {

namespace {
constexpr const char* kScheduleKey = "host.DialogPanel";
constexpr const char* kFont = PanelParts::kFont;
constexpr float kMargin = PanelParts::kMargin;
constexpr float kButtonHeight = PanelParts::kButtonHeight;
constexpr float kButtonGap = PanelParts::kButtonGap;
constexpr float kBoxWidthFraction = 0.8f;
constexpr float kTitleSize = 32;
constexpr float kMessageSize = 28;

} // namespace

DialogPanel::DialogPanel(DesktopHost& host) : m_host(host), m_self(std::make_shared<DialogPanel*>(this)) {
    m_host.setDialogObserver([this] { refresh(); });
    // The observer hears only of dialogs, so this repeating check is what moves the panel when the
    // scene changes.
    pk::Director::sharedDirector()->getScheduler()->schedule([this](float) { refresh(); }, nullptr,
                                                             kScheduleKey, 0, pk::kRepeatForever, 0, false);
}

DialogPanel::~DialogPanel() {
    // Both callbacks capture this, so they must be gone before the object is.
    m_host.setDialogObserver(nullptr);
    pk::Director::sharedDirector()->getScheduler()->unschedule(kScheduleKey, nullptr);
    hide();
}

void DialogPanel::refresh() {
    // A scene about to replace the running one gets the panel before it first shows.
    pk::Director* director = pk::Director::sharedDirector();
    pk::Scene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    const auto& dialogs = m_host.pendingDialogs();
    if (dialogs.empty() || scene == nullptr) {
        hide();
        return;
    }
    const DesktopHost::Dialog& oldest = dialogs.front();
    // The serial is compared because two dialogs can share a tag; the parent check catches a panel
    // left on an earlier scene.
    if (m_panel && m_shownSerial == oldest.serial && m_panel->getParent() == scene) {
        return;
    }
    hide();
    show(oldest, scene);
}

void DialogPanel::hide() {
    if (m_panel) {
        m_panel->removeFromParent();
        m_panel = nullptr;
    }
    // Serials start at 1, so 0 matches no dialog.
    m_shownSerial = 0;
}

void DialogPanel::show(const DesktopHost::Dialog& dialog, pk::Node* scene) {
    pk::Size win = pk::Director::sharedDirector()->getWinSize();
    float boxWidth = win.width * kBoxWidthFraction;
    float textWidth = boxWidth - 2 * kMargin;

    pk::LayerColor* backdrop = PanelParts::backdrop(kTouchPriority);
    backdrop->setTag(kPanelTag);

    pk::Label* title =
        pk::Label::create(dialog.title, kFont, kTitleSize, pk::Size{textWidth, 0}, pk::TextAlignment::Center);
    pk::Label* message = pk::Label::create(dialog.message, kFont, kMessageSize, pk::Size{textWidth, 0},
                                           pk::TextAlignment::Center);
    title->setTag(kTitleTag);
    message->setTag(kMessageTag);
    // An empty title takes no height, and the half margin below it is dropped too.
    float titleHeight = dialog.title.empty() ? 0 : title->getContentSize().height;
    float messageHeight = message->getContentSize().height;
    auto buttons = static_cast<float>(dialog.buttons.size());
    // Three buttons need three heights and two gaps; max keeps zero buttons from giving a negative
    // gap.
    float buttonsHeight = buttons * kButtonHeight + std::max(0.0f, buttons - 1) * kButtonGap;
    float boxHeight = kMargin + titleHeight + (titleHeight > 0 ? kMargin / 2 : 0) + messageHeight + kMargin +
                      buttonsHeight + kMargin;

    float left = (win.width - boxWidth) / 2;
    float bottom = (win.height - boxHeight) / 2;
    pk::LayerColor* box = PanelParts::box(boxWidth, boxHeight);
    box->setPosition(left, bottom);
    backdrop->addChild(box);

    // y starts at the top of the text area and moves down; each label is placed by its centre,
    // half its height below y.
    float y = bottom + boxHeight - kMargin;
    title->setColor(pk::Color3B{0, 0, 0});
    title->setPosition(win.width / 2, y - titleHeight / 2);
    title->setVisible(titleHeight > 0);
    backdrop->addChild(title);
    y -= titleHeight + (titleHeight > 0 ? kMargin / 2 : 0);
    message->setColor(pk::Color3B{0, 0, 0});
    message->setPosition(win.width / 2, y - messageHeight / 2);
    backdrop->addChild(message);

    pk::Menu* menu = pk::Menu::create();
    menu->setTouchPriority(kButtonTouchPriority);
    float buttonWidth = boxWidth - 2 * kMargin;
    // The weak pointer expires with the panel, so a press arriving later does nothing.
    std::weak_ptr<DialogPanel*> self = m_self;
    for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
        const std::string& label = dialog.buttons[i];
        // Tag and index are copied because the dialog belongs to the host's list and may be gone
        // by the time of the press. The tag is enough to find it: the oldest dialog of all is also
        // the oldest with its tag.
        int tag = dialog.tag;
        int button = static_cast<int>(i);
        pk::MenuItem* item = PanelParts::button(label, buttonWidth, [self, tag, button] {
            if (auto alive = self.lock()) {
                (*alive)->m_host.answerDialog(tag, button);
            }
        });
        item->setTag(kButtonTagBase + button);
        menu->addChild(item);
    }
    menu->alignItemsVerticallyWithPadding(kButtonGap);
    menu->setPosition(win.width / 2, bottom + kMargin + buttonsHeight / 2);
    backdrop->addChild(menu);

    scene->addChild(backdrop, kZOrder);
    m_panel = backdrop;
    m_shownSerial = dialog.serial;
}

} // namespace host
