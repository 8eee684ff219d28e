/*
 * Gives typed access to a step's words and holds the strict number parsers behind it. The
 * accessors fall back to defaults, while the parsers report failure and leave `out` untouched.
 */
#include "engine/app/ScriptStep.h"

#include <charconv>
#include <cmath>

namespace pk {

const std::string& ScriptStep::word(std::size_t index) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return index < args.size() ? args[index] : none;
}

double ScriptStep::number(std::size_t index) const {
    double value = 0;
    parseNumber(word(index), value);
    return value;
}

std::int64_t ScriptStep::integer(std::size_t index) const {
    std::int64_t value = 0;
    parseInteger(word(index), value);
    return value;
}

bool ScriptStep::parseNumber(std::string_view text, double& out) {
    // from_chars takes no leading plus, so one is removed here; "+-5" and "++5" are refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole word must be used up, so "1.5x" fails.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

bool ScriptStep::parseInteger(std::string_view text, std::int64_t& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for 64 bits is an error here, not a wrapped number.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

} // namespace pk
