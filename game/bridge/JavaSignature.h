#pragma once

#include "game/bridge/HostBridge.h"

#include <optional>
#include <string>
#include <vector>

// A JNI method signature such as "(Ljava/lang/String;I)Z", reduced to the types the bridges
// pass: both hosts use it to check a call's arguments before making it.
class JavaSignature {
public:
    enum class Type { Void, Boolean, Int, Long, Float, String, Object };

    // nullopt for malformed signatures and for types the bridges never pass (byte, char,
    // short, double, arrays, other classes).
    static std::optional<JavaSignature> parse(const std::string& signature);

    const std::vector<Type>& arguments() const { return m_arguments; }
    Type result() const { return m_result; }

    // True when `args` has one value of the matching kind per parameter; a String or Object
    // parameter also takes a null reference.
    bool accepts(const HostBridge::Args& args) const;

private:
    std::vector<Type> m_arguments;
    Type m_result = Type::Void;
};
