#pragma once

#include <string>
#include <string_view>

namespace pk {

// The one way a URL reaches a log line: the "api_key" query value and any "user:password@" part
// of the address are replaced by "***", so secrets never land in a log.
class UrlRedaction {
public:
    static constexpr const char* kMask = "***";

    static std::string redact(std::string_view url);
};

} // namespace pk
