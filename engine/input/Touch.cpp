/*
 * Creates touches and shifts current positions into previous ones. At creation all design-point
 * locations agree, so the delta is zero until the first moveTo.
 */
#include "engine/input/Touch.h"

namespace pk {

Touch* Touch::create(int id, const Point& viewLocation, const Point& location) {
    auto* touch = new Touch();
    touch->m_id = id;
    touch->m_viewLocation = touch->m_previousView = viewLocation;
    touch->m_location = touch->m_previous = touch->m_start = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Point& viewLocation, const Point& location) {
    // Saved before being overwritten: moving x from 10 to 14 gives a delta of 4.
    m_previousView = m_viewLocation;
    m_previous = m_location;
    m_viewLocation = viewLocation;
    m_location = location;
}

} // namespace pk
