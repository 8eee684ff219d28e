#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollViewDelegate.h"

#include <string>

// Keeps a scroll from pressing the buttons it was started on. A screen with a menu of
// MenuItemImageEX buttons inside a scroll view calls scrolled() from its scroll-view delegate on
// every scroll report. The first report of a burst cancels the press under the finger (the first
// selected item gets setTouchCancel()); the burst ends after kQuietSeconds without a report, and
// the next scroll cancels again.
//
// Usually a member of the screen, with the screen as owner: the owner runs the quiet-period
// timer and must outlive this object. It can serve as the scroll view's delegate itself.
class ScrollCancel : public pk::ScrollViewDelegate {
public:
    static constexpr float kQuietSeconds = 0.15f;

    explicit ScrollCancel(pk::Node* owner, pk::Menu* menu = nullptr);
    ~ScrollCancel() override;
    ScrollCancel(const ScrollCancel&) = delete;
    ScrollCancel& operator=(const ScrollCancel&) = delete;

    // The menu inside the scroll content (retained); screens that rebuild their list set the new one.
    void setMenu(pk::Menu* menu);
    pk::Menu* getMenu() const { return m_menu.get(); }

    void scrolled();
    void scrollViewDidScroll(pk::ScrollView*) override { scrolled(); }
    // The quiet period is over.
    void scrollEnd();
    bool isScrolling() const { return m_scrolling; }

private:
    void cancelPress();

    pk::Node* m_owner;
    pk::RefPtr<pk::Menu> m_menu;
    std::string m_timerKey;
    bool m_scrolling = false;
};
