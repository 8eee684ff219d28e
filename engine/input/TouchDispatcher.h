#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace pk {

class Ref;
class Touch;
class TouchDelegate;

// Targeted touch dispatch. A touch's beginning is offered to delegates by priority (lower
// numbers first; equal priorities in the order they were added). A delegate that claims it and
// swallows ends the offer; a non-swallowing claimer lets it go on. Moves, the end and a
// cancellation go to the claimers only, in the same order.
//
// One touch at a time: while a touch is down, other fingers are ignored.
//
// Delegates added or removed while a touch is being dispatched take effect safely: a removed
// delegate hears nothing more (not even later in the same dispatch), an added one starts with
// the next touch. Delegates that are also Refs are retained while registered; any delegate
// leaves the dispatcher when it is destroyed.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Adding a delegate twice only updates its priority and swallowing.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;
    std::size_t delegateCount() const;

    // Off during scene transitions: input is dropped and a touch in progress is cancelled.
    void setDispatchEvents(bool dispatch);
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // Input from the host, in window pixels (origin top left); converted through the director.
    void touchBegan(int id, const Point& viewLocation);
    void touchMoved(int id, const Point& viewLocation);
    void touchEnded(int id, const Point& viewLocation);
    void touchCancelled(int id, const Point& viewLocation);
    // Cancels the touch in progress, if any (e.g. when the app goes to the background).
    void cancelActiveTouch();
    bool hasActiveTouch() const { return m_active != nullptr; }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate = nullptr;
        // The delegate as a Ref when it is one (retained while registered).
        Ref* ref = nullptr;
        int priority = 0;
        bool swallows = false;
        bool claimed = false;
        std::uint64_t sequence = 0;
    };

    Handler* findHandler(const TouchDelegate* delegate);
    const Handler* findHandler(const TouchDelegate* delegate) const;
    void sortHandlers();
    void dispatch(Phase phase, int id, const Point& viewLocation);

    std::vector<Handler> m_handlers;
    std::uint64_t m_nextSequence = 0;
    Touch* m_active = nullptr;
    bool m_dispatchEvents = true;
};

} // namespace pk
