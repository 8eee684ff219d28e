/*
 * Turns touch events into calls on registered delegates in ascending priority order. The public
 * touch methods and cancelActiveTouch go through dispatch, which follows a single finger from its
 * beginning to its end or cancellation. Returning true from touchBegan marks a delegate as
 * claiming, and later phases reach claiming delegates alone. Callbacks may change the
 * registrations or cancel the touch, so dispatch walks a copy of the list and looks up the live
 * entry before calling.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/InputObserver.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace pk {

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
    if (m_active) {
        m_active->release();
    }
}

TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [&](const Handler& h) { return h.delegate == delegate; });
    return it == m_handlers.end() ? nullptr : &*it;
}

const TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate) const {
    return const_cast<TouchDispatcher*>(this)->findHandler(delegate);
}

void TouchDispatcher::sortHandlers() {
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler& a, const Handler& b) {
        // Lower priorities come first and equal ones keep registration order: priorities 0, -1, 0
        // added in that order are called second, first, third.
        return a.priority != b.priority ? a.priority < b.priority : a.sequence < b.sequence;
    });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) {
        return;
    }
    // Registering again updates the entry in place: there is no second retain, and the sequence
    // number and any claim stay as they were.
    if (Handler* existing = findHandler(delegate)) {
        existing->priority = priority;
        existing->swallows = swallowsTouches;
        sortHandlers();
        return;
    }
    Handler handler;
    handler.delegate = delegate;
    // Null for a delegate that is not also a Ref; such a delegate is held as a plain pointer and
    // not retained.
    handler.ref = dynamic_cast<Ref*>(delegate);
    if (handler.ref) {
        handler.ref->retain();
    }
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    handler.sequence = m_nextSequence++;
    m_handlers.push_back(handler);
    sortHandlers();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [&](const Handler& h) { return h.delegate == delegate; });
    if (it == m_handlers.end()) {
        return;
    }
    Ref* ref = it->ref;
    // The entry goes before the release, which may destroy the delegate; a call back here from its
    // destructor then finds nothing to remove.
    m_handlers.erase(it);
    if (ref) {
        ref->release();
    }
}

void TouchDispatcher::removeAllDelegates() {
    std::vector<Handler> handlers;
    handlers.swap(m_handlers);
    for (const Handler& h : handlers) {
        if (h.ref) {
            h.ref->release();
        }
    }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (Handler* h = findHandler(delegate)) {
        h->priority = priority;
        sortHandlers();
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return findHandler(delegate) != nullptr;
}

std::size_t TouchDispatcher::delegateCount() const {
    return m_handlers.size();
}

void TouchDispatcher::setDispatchEvents(bool dispatch) {
    if (!dispatch) {
        // Comes before the flag changes: dispatch drops events once it is false, and claiming
        // delegates would miss their cancellation.
        cancelActiveTouch();
    }
    m_dispatchEvents = dispatch;
}

void TouchDispatcher::touchBegan(int id, const Point& viewLocation) {
    dispatch(Phase::Began, id, viewLocation);
}
void TouchDispatcher::touchMoved(int id, const Point& viewLocation) {
    dispatch(Phase::Moved, id, viewLocation);
}
void TouchDispatcher::touchEnded(int id, const Point& viewLocation) {
    dispatch(Phase::Ended, id, viewLocation);
}
void TouchDispatcher::touchCancelled(int id, const Point& viewLocation) {
    dispatch(Phase::Cancelled, id, viewLocation);
}

void TouchDispatcher::cancelActiveTouch() {
    if (m_active) {
        dispatch(Phase::Cancelled, m_active->getID(), m_active->getLocationInView());
    }
}

void TouchDispatcher::dispatch(Phase phase, int id, const Point& viewLocation) {
    if (InputObserver* observer = InputObserver::current()) {
        // The observer also hears touches that are dropped below. The cast goes by number, so both
        // enums must order their phases alike.
        observer->touch(static_cast<InputObserver::TouchPhase>(phase), viewLocation, m_dispatchEvents);
    }
    if (!m_dispatchEvents) {
        return;
    }
    Point location = Director::sharedDirector()->convertToGL(viewLocation);
    if (phase == Phase::Began) {
        // A second finger is ignored while one is down: with id 1 active, the beginning of id 2
        // stops here and its moves and end fail the id check below.
        if (m_active) {
            return;
        }
        m_active = Touch::create(id, viewLocation, location);
        m_active->retain();
        for (Handler& h : m_handlers) {
            h.claimed = false;
        }
    } else {
        if (!m_active || m_active->getID() != id) {
            return;
        }
        m_active->moveTo(viewLocation, location);
    }
    // Keeps the touch alive for the whole walk, since a delegate may cancel it and so release
    // m_active.
    RefPtr<Touch> touch(m_active);

    // Walk a copy: delegates may register or leave while we call them. A delegate is called
    // only while it is still registered.
    std::vector<Handler> order = m_handlers;
    for (const Handler& entry : order) {
        Handler* live = findHandler(entry.delegate);
        // A delegate that left and joined again during the walk has a new sequence number and
        // waits for the next event.
        if (!live || live->sequence != entry.sequence) {
            continue;
        }
        TouchDelegate* delegate = entry.delegate;
        // Kept alive through its call even if it leaves the dispatcher.
        RefPtr<Ref> keep(entry.ref);
        bool stop = false;
        switch (phase) {
        case Phase::Began:
            if (delegate->touchBegan(touch.get())) {
                // Looked up again because touchBegan may have changed m_handlers, leaving `live`
                // dangling.
                if (Handler* h = findHandler(delegate); h && h->sequence == entry.sequence) {
                    h->claimed = true;
                }
                stop = entry.swallows;
            }
            break;
        case Phase::Moved:
            if (live->claimed) {
                delegate->touchMoved(touch.get());
            }
            break;
        case Phase::Ended:
            if (live->claimed) {
                delegate->touchEnded(touch.get());
            }
            break;
        case Phase::Cancelled:
            if (live->claimed) {
                delegate->touchCancelled(touch.get());
            }
            break;
        }
        if (stop) {
            break;
        }
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // A cancellation made inside a callback has already released the touch and cleared
        // m_active; the comparison prevents a second release.
        if (m_active == touch.get()) {
            m_active->release();
            m_active = nullptr;
        }
        for (Handler& h : m_handlers) {
            h.claimed = false;
        }
    }
}

} // namespace pk
