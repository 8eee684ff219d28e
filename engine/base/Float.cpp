/*
 * Builds autoreleased real numbers and gives their range-checked integer and text readings.
 */
#include "engine/base/Float.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace pk {

Float* Float::create(double value) {
    auto* v = new Float(value);
    v->autorelease();
    return v;
}

long long Float::asInteger() const {
    // Converting a double outside the range of long long is undefined, so clamp first.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // NaN fails both comparisons below, so it would otherwise reach the cast.
    if (std::isnan(m_value)) {
        return 0;
    }
    if (m_value >= kLimit) {
        return std::numeric_limits<long long>::max();
    }
    // Strict, unlike the upper test: -2^63 itself fits in long long, while +2^63 is one past the
    // maximum.
    if (m_value < -kLimit) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(m_value);
}

std::string Float::asString() const {
    char buffer[64];
    // 3.0 passes and prints "3"; 0.1 fails and prints "0.10000000000000001", since 17 digits are
    // enough to read the same double back.
    if (std::isfinite(m_value) && m_value == std::trunc(m_value) && std::fabs(m_value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", m_value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17g", m_value);
    }
    return buffer;
}

} // namespace pk
