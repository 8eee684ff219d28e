#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "host/DesktopHost.h"

#include <cstdint>
#include <memory>

namespace host {

// Draws the desktop host's oldest open dialog as a modal panel over the running scene: a dimmed
// backdrop that swallows every touch, the title, the message and one button per answer.
// Pressing a button answers the dialog as the device's dialog would. The panel follows scene
// changes and shows the next dialog once one is answered.
class DialogPanel {
public:
    // Below every screen's priority, so the panel hears touches first; its buttons come first.
    static constexpr int kTouchPriority = -1000;
    static constexpr int kButtonTouchPriority = -1001;
    static constexpr int kZOrder = 1 << 20;
    static constexpr int kPanelTag = 990000;
    static constexpr int kTitleTag = 990001;
    static constexpr int kMessageTag = 990002;
    // Button i (0 the cancel button) carries kButtonTagBase + i.
    static constexpr int kButtonTagBase = 990100;

    // Observes `host` (which must outlive the panel) and checks the scene every frame.
    explicit DialogPanel(DesktopHost& host);
    ~DialogPanel();
    DialogPanel(const DialogPanel&) = delete;
    DialogPanel& operator=(const DialogPanel&) = delete;

    // Brings the shown panel in line with the open dialogs and the running scene.
    void refresh();
    // The panel node while one is shown.
    pk::Node* panel() const { return m_panel.get(); }

private:
    void show(const DesktopHost::Dialog& dialog, pk::Node* scene);
    void hide();

    DesktopHost& m_host;
    pk::RefPtr<pk::Node> m_panel;
    std::uint64_t m_shownSerial = 0;
    // Button callbacks run from the main queue; they check this is still alive.
    std::shared_ptr<DialogPanel*> m_self;
};

} // namespace host
