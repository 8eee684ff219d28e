#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace pk {

// Base of the value objects the plist and JSON readers produce. The conversions never throw:
// a value that has no sensible reading gives "", 0, 0.0 or false.
class Value : public Ref {
public:
    enum class Type { String, Integer, Float, Bool, Array, Dictionary };

    virtual Type type() const = 0;
    virtual std::string asString() const { return {}; }
    virtual long long asInteger() const { return 0; }
    int asInt() const { return static_cast<int>(asInteger()); }
    virtual double asDouble() const { return 0.0; }
    float asFloat() const { return static_cast<float>(asDouble()); }
    virtual bool asBool() const { return false; }
};

} // namespace pk
