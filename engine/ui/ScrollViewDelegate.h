#pragma once

namespace pk {

class ScrollView;

// Told of every change of a scroll view's content offset: drags, deceleration, animations and
// direct calls alike.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    // The views do not zoom; kept for delegates that answer it.
    virtual void scrollViewDidZoom(ScrollView*) {}
};

} // namespace pk
