/*
 * Hands an injected sample to the observer, then to the delegates still registered when their turn
 * comes. The list holds plain pointers without duplicates, and delivery walks a copy of it so that
 * delegates may join or leave inside didAccelerate.
 */
#include "engine/input/Accelerometer.h"

#include "engine/input/AccelerometerDelegate.h"
#include "engine/input/InputObserver.h"

#include <algorithm>

namespace pk {

void Accelerometer::addDelegate(AccelerometerDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) {
        m_delegates.push_back(delegate);
    }
}

void Accelerometer::removeDelegate(AccelerometerDelegate* delegate) {
    std::erase(m_delegates, delegate);
}

void Accelerometer::removeAllDelegates() {
    m_delegates.clear();
}

bool Accelerometer::hasDelegate(const AccelerometerDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void Accelerometer::setInterval(double seconds) {
    // Zero, negative and NaN periods leave the current interval in place.
    if (seconds > 0) {
        m_interval = seconds;
    }
}

void Accelerometer::inject(const Acceleration& acceleration) {
    // With no delegate registered the observer hears nothing, though the sample is still kept as
    // the last one.
    if (InputObserver* observer = InputObserver::current(); observer && isEnabled()) {
        observer->accelerate(acceleration);
    }
    m_last = acceleration;
    std::vector<AccelerometerDelegate*> delegates = m_delegates;
    for (AccelerometerDelegate* delegate : delegates) {
        if (hasDelegate(delegate)) {
            delegate->didAccelerate(acceleration);
        }
    }
}

} // namespace pk
