#include "engine/scene/Scheduler.h"

#include "engine/base/RefPtr.h"

#include <algorithm>
#include <iterator>

namespace pk {

namespace {

// Float frame times summed over a second land a hair short of it; this keeps a 1-second timer
// from slipping a frame.
constexpr double kTimeEpsilon = 1e-5;

} // namespace

struct Scheduler::Entry {
    Ref* target = nullptr;
    SelSchedule selector = nullptr;
    std::string key;
    std::function<void(float)> function;
    Node* updateNode = nullptr;
    bool isUpdate = false;
    int priority = 0;

    double interval = 0;
    unsigned repeat = kRepeatForever;
    double delay = 0;
    bool useDelay = false;
    double elapsed = 0;
    unsigned timesExecuted = 0;

    bool paused = false;
    bool alive = true;
    std::uint64_t sequence = 0;

    // A timer or a per-frame entry; the caller adds what it calls.
    static std::unique_ptr<Entry> timer(Ref* target, float interval, unsigned repeat, float delay,
                                        bool paused) {
        auto entry = std::make_unique<Entry>();
        entry->target = target;
        entry->interval = std::max(0.0f, interval);
        entry->repeat = repeat;
        entry->delay = std::max(0.0f, delay);
        entry->useDelay = delay > 0;
        entry->paused = paused;
        return entry;
    }
    static std::unique_ptr<Entry> perFrame(Ref* target, int priority, bool paused) {
        auto entry = std::make_unique<Entry>();
        entry->target = target;
        entry->isUpdate = true;
        entry->priority = priority;
        entry->paused = paused;
        return entry;
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(SelSchedule selector, const std::string& key, const Ref* target) const {
    auto matches = [&](const std::unique_ptr<Entry>& e) {
        return e->alive && !e->isUpdate && e->target == target && e->selector == selector &&
               (selector || e->key == key);
    };
    for (const auto* list : {&m_timers, &m_pending}) {
        auto it = std::find_if(list->begin(), list->end(), matches);
        if (it != list->end()) {
            return it->get();
        }
    }
    return nullptr;
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
    entry->sequence = m_nextSequence++;
    if (m_ticking) {
        m_pending.push_back(std::move(entry));
    } else {
        insert(std::move(entry));
    }
}

void Scheduler::insert(std::unique_ptr<Entry> entry) {
    if (entry->isUpdate) {
        auto at = std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                                   [](int p, const std::unique_ptr<Entry>& e) { return p < e->priority; });
        m_updates.insert(at, std::move(entry));
    } else {
        m_timers.push_back(std::move(entry));
    }
}

void Scheduler::schedule(SelSchedule selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        return;
    }
    if (Entry* existing = find(selector, {}, target)) {
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        return;
    }
    auto entry = Entry::timer(target, interval, repeat, delay, paused);
    entry->selector = selector;
    add(std::move(entry));
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!callback) {
        return;
    }
    if (Entry* existing = find(nullptr, key, target)) {
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        existing->function = std::move(callback);
        return;
    }
    auto entry = Entry::timer(target, interval, repeat, delay, paused);
    entry->key = key;
    entry->function = std::move(callback);
    add(std::move(entry));
}

void Scheduler::unschedule(SelSchedule selector, Ref* target) {
    if (Entry* e = find(selector, {}, target); e && selector) {
        e->alive = false;
        m_dirty = true;
        collectUnlessTicking();
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Entry* e = find(nullptr, key, target)) {
        e->alive = false;
        m_dirty = true;
        collectUnlessTicking();
    }
}

bool Scheduler::isScheduled(SelSchedule selector, const Ref* target) const {
    return selector && find(selector, {}, target) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return find(nullptr, key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) {
        return;
    }
    unscheduleUpdate(target);
    auto entry = Entry::perFrame(target, priority, paused);
    entry->updateNode = target;
    add(std::move(entry));
}

void Scheduler::scheduleUpdate(std::function<void(float)> callback, Ref* target, const std::string& key,
                               int priority, bool paused) {
    if (!callback) {
        return;
    }
    for (const auto* list : {&m_updates, &m_pending}) {
        for (const auto& e : *list) {
            if (e->alive && e->isUpdate && !e->updateNode && e->target == target && e->key == key) {
                e->alive = false;
                m_dirty = true;
            }
        }
    }
    auto entry = Entry::perFrame(target, priority, paused);
    entry->key = key;
    entry->function = std::move(callback);
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    for (const auto* list : {&m_updates, &m_pending}) {
        for (const auto& e : *list) {
            if (e->alive && e->isUpdate && e->updateNode && e->target == target) {
                e->alive = false;
                m_dirty = true;
            }
        }
    }
    collectUnlessTicking();
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    if (!target) {
        return;
    }
    for (const auto* list : {&m_updates, &m_timers, &m_pending}) {
        for (const auto& e : *list) {
            if (e->target == target && e->alive) {
                e->alive = false;
                m_dirty = true;
            }
        }
    }
    collectUnlessTicking();
}

