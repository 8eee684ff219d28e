#pragma once

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pk {

// Runs timed callbacks once per frame step.
//
// Order is deterministic: first the per-frame updates, by priority (lower first) and, within a
// priority, in the order they were scheduled; then the other callbacks in the order they were
// scheduled. Something scheduled while the scheduler is ticking first runs in the next step; an
// entry unscheduled during a tick (itself included) does not run again, not even later in the
// same step.
//
// Interval timers keep exact time: each step adds dt to the timer and the timer fires once for
// every whole interval covered, carrying the rest over, so a 1-second timer fires 60 times in 60
// seconds whatever the frame step, and a step longer than the interval fires it several times
// (each call gets the interval as its dt). A timer with interval 0 fires once per step with the
// step's dt. Scheduling a callback that is already scheduled only changes its interval and
// repeat count and keeps its running period, so re-arming a timer does not postpone it.
//
// Targets are not retained; a node unschedules itself on cleanup and on destruction. A target is
// kept alive for the duration of each of its callbacks.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    // First call after `delay` seconds (after `interval` when delay is 0), then `repeat` more
    // calls every `interval` seconds; kRepeatForever for no end.
    void schedule(SelSchedule selector, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(SelSchedule selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0, paused);
    }
    // Function form, known by (target, key); target may be null for callbacks owned by no node.
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(SelSchedule selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(SelSchedule selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Per-frame update calling target->update(dt).
    void scheduleUpdate(Node* target, int priority, bool paused);
    // Per-frame function under a key, e.g. for engine services.
    void scheduleUpdate(std::function<void(float)> callback, Ref* target, const std::string& key,
                        int priority, bool paused);
    void unscheduleUpdate(const Ref* target);

    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Entries currently scheduled (pending ones included).
    std::size_t size() const;
    // Seconds of frame time before some callback is due: 0 with a per-frame entry (or one just
    // scheduled), infinity with none that can run. A loop with nothing else to do may rest that
    // long and lose no call.
    double secondsUntilNextCall() const;

private:
    struct Entry;
    Entry* find(SelSchedule selector, const std::string& key, const Ref* target) const;
    const std::vector<Entry*>* entriesOf(const Ref* target) const;
    void add(std::unique_ptr<Entry> entry);
    void insert(std::unique_ptr<Entry> entry);
    void kill(Entry& entry);
    void fire(Entry& entry, float dt);
    void runTimer(Entry& entry, float dt);
    void collect();
    void collectUnlessTicking();

    // The run lists hold every entry in running order; dead ones linger until compacted.
    std::vector<std::unique_ptr<Entry>> m_updates;
    std::vector<std::unique_ptr<Entry>> m_timers;
    std::vector<std::unique_ptr<Entry>> m_pending;
    // Live entries of each target in the order scheduled, so that work on one target costs in
    // proportion to its own entries.
    std::unordered_map<const Ref*, std::vector<Entry*>> m_byTarget;
    // Killed since the last collect: their callbacks are destroyed once the lists are settled.
    std::vector<Entry*> m_killed;
    std::size_t m_live = 0;
    std::size_t m_dead = 0;
    std::uint64_t m_nextSequence = 0;
    bool m_ticking = false;
};

} // namespace pk
