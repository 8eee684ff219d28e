#include "engine/scene/Scheduler.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/CleanDirector.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace pk {
namespace {

// A node that records its callbacks.
class Ticker : public Node {
public:
    static RefPtr<Ticker> make() { return RefPtr<Ticker>::adopt(new Ticker()); }

    void tick(float dt) {
        ++ticks;
        total += dt;
    }
    void other(float) { ++others; }
    void update(float dt) override {
        ++updates;
        total += dt;
    }

    int ticks = 0;
    int others = 0;
    int updates = 0;
    double total = 0;
};

class SchedulerTest : public test::CleanDirector {
protected:
    Scheduler scheduler;
};

struct TimerCase {
    float dt;
    float interval;
    float runFor;
    int expectedCalls;
};

class IntervalTimerTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

// Interval timers fire once per whole interval covered, whatever the frame step, so the game's
// one-second timers keep time; a big step fires several times.
TEST_P(IntervalTimerTest, FiresOncePerWholeIntervalWithoutDrift) {
    const TimerCase& c = GetParam();
    auto node = Ticker::make();
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), c.interval, false);
    int frames = static_cast<int>(std::lround(c.runFor / c.dt));
    for (int i = 0; i < frames; ++i) {
        scheduler.update(c.dt);
    }
    EXPECT_EQ(node->ticks, c.expectedCalls);
    EXPECT_NEAR(node->total, c.expectedCalls * c.interval, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    FrameSteps, IntervalTimerTest,
    ::testing::Values(TimerCase{1.0f / 60, 1.0f, 60.0f, 60}, TimerCase{1.0f / 30, 1.0f, 60.0f, 60},
                      TimerCase{0.1f, 1.0f, 60.0f, 60}, TimerCase{0.25f, 1.0f, 60.0f, 60},
                      TimerCase{1.0f, 1.0f, 60.0f, 60}, TimerCase{2.5f, 1.0f, 5.0f, 5},
                      TimerCase{1.0f / 60, 0.1f, 1.0f, 10}, TimerCase{1.0f / 60, 0.05f, 2.55f, 51}));

TEST_F(SchedulerTest, IntervalZeroFiresEveryStepWithTheStepTime) {
    auto node = Ticker::make();
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 0, false);
    scheduler.update(0.5f);
    scheduler.update(0.25f);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_DOUBLE_EQ(node->total, 0.75);
}

TEST_F(SchedulerTest, DelayThenRepeatGivesRepeatPlusOneCalls) {
    auto node = Ticker::make();
    // First call at 2 s, then 3 more every 1 s: at 2, 3, 4 and 5 s.
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 1.0f, 3, 2.0f, false);
    std::vector<int> callsAt;
    for (int i = 1; i <= 8 * 10; ++i) {
        int before = node->ticks;
        scheduler.update(0.1f);
        if (node->ticks != before) {
            callsAt.push_back(i);
        }
    }
    EXPECT_EQ(callsAt, (std::vector<int>{20, 30, 40, 50}));
    EXPECT_FALSE(scheduler.isScheduled(schedule_selector(Ticker::tick), node.get()));
}

TEST_F(SchedulerTest, OnceFiresAfterItsDelayAndIsGone) {
    auto node = Ticker::make();
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 0, 0, 0.1f, false);
    for (int i = 0; i < 5; ++i) {
        scheduler.update(1.0f / 60);
    }
    EXPECT_EQ(node->ticks, 0);
    scheduler.update(1.0f / 60);
    scheduler.update(1.0f / 60);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(scheduler.size(), 0u);
    // A huge step still fires a one-shot once.
    scheduler.schedule(schedule_selector(Ticker::other), node.get(), 0, 0, 0.1f, false);
    scheduler.update(10.0f);
    EXPECT_EQ(node->others, 1);
}

TEST_F(SchedulerTest, ReschedulingKeepsTheRunningPeriod) {
    auto node = Ticker::make();
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 1.0f, false);
    // Arming the same timer every frame must not postpone it.
    for (int i = 0; i < 60; ++i) {
        scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 1.0f, false);
        scheduler.update(1.0f / 60);
    }
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(scheduler.size(), 1u);
}

TEST_F(SchedulerTest, UnscheduleThenScheduleRestartsThePeriod) {
    auto node = Ticker::make();
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 1.0f, false);
    scheduler.update(0.9f);
    scheduler.unschedule(schedule_selector(Ticker::tick), node.get());
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 1.0f, false);
    scheduler.update(0.9f);
    EXPECT_EQ(node->ticks, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(node->ticks, 1);
}

