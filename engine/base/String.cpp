/*
 * Reads numbers and truth values out of text: "12abc" gives 12, "abc" gives 0.
 */
#include "engine/base/String.h"

#include <cstdlib>
#include <strings.h>

namespace pk {

String* String::create(std::string value) {
    auto* s = new String(std::move(value));
    s->autorelease();
    return s;
}

long long String::asInteger() const {
    // Numbers outside the range of long long give its nearest limit.
    return std::strtoll(m_value.c_str(), nullptr, 10);
}

double String::asDouble() const {
    return std::strtod(m_value.c_str(), nullptr);
}

bool String::asBool() const {
    if (strcasecmp(m_value.c_str(), "true") == 0 || strcasecmp(m_value.c_str(), "yes") == 0) {
        return true;
    }
    // Goes through asDouble, not asInteger, so "0.5" is true.
    return asDouble() != 0.0;
}

} // namespace pk
