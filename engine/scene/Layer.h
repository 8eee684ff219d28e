#pragma once

#include "engine/input/AccelerometerDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace pk {

enum class TouchMode {
    // Targeted: one touch, claimed in touchBegan.
    OneByOne,
    // Kept for code that asks for it; served like OneByOne but never swallowing.
    AllAtOnce,
};

// A full-screen node that can take touches and tilt. It covers the design area, sits at the
// origin and ignores its anchor for positioning.
//
// With touch enabled, the layer registers with the touch dispatcher when it enters (priority 0
// and swallowing unless changed) and unregisters when it exits; override
// registerWithTouchDispatcher to register differently. Changing the priority or swallowing of a
// running layer re-registers it. With the accelerometer enabled, didAccelerate hears the samples
// while the layer is running.
class Layer : public Node, public TouchDelegate, public AccelerometerDelegate {
public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    virtual void registerWithTouchDispatcher();
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }

    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }
    // Asks the accelerometer for this sampling period (seconds).
    void setAccelerometerInterval(double seconds);

    void didAccelerate(const Acceleration& acceleration) override;

protected:
    Layer() = default;

private:
    void unregisterTouch();
    void reregisterTouch();

    bool m_touchEnabled = false;
    bool m_touchRegistered = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    TouchMode m_touchMode = TouchMode::OneByOne;
    bool m_accelerometerEnabled = false;
};

} // namespace pk