// A node whose timer unschedules itself and schedules another, as the game's recurring steps
// do.
class Chain : public Node {
public:
    explicit Chain(Scheduler& s) : scheduler(s) {}
    void first(float) {
        log.push_back("first");
        scheduler.unschedule(schedule_selector(Chain::first), this);
        scheduler.schedule(schedule_selector(Chain::second), this, 0, false);
        // Still scheduled after unscheduling itself? It must not run again.
        scheduler.unschedule(schedule_selector(Chain::third), this);
    }
    void second(float) {
        log.push_back("second");
        scheduler.unschedule(schedule_selector(Chain::second), this);
    }
    void third(float) { log.push_back("third"); }

    Scheduler& scheduler;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers) {
    auto node = RefPtr<Chain>::adopt(new Chain(scheduler));
    scheduler.schedule(schedule_selector(Chain::first), node.get(), 0, false);
    scheduler.schedule(schedule_selector(Chain::third), node.get(), 0, false);
    scheduler.update(0.1f);
    // third was unscheduled by first earlier in the same step; second starts next step.
    EXPECT_EQ(node->log, (std::vector<std::string>{"first"}));
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(node->log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(SchedulerTest, OrderIsUpdatesByPriorityThenTimersInScheduleOrder) {
    std::vector<std::string> log;
    auto a = Ticker::make();
    auto b = Ticker::make();
    auto record = [&](std::string name) { return [&log, name](float) { log.push_back(name); }; };
    scheduler.schedule(record("timer-b"), b.get(), "t", 0, kRepeatForever, 0, false);
    scheduler.schedule(record("timer-a"), a.get(), "t", 0, kRepeatForever, 0, false);
    scheduler.scheduleUpdate(record("update+1"), a.get(), "u", 1, false);
    scheduler.scheduleUpdate(record("update0-first"), a.get(), "v", 0, false);
    scheduler.scheduleUpdate(record("update0-second"), b.get(), "v", 0, false);
    scheduler.scheduleUpdate(record("update-5"), b.get(), "u", -5, false);
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update-5", "update0-first", "update0-second", "update+1",
                                             "timer-b", "timer-a"}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTime) {
    auto node = Ticker::make();
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 1.0f, false);
    scheduler.scheduleUpdate(node.get(), 0, false);
    scheduler.update(0.5f);
    scheduler.pauseTarget(node.get());
    EXPECT_TRUE(scheduler.isTargetPaused(node.get()));
    scheduler.update(5.0f);
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(node->updates, 1);
    scheduler.resumeTarget(node.get());
    scheduler.update(0.5f);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(node->updates, 2);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOthers) {
    auto a = Ticker::make();
    auto b = Ticker::make();
    for (Ticker* t : {a.get(), b.get()}) {
        scheduler.schedule(schedule_selector(Ticker::tick), t, 0, false);
        scheduler.schedule([t](float) { ++t->others; }, t, "k", 0, kRepeatForever, 0, false);
        scheduler.scheduleUpdate(t, 0, false);
    }
    scheduler.unscheduleAllForTarget(a.get());
    scheduler.update(0.1f);
    EXPECT_EQ(a->ticks + a->others + a->updates, 0);
    EXPECT_EQ(b->ticks + b->others + b->updates, 3);
}

TEST_F(SchedulerTest, TargetReleasedByItsOwnCallbackStaysAliveUntilItReturns) {
    // Nodes unschedule themselves from the director's scheduler when they die.
    Scheduler& shared = *director().getScheduler();
    auto* node = new Ticker();
    bool aliveInCallback = false;
    shared.schedule(
        [node, &aliveInCallback](float) {
            node->release(); // the last outside reference
            aliveInCallback = node->referenceCount() == 1;
        },
        node, "drop", 0, kRepeatForever, 0, false);
    int later = 0;
    shared.schedule([&later](float) { ++later; }, node, "later", 0, kRepeatForever, 0, false);
    shared.update(0.1f);
    EXPECT_TRUE(aliveInCallback);
    // The node died after its callback and took its other entry with it.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(shared.size(), 0u);
}

