#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace pk {

class MenuItem;

// A layer of menu items that takes touches at its own priority (kDefaultTouchPriority unless
// set) and swallows the touches it claims. It claims a touch that begins on an enabled, visible
// item and follows it: the item under the finger is selected, one the finger leaves is
// unselected and selected again when the finger comes back, and lifting the finger on an item
// activates it. A touch that begins off every item is left to whatever lies below.
//
// Like a layer it covers the design area and ignores its anchor, but it starts at the centre of
// the window, so items placed at (0, 0) sit in the middle.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    // Null entries are skipped.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    template <class... Items> static Menu* create(MenuItem* first, Items*... rest) {
        return createWithItems({first, rest...});
    }
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    // Stacks the items top to bottom (left to right) around the menu's origin.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The item the current touch is on, or null.
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }
    bool isTrackingTouch() const { return m_tracking; }
    // Lets the current touch go without activating anything: its item is unselected and lifting
    // the finger does nothing. For containers that turn a press into a scroll.
    void cancelTouch();
    // The topmost enabled, visible item under a world point (none where a clipping scroll view
    // hides the point).
    MenuItem* itemAtWorldPoint(const Point& world) const;
    std::vector<MenuItem*> getItems() const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    void select(MenuItem* item);

    bool m_enabled = true;
    bool m_tracking = false;
    RefPtr<MenuItem> m_selectedItem;
};

} // namespace pk
