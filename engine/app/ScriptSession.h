#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>

namespace pk {

// What script steps act on: a running app with virtual time. Points are design points (origin
// bottom left). The headless app implements it over the director; tests use a recording fake.
class ScriptSession {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    virtual ~ScriptSession() = default;

    // One frame of virtual time (kFrameSeconds).
    virtual void step() = 0;
    virtual void touchBegan(Point location) = 0;
    virtual void touchMoved(Point location) = 0;
    virtual void touchEnded(Point location) = 0;
    // An accelerometer sample in g; it stays until the next one, like a phone held still.
    virtual void tilt(double x, double y, double z) = 0;
    // Moves the wall clock by `seconds` (negative: back).
    virtual void moveClock(std::int64_t seconds) = 0;
    // Saves the last drawn frame as a PNG; returns the reason on failure, else "".
    virtual std::string saveFrame(const std::string& path) = 0;

    // Whole frames for a span of virtual time (rounded to the nearest frame).
    static std::int64_t framesFor(double seconds);
    void runFor(double seconds);
};

} // namespace pk