// Many targets, most unscheduled outside and inside a tick (enough for dead entries to be swept
// away in bulk): the survivors keep their order, the callbacks of the dead are destroyed at once
// and nobody runs twice or is skipped.
TEST_F(SchedulerTest, MassUnschedulingKeepsTheOrderOfTheRest) {
    constexpr int kTargets = 300;
    std::vector<RefPtr<Ticker>> targets;
    std::vector<int> log;
    auto token = RefPtr<Ticker>::adopt(new Ticker());
    for (int i = 0; i < kTargets; ++i) {
        targets.push_back(Ticker::make());
        scheduler.schedule([&log, i, token](float) { log.push_back(i); }, targets.back().get(), "t", 0,
                           kRepeatForever, 0, false);
        scheduler.scheduleUpdate([&log, i](float) { log.push_back(-1 - i); }, targets.back().get(), "u",
                                 i % 3, false);
    }
    for (int i = 0; i < kTargets; ++i) {
        if (i % 4 != 0) {
            scheduler.unscheduleAllForTarget(targets[i].get());
        }
    }
    EXPECT_EQ(token->referenceCount(), 1u + kTargets / 4);
    EXPECT_EQ(scheduler.size(), 2u * kTargets / 4);
    // The first survivor's update unschedules every other survivor's timer during the tick.
    scheduler.scheduleUpdate(
        [&](float) {
            for (int i = 8; i < kTargets; i += 8) {
                scheduler.unschedule("t", targets[i].get());
            }
        },
        targets[0].get(), "u", -1, false);
    scheduler.update(0.1f);
    std::vector<int> expected;
    for (int priority = 0; priority < 3; ++priority) {
        for (int i = 0; i < kTargets; i += 4) {
            if (i % 3 == priority && i != 0) {
                expected.push_back(-1 - i);
            }
        }
    }
    for (int i = 0; i < kTargets; i += 4) {
        if (i % 8 != 0 || i == 0) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(scheduler.size(), 2u * kTargets / 4 - (kTargets - 1) / 8);
    EXPECT_FALSE(scheduler.isScheduled("t", targets[8].get()));
    EXPECT_TRUE(scheduler.isScheduled("t", targets[4].get()));
    scheduler.unscheduleAll();
    EXPECT_EQ(token->referenceCount(), 1u);
    EXPECT_EQ(scheduler.size(), 0u);
}

// The paused state a target reports is that of its first entry to run, even when its entries
// disagree (a timer added paused beside a running update).
TEST_F(SchedulerTest, PausedStateIsThatOfTheFirstEntryToRun) {
    auto node = Ticker::make();
    EXPECT_FALSE(scheduler.isTargetPaused(node.get()));
    scheduler.schedule(schedule_selector(Ticker::tick), node.get(), 0, true);
    EXPECT_TRUE(scheduler.isTargetPaused(node.get()));
    scheduler.scheduleUpdate(node.get(), 5, false);
    EXPECT_FALSE(scheduler.isTargetPaused(node.get()));
    scheduler.unscheduleUpdate(node.get());
    EXPECT_TRUE(scheduler.isTargetPaused(node.get()));
}

// A loop that rests as long as the scheduler says and then steps by that time makes every call a
// loop stepping each frame makes, and each of its steps makes one; paused targets never wake it.
TEST_F(SchedulerTest, RestingUntilTheNextCallLosesNone) {
    EXPECT_TRUE(std::isinf(scheduler.secondsUntilNextCall()));
    auto stepped = Ticker::make(), rested = Ticker::make(), paused = Ticker::make();
    Scheduler resting;
    for (auto [s, node] : {std::pair{&scheduler, stepped.get()}, std::pair{&resting, rested.get()}}) {
        s->schedule(schedule_selector(Ticker::tick), node, 1.0f, false);
        s->schedule(schedule_selector(Ticker::other), node, 0.4f, 3, 0.25f, false);
        s->schedule(schedule_selector(Ticker::tick), paused.get(), 0.05f, false);
        s->pauseTarget(paused.get());
    }
    for (int frame = 0; frame < 60 * 4; ++frame) {
        scheduler.update(1.0f / 60);
    }
    double t = 0;
    int steps = 0;
    while (t < 4 - 1e-6) {
        double rest = resting.secondsUntilNextCall();
        ASSERT_GT(rest, 0) << "at " << t;
        double step = std::min(rest, 4 - t);
        int before = rested->ticks + rested->others;
        resting.update(static_cast<float>(step));
        t += step;
        ++steps;
        if (step == rest) {
            EXPECT_GT(rested->ticks + rested->others, before) << "at " << t;
        }
    }
    EXPECT_EQ(rested->ticks, stepped->ticks);
    EXPECT_EQ(rested->others, stepped->others);
    EXPECT_EQ(rested->others, 4);
    EXPECT_LE(steps, 9);
    EXPECT_EQ(paused->ticks, 0);
    // Something every frame: no rest at all.
    resting.scheduleUpdate(rested.get(), 0, false);
    EXPECT_EQ(resting.secondsUntilNextCall(), 0);
}

} // namespace
} // namespace pk
