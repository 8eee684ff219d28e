#pragma once

#include "engine/input/Acceleration.h"

#include <vector>

namespace pk {

class AccelerometerDelegate;

// Passes tilt samples from the host (or a test) to the registered delegates, in the order they
// registered. The interval is the sampling period the delegates asked for; the host reads it to
// pace its sensor. A delegate removed during a delivery hears nothing more; one added during a
// delivery hears the next sample. Delegates are not retained.
class Accelerometer {
public:
    void addDelegate(AccelerometerDelegate* delegate);
    void removeDelegate(AccelerometerDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const AccelerometerDelegate* delegate) const;
    bool isEnabled() const { return !m_delegates.empty(); }

    // Seconds between samples (default 1/60).
    void setInterval(double seconds);
    double getInterval() const { return m_interval; }

    void inject(const Acceleration& acceleration);
    void inject(double x, double y, double z, double timestamp) { inject(Acceleration{x, y, z, timestamp}); }
    const Acceleration& lastSample() const { return m_last; }

private:
    std::vector<AccelerometerDelegate*> m_delegates;
    double m_interval = 1.0 / 60;
    Acceleration m_last;
};

} // namespace pk
