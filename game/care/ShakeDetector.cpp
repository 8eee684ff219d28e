/*
 * Compares the axis sums of every even-numbered sample and its predecessor; the change is
 * truncated, so 2.9 counts as 2 and 3.0 is needed.
 */
#include "game/care/ShakeDetector.h"

#include <cmath>
#include <cstdlib>

void ShakeDetector::reset() {
    m_previous = {};
    m_count = 0;
}

bool ShakeDetector::sample(const pk::Acceleration& a) {
    ++m_count;
    bool shaken = false;
    if (m_count % 2 == 0) {
        const double change = (a.x + a.y + a.z) - (m_previous.x + m_previous.y + m_previous.z);
        shaken = std::abs(static_cast<int>(std::trunc(change))) > kThreshold;
    }
    m_previous = a;
    return shaken;
}
