/*
 * Observers are shared records in one list, and a post walks a copy of that list. Removal erases a
 * record and also clears its alive flag, which is how a post already under way learns to skip it.
 * Nothing here takes a lock, so all calls must come from one thread.
 */
#include "engine/io/NotificationCenter.h"

#include "engine/base/RefPtr.h"

#include <algorithm>

namespace pk {

// Holds either a selector or a function; postNotification tells which by whether the selector is
// null. Both pointers are plain and keep nothing alive.
struct NotificationCenter::Observer {
    Ref* target = nullptr;
    SelCallFuncO selector = nullptr;
    std::function<void(Ref*)> function;
    std::string name;
    Ref* object = nullptr;
    bool alive = true;
};

NotificationCenter* NotificationCenter::sharedNotificationCenter() {
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const auto& o) { return o->alive && o->target == target && o->name == name; });
}

void NotificationCenter::addObserver(Ref* target, SelCallFuncO selector, const std::string& name,
                                     Ref* object) {
    if (!target || !selector || hasObserver(target, name)) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->selector = selector;
    observer->name = name;
    observer->object = object;
    m_observers.push_back(std::move(observer));
}

// Unlike the selector form this accepts a null target. All null targets count as the same one, so
// a second such observer for a name is ignored.
void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name,
                                     Ref* object) {
    if (!callback || hasObserver(target, name)) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->function = std::move(callback);
    observer->name = name;
    observer->object = object;
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const Ref* target, const std::string& name) {
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        if (o->target == target && o->name == name) {
            // A running post may still hold this record in its copy, so erasing it from the list
            // is not enough.
            o->alive = false;
            return true;
        }
        return false;
    });
}

int NotificationCenter::removeAllObservers(const Ref* target) {
    int removed = 0;
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        if (o->target == target) {
            o->alive = false;
            ++removed;
            return true;
        }
        return false;
    });
    return removed;
}

void NotificationCenter::removeEverything() {
    for (const auto& o : m_observers) {
        // Flags are cleared before the list is, while the records can still be reached from here.
        o->alive = false;
    }
    m_observers.clear();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A copy: observers may come and go while they are called.
    std::vector<std::shared_ptr<Observer>> observers = m_observers;
    for (const auto& o : observers) {
        if (!o->alive || o->name != name) {
            continue;
        }
        // Filters only when both sides name an object; an observer without one hears every post of
        // the name.
        if (o->object && object && o->object != object) {
            continue;
        }
        if (o->selector) {
            // Holds the target for the length of the call, in case its own callback gives up the
            // last other reference.
            RefPtr<Ref> keep(o->target);
            (o->target->*o->selector)(object);
        } else {
            auto function = o->function;
            function(object);
        }
    }
}

} // namespace pk
