#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "host/DesktopHost.h"

#include <cstdint>
#include <memory>

namespace host {

// Draws the desktop host's open web view as a panel over the running scene, as the device's view
// covers the game: the page's address, whether the browser shows it too, and the view's own
// buttons (home, the page's play and download), which answer as the device's do. Home closes the
// view and the panel with it. A dialog opened meanwhile shows over the panel. The panel follows
// scene changes.
class WebViewPanel {
public:
    // After the dialog panel's, so a dialog hears touches first.
    static constexpr int kTouchPriority = -998;
    static constexpr int kButtonTouchPriority = -999;
    static constexpr int kZOrder = (1 << 20) - 1;
    static constexpr int kPanelTag = 991000;
    static constexpr int kAddressTag = 991001;
    static constexpr int kNoteTag = 991002;
    static constexpr int kHomeTag = 991100;
    static constexpr int kPlayTag = 991101;
    static constexpr int kDownLoadTag = 991102;

    // Watches `host` (which must outlive the panel) every frame.
    explicit WebViewPanel(DesktopHost& host);
    ~WebViewPanel();
    WebViewPanel(const WebViewPanel&) = delete;
    WebViewPanel& operator=(const WebViewPanel&) = delete;

    // Brings the shown panel in line with the web view and the running scene.
    void refresh();
    // The back key (Escape in the window) does what Home does, as the device's back key closes its
    // view. Not while a dialog is open over the panel: that is the player's to answer. False when
    // no panel took it.
    bool backKey();
    // The panel node while one is shown.
    pk::Node* panel() const { return m_panel.get(); }

private:
    void show(pk::Node* scene);
    void hide();
    void press(DesktopHost::WebButton button);

    DesktopHost& m_host;
    pk::RefPtr<pk::Node> m_panel;
    std::uint64_t m_shownSerial = 0;
    // Button presses run from the main queue; they check this is still alive.
    std::shared_ptr<WebViewPanel*> m_self;
};

} // namespace host