void Scheduler::unscheduleAll() {
    for (const auto* list : {&m_updates, &m_timers, &m_pending}) {
        for (const auto& e : *list) {
            e->alive = false;
        }
    }
    m_dirty = true;
    collectUnlessTicking();
}

void Scheduler::pauseTarget(const Ref* target) {
    for (const auto* list : {&m_updates, &m_timers, &m_pending}) {
        for (const auto& e : *list) {
            if (e->target == target) {
                e->paused = true;
            }
        }
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    for (const auto* list : {&m_updates, &m_timers, &m_pending}) {
        for (const auto& e : *list) {
            if (e->target == target) {
                e->paused = false;
            }
        }
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    for (const auto* list : {&m_updates, &m_timers, &m_pending}) {
        for (const auto& e : *list) {
            if (e->alive && e->target == target) {
                return e->paused;
            }
        }
    }
    return false;
}

std::size_t Scheduler::size() const {
    std::size_t n = 0;
    for (const auto* list : {&m_updates, &m_timers, &m_pending}) {
        n += std::count_if(list->begin(), list->end(), [](const auto& e) { return e->alive; });
    }
    return n;
}

void Scheduler::fire(Entry& entry, float dt) {
    // The callback may drop the last other reference to its target.
    RefPtr<Ref> keep(entry.target);
    if (entry.updateNode) {
        entry.updateNode->update(dt);
    } else if (entry.selector) {
        (entry.target->*entry.selector)(dt);
    } else {
        // Copy: the callback may replace or drop its own entry's function.
        auto function = entry.function;
        function(dt);
    }
}

void Scheduler::runTimer(Entry& e, float dt) {
    e.elapsed += dt;
    while (e.alive && !e.paused) {
        double threshold = e.useDelay ? e.delay : e.interval;
        float callDt;
        if (threshold <= 0) {
            // Every step: once, with the time since the last call.
            callDt = static_cast<float>(e.elapsed);
            e.elapsed = 0;
        } else {
            if (e.elapsed + kTimeEpsilon < threshold) {
                break;
            }
            e.elapsed = std::max(0.0, e.elapsed - threshold);
            callDt = static_cast<float>(threshold);
        }
        bool firstAfterDelay = e.useDelay;
        e.useDelay = false;
        ++e.timesExecuted;
        bool last = e.repeat != kRepeatForever && e.timesExecuted > e.repeat;
        if (last) {
            e.alive = false;
            m_dirty = true;
        }
        fire(e, callDt);
        if (last || threshold <= 0 || (firstAfterDelay && e.interval <= 0)) {
            break;
        }
    }
}

void Scheduler::update(float dt) {
    m_ticking = true;
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        Entry& e = *m_updates[i];
        if (e.alive && !e.paused) {
            fire(e, dt);
        }
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Entry& e = *m_timers[i];
        if (e.alive && !e.paused) {
            runTimer(e, dt);
        }
    }
    m_ticking = false;
    collect();
}

// Outside a tick dead entries go at once, so look-ups never wade through them.
void Scheduler::collectUnlessTicking() {
    if (!m_ticking && m_dirty) {
        collect();
    }
}

void Scheduler::collect() {
    // Dead entries are destroyed once the lists are settled: a dying callback may release a
    // node whose destructor comes back here.
    std::vector<std::unique_ptr<Entry>> dead;
    if (m_dirty) {
        for (auto* list : {&m_updates, &m_timers, &m_pending}) {
            auto keep =
                std::stable_partition(list->begin(), list->end(), [](const auto& e) { return e->alive; });
            std::move(keep, list->end(), std::back_inserter(dead));
            list->erase(keep, list->end());
        }
        m_dirty = false;
    }
    std::vector<std::unique_ptr<Entry>> pending;
    pending.swap(m_pending);
    for (auto& entry : pending) {
        insert(std::move(entry));
    }
    dead.clear();
}

} // namespace pk
