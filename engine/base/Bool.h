/*
 * Wraps a bool as a Value that cannot change after creation and converts to text and numbers: true
 * reads as "true", 1 or 1.0, false as "false", 0 or 0.0.
 */
#pragma once

#include "engine/base/Value.h"

namespace pk {

class Bool : public Value {
public:
    static Bool* create(bool value);

    Type type() const override { return Type::Bool; }
    bool value() const { return m_value; }
    std::string asString() const override { return m_value ? "true" : "false"; }
    long long asInteger() const override { return m_value ? 1 : 0; }
    double asDouble() const override { return m_value ? 1.0 : 0.0; }
    bool asBool() const override { return m_value; }

private:
    explicit Bool(bool value) : m_value(value) {}
    bool m_value;
};

} // namespace pk
