/*
 * Wraps a long long as a Value, so integers are read through the same conversions as other types.
 */
#pragma once

#include "engine/base/Value.h"

namespace pk {

class Integer : public Value {
public:
    static Integer* create(long long value);

    Type type() const override { return Type::Integer; }
    long long value() const { return m_value; }
    std::string asString() const override { return std::to_string(m_value); }
    long long asInteger() const override { return m_value; }
    // Rounds beyond 2^53: 9007199254740993 reads as 9007199254740992.
    double asDouble() const override { return static_cast<double>(m_value); }
    bool asBool() const override { return m_value != 0; }

private:
    explicit Integer(long long value) : m_value(value) {}
    long long m_value;
};

} // namespace pk
