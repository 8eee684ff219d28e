#pragma once

#include "engine/base/Value.h"

#include <string>

namespace pk {

// Text value. The numeric readings parse a leading number the way atoi/atof do.
class String : public Value {
public:
    static String* create(std::string value);

    Type type() const override { return Type::String; }
    const std::string& value() const { return m_value; }
    std::string asString() const override { return m_value; }
    long long asInteger() const override;
    double asDouble() const override;
    // "true", "yes" and any non-zero number read as true.
    bool asBool() const override;

private:
    explicit String(std::string value) : m_value(std::move(value)) {}
    std::string m_value;
};

} // namespace pk
