#pragma once

namespace pk {

class Touch;

// Receives one touch at a time from the touch dispatcher. touchBegan returns true to claim the
// touch: only a claiming delegate hears its moves, end and cancellation. A delegate destroyed
// while registered leaves the director's dispatcher.
class TouchDelegate {
public:
    virtual ~TouchDelegate();

    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);
};

} // namespace pk
