/*
 * Parses a JNI signature into argument types and a result type, then checks call arguments against
 * them. parse walks the text with one position, which readType moves past each type, and gives
 * nullopt at the first thing it cannot read. accepts compares a call's values with the parsed list
 * in order. The result type is stored for the caller and plays no part in accepts.
 */
#include "game/bridge/JavaSignature.h"

namespace {
// Reads one type at `pos`, moving past it.
std::optional<JavaSignature::Type> readType(const std::string& s, std::size_t& pos, bool allowVoid) {
    using Type = JavaSignature::Type;
    if (pos >= s.size()) {
        return std::nullopt;
    }
    switch (s[pos]) {
    case 'V':
        ++pos;
        // Void is valid only as a result, so "(V)V" is rejected.
        return allowVoid ? std::optional(Type::Void) : std::nullopt;
    case 'Z':
        ++pos;
        return Type::Boolean;
    case 'I':
        ++pos;
        return Type::Int;
    case 'J':
        ++pos;
        return Type::Long;
    case 'F':
        ++pos;
        return Type::Float;
    case 'L': {
        std::size_t end = s.find(';', pos);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        // In "(Ljava/lang/String;I)Z" pos is 1 and end is 18, so 16 characters are taken and pos
        // moves to 19, the I.
        std::string name = s.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (name == "java/lang/String") {
            return Type::String;
        }
        if (name == "java/lang/Object") {
            return Type::Object;
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Kinds must match exactly: an int32 is not widened for a J parameter.
bool matches(JavaSignature::Type type, const HostBridge::Value& value) {
    using Type = JavaSignature::Type;
    switch (type) {
    case Type::Void:
        return std::holds_alternative<std::monostate>(value);
    case Type::Boolean:
        return std::holds_alternative<bool>(value);
    case Type::Int:
        return std::holds_alternative<std::int32_t>(value);
    case Type::Long:
        return std::holds_alternative<std::int64_t>(value);
    case Type::Float:
        return std::holds_alternative<float>(value);
    case Type::String:
        return std::holds_alternative<std::string>(value) || std::holds_alternative<std::nullptr_t>(value);
    // Value has no kind for a live object, so null is the one thing that can be passed.
    case Type::Object:
        return std::holds_alternative<std::nullptr_t>(value);
    }
    return false;
}
} // namespace

std::optional<JavaSignature> JavaSignature::parse(const std::string& signature) {
    if (signature.empty() || signature[0] != '(') {
        return std::nullopt;
    }
    JavaSignature result;
    std::size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        auto type = readType(signature, pos, false);
        if (!type) {
            return std::nullopt;
        }
        result.m_arguments.push_back(*type);
    }
    // The text ended before the closing bracket, as in "(I".
    if (pos >= signature.size()) {
        return std::nullopt;
    }
    ++pos;
    auto type = readType(signature, pos, true);
    // Anything left after the result type makes the signature malformed, as in "()VI".
    if (!type || pos != signature.size()) {
        return std::nullopt;
    }
    result.m_result = *type;
    return result;
}

bool JavaSignature::accepts(const HostBridge::Args& args) const {
    if (args.size() != m_arguments.size()) {
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!matches(m_arguments[i], args[i])) {
            return false;
        }
    }
    return true;
}
