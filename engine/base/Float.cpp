#include "engine/base/Float.h"

#include <cmath>
#include <cstdio>

namespace pk {

Float* Float::create(double value) {
    auto* v = new Float(value);
    v->autorelease();
    return v;
}

std::string Float::asString() const {
    char buffer[64];
    if (std::isfinite(m_value) && m_value == std::trunc(m_value) && std::fabs(m_value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", m_value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17g", m_value);
    }
    return buffer;
}

} // namespace pk
