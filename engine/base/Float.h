#pragma once

#include "engine/base/Value.h"

namespace pk {

// Real number (plist <real>, every JSON number).
class Float : public Value {
public:
    static Float* create(double value);

    Type type() const override { return Type::Float; }
    double value() const { return m_value; }
    // Integral values print without a fraction ("3", not "3.000000"), as stored texts expect.
    std::string asString() const override;
    // Truncated; out-of-range values give the nearest limit and NaN gives 0.
    long long asInteger() const override;
    double asDouble() const override { return m_value; }
    bool asBool() const override { return m_value != 0.0; }

private:
    explicit Float(double value) : m_value(value) {}
    double m_value;
};

} // namespace pk
