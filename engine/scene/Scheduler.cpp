/*
 * Runs per-frame callbacks and timers from update(), per-frame entries first by priority, then
 * timers in the order added. m_updates, m_timers and m_pending own the entries, while m_byTarget
 * indexes the live ones by target for lookup, pausing and removal. During a tick those first two
 * lists keep their shape: additions wait in m_pending and removals only mark entries dead.
 * collect() then files the waiting entries, releases dead callbacks and sometimes sweeps the dead
 * entries out. It runs at the end of update(), or straight after a removal made outside a tick.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/RefPtr.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <tuple>

namespace pk {

namespace {

// Float frame times summed over a second land a hair short of it; this keeps a 1-second timer
// from slipping a frame.
constexpr double kTimeEpsilon = 1e-5;
// Up to this many dead entries may stay in the lists before a sweep is considered.
constexpr std::size_t kCompactSlack = 64;

} // namespace

// One scheduled callback, called in one of three forms: a node's update(), a member selector, or a
// function under a key. The target is a plain pointer, retained only while its callback runs, so
// its entries must be unscheduled before it is destroyed.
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
    // Scheduled during a tick and not yet in its run list.
    bool pending = false;
    std::uint64_t sequence = 0;

    // A timer or a per-frame entry; the caller adds what it calls.
    static std::unique_ptr<Entry> timer(Ref* target, float interval, unsigned repeat, float delay,
                                        bool paused) {
        auto entry = std::make_unique<Entry>();
        entry->target = target;
        entry->interval = std::max(0.0f, interval);
        entry->repeat = repeat;
        entry->delay = std::max(0.0f, delay);
        // Without a delay, the first call waits for one interval instead.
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

const std::vector<Scheduler::Entry*>* Scheduler::entriesOf(const Ref* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : &it->second;
}

// Finds a live timer, including one still pending; per-frame entries are passed over, even under
// the same key. A selector matches by itself, and the key counts only when the selector is null.
Scheduler::Entry* Scheduler::find(SelSchedule selector, const std::string& key, const Ref* target) const {
    const auto* entries = entriesOf(target);
    if (!entries) {
        return nullptr;
    }
    for (Entry* e : *entries) {
        if (!e->isUpdate && e->selector == selector && (selector || e->key == key)) {
            return e;
        }
    }
    return nullptr;
}

// The entry is indexed at once, even during a tick, so it can be found, paused or killed before it
// first runs.
void Scheduler::add(std::unique_ptr<Entry> entry) {
    entry->sequence = m_nextSequence++;
    m_byTarget[entry->target].push_back(entry.get());
    ++m_live;
    if (m_ticking) {
        entry->pending = true;
        m_pending.push_back(std::move(entry));
    } else {
        insert(std::move(entry));
    }
}

void Scheduler::insert(std::unique_ptr<Entry> entry) {
    entry->pending = false;
    if (entry->isUpdate) {
        // Goes behind entries of equal priority, so those run in the order added: a new 0 among 0,
        // 0, 5 lands third.
        auto at = std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                                   [](int p, const std::unique_ptr<Entry>& e) { return p < e->priority; });
        m_updates.insert(at, std::move(entry));
    } else {
        m_timers.push_back(std::move(entry));
    }
}

// Marks the entry dead and takes it out of the index, but leaves it in its owning list, so the
// loops in update() and a callback now running keep valid entries. It may erase the target's index
// list, so callers must not be iterating that list.
void Scheduler::kill(Entry& entry) {
    if (!entry.alive) {
        return;
    }
    entry.alive = false;
    --m_live;
    ++m_dead;
    m_killed.push_back(&entry);
    if (auto it = m_byTarget.find(entry.target); it != m_byTarget.end()) {
        auto& list = it->second;
        if (auto at = std::find(list.begin(), list.end(), &entry); at != list.end()) {
            list.erase(at);
        }
        if (list.empty()) {
            m_byTarget.erase(it);
        }
    }
}

void Scheduler::schedule(SelSchedule selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) {
        return;
    }
    // Scheduling again changes only the interval and repeat count. Elapsed time, calls already
    // made, delay and pause state carry on, and the new delay and paused arguments are not used.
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
    // A null selector makes find() look for an empty key, so the selector is tested too; otherwise
    // a keyed function could be removed by mistake.
    if (Entry* e = find(selector, {}, target); e && selector) {
        kill(*e);
        collectUnlessTicking();
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Entry* e = find(nullptr, key, target)) {
        kill(*e);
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
    // A node has at most one update entry, so a new priority means a new entry, placed behind its
    // equals.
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
    if (const auto* entries = entriesOf(target)) {
        // Gathered first because kill() edits the list being walked. Only a per-frame function
        // under the same key is replaced; the node's own update() and any timer with that key
        // stay.
        std::vector<Entry*> replaced;
        for (Entry* e : *entries) {
            if (e->isUpdate && !e->updateNode && e->key == key) {
                replaced.push_back(e);
            }
        }
        for (Entry* e : replaced) {
            kill(*e);
        }
    }
    auto entry = Entry::perFrame(target, priority, paused);
    entry->key = key;
    entry->function = std::move(callback);
    add(std::move(entry));
    collectUnlessTicking();
}

// Removes the target's update() entry only; per-frame functions registered under a key remain.
void Scheduler::unscheduleUpdate(const Ref* target) {
    if (const auto* entries = entriesOf(target)) {
        std::vector<Entry*> updates;
        for (Entry* e : *entries) {
            if (e->isUpdate && e->updateNode) {
                updates.push_back(e);
            }
        }
        for (Entry* e : updates) {
            kill(*e);
        }
    }
    collectUnlessTicking();
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    if (!target) {
        return;
    }
    if (const auto* entries = entriesOf(target)) {
        // A copy, since kill() shrinks the indexed list and erases it once empty.
        std::vector<Entry*> all = *entries;
        for (Entry* e : all) {
            kill(*e);
        }
    }
    collectUnlessTicking();
}

void Scheduler::unscheduleAll() {
    for (const auto* list : {&m_updates, &m_timers, &m_pending}) {
        for (const auto& e : *list) {
            kill(*e);
        }
    }
    collectUnlessTicking();
}

// Takes effect within the current tick, even between catch-up calls of one timer. A paused timer
// gathers no elapsed time, so it resumes where it stopped.
void Scheduler::pauseTarget(const Ref* target) {
    if (const auto* entries = entriesOf(target)) {
        for (Entry* e : *entries) {
            e->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    if (const auto* entries = entriesOf(target)) {
        for (Entry* e : *entries) {
            e->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    // The state of the entry that would run first: per-frame updates by priority, then timers,
    // then entries still waiting for the next step.
    const auto* entries = entriesOf(target);
    if (!entries) {
        return false;
    }
    auto rank = [](const Entry* e) {
        int list = e->pending ? 2 : e->isUpdate ? 0 : 1;
        return std::tuple(list, list == 0 ? e->priority : 0, e->sequence);
    };
    // The list has at least one element, because kill() erases a target's list when its last entry
    // goes.
    const Entry* first = *std::min_element(entries->begin(), entries->end(),
                                           [&](const Entry* a, const Entry* b) { return rank(a) < rank(b); });
    return first->paused;
}

std::size_t Scheduler::size() const {
    return m_live;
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

// Adds the frame time, then makes as many calls as it covers: at interval 0.5, a step of 1.2 gives
// two calls of 0.5 and keeps 0.2. The loop condition is tested again after each call because the
// callback may unschedule or pause its own timer.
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
            // The remainder is carried over so the timer does not drift; the clamp covers a call
            // let through slightly early by the epsilon.
            e.elapsed = std::max(0.0, e.elapsed - threshold);
            callDt = static_cast<float>(threshold);
        }
        bool firstAfterDelay = e.useDelay;
        e.useDelay = false;
        ++e.timesExecuted;
        // The first call is not a repeat: with repeat 2, the third call is the last.
        bool last = e.repeat != kRepeatForever && e.timesExecuted > e.repeat;
        if (last) {
            // Killed before the call, so a callback that schedules itself again gets a fresh entry
            // instead of altering this finished one.
            kill(e);
        }
        fire(e, callDt);
        // A zero interval never uses up elapsed time, so it must leave the loop after one call.
        // The same goes for the call that ends a delay, which would otherwise be followed by a
        // second one in the same step.
        if (last || threshold <= 0 || (firstAfterDelay && e.interval <= 0)) {
            break;
        }
    }
}

// Gives 0 when something is due on the next step and infinity when nothing is waiting to run. A
// timer with interval 1 and 0.4 elapsed gives 0.6.
double Scheduler::secondsUntilNextCall() const {
    if (!m_pending.empty()) {
        return 0;
    }
    for (const std::unique_ptr<Entry>& e : m_updates) {
        if (e->alive && !e->paused) {
            return 0;
        }
    }
    double next = std::numeric_limits<double>::infinity();
    for (const std::unique_ptr<Entry>& e : m_timers) {
        if (e->alive && !e->paused) {
            double threshold = e->useDelay ? e->delay : e->interval;
            next = std::min(next, std::max(0.0, threshold - e->elapsed));
        }
    }
    return next;
}

void Scheduler::update(float dt) {
    m_ticking = true;
    // Each entry is checked when its turn comes, so one killed or paused by an earlier callback in
    // this tick is skipped.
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
    // Lowered before collect(), so that callbacks released there can schedule and unschedule
    // directly.
    m_ticking = false;
    collect();
}

void Scheduler::collectUnlessTicking() {
    if (!m_ticking) {
        collect();
    }
}

void Scheduler::collect() {
    // Callbacks of dead entries are destroyed once the lists are settled: a dying callback may
    // release a node whose destructor comes back here.
    std::vector<Entry*> killed;
    // Taken over first, as these raw pointers would dangle once the entries below are freed.
    killed.swap(m_killed);
    std::vector<std::function<void(float)>> dead;
    for (Entry* e : killed) {
        if (e->function) {
            dead.push_back(std::move(e->function));
            e->function = nullptr;
        }
    }
    std::vector<std::unique_ptr<Entry>> pending;
    pending.swap(m_pending);
    for (auto& entry : pending) {
        if (entry->alive) {
            insert(std::move(entry));
        } else {
            // This entry never reached the two main lists, and m_dead counts only the dead ones
            // lying there.
            --m_dead;
        }
    }
    pending.clear();
    // Tombstones are swept once they outnumber the live entries (and a few), so tearing down a
    // screen of thousands of timers pays once, not once per timer.
    if (m_dead > kCompactSlack && m_dead * 2 > m_updates.size() + m_timers.size()) {
        for (auto* list : {&m_updates, &m_timers}) {
            // With 100 dead, a total of 150 entries is swept but a total of 250 is not.
            std::erase_if(*list, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
        }
        m_dead = 0;
    }
    dead.clear();
    // Hand the buffers back for the next round: unscheduling one timer should not allocate.
    if (m_killed.empty()) {
        killed.clear();
        m_killed.swap(killed);
    }
}

} // namespace pk
