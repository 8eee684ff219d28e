#pragma once

#include "engine/input/Acceleration.h"

// Tells a shake from tilt samples: every second sample is compared with the one before it, and a
// change of more than kThreshold g in the summed axes is a shake.
class ShakeDetector {
public:
    static constexpr int kThreshold = 2;
    static constexpr double kIntervalSeconds = 0.5;
    static constexpr float kRestartSeconds = 15.0f;

    // Forgets the previous sample and the count, as when detection starts again.
    void reset();
    // True when this sample completes a shake.
    bool sample(const pk::Acceleration& acceleration);

private:
    pk::Acceleration m_previous;
    int m_count = 0;
};
