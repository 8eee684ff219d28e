#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pk {

using SelCallFuncO = void (Ref::*)(Ref*);

} // namespace pk

#ifndef callfuncO_selector
#define callfuncO_selector(SELECTOR) static_cast<pk::SelCallFuncO>(&SELECTOR)
#endif

namespace pk {

// Named notifications on the main thread. An observer is a target (not retained: remove it
// before it dies), a callback, a name and an optional object: an observer with an object hears
// only posts of that object or posts without one. Observers run in the order they were added;
// one removed while a post is under way does not run afterwards, one added during a post first
// hears the next post.
class NotificationCenter {
public:
    static NotificationCenter* sharedNotificationCenter();

    // A second observer with the same target and name is ignored.
    void addObserver(Ref* target, SelCallFuncO selector, const std::string& name, Ref* object = nullptr);
    void addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name,
                     Ref* object = nullptr);
    void removeObserver(const Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(const Ref* target);
    void removeEverything();
    bool hasObserver(const Ref* target, const std::string& name) const;

    void postNotification(const std::string& name) { postNotification(name, nullptr); }
    void postNotification(const std::string& name, Ref* object);

private:
    struct Observer;
    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace pk
