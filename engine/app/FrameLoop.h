#pragma once

namespace pk {

// Drives the director from a real clock: each tick runs one frame step with the time since the
// previous tick. Gaps longer than the cap (a stall, a debugger stop) count as the cap, and the
// first tick, and the first after animation restarts (coming back from the background), count as
// no time, so timers do not jump.
class FrameLoop {
public:
    explicit FrameLoop(double maxStepSeconds = 0.25);

    // `now` is a monotonic time in seconds. Returns the step's dt.
    float tick(double now);
    // The next tick counts as no time.
    void resetClock() { m_hasLast = false; }
    double maxStep() const { return m_maxStep; }

private:
    double m_maxStep;
    double m_last = 0;
    bool m_hasLast = false;
    bool m_wasAnimating = true;
};

} // namespace pk
