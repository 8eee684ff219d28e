#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads the local-time texts the game server sends back ("2014-01-31 08:05:09"), the inverse of
// DateTime::format("%Y-%m-%d %H:%M:%S"). The text must match the pattern exactly and name a real
// calendar moment; anything else gives nothing, so a caller keeps what it had.
class LocalTimeParser {
public:
    static constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S";

    // Unix seconds of the local moment; nothing for a malformed text or a moment outside the
    // signed 32-bit range the records hold.
    static std::optional<std::int64_t> parse(std::string_view text);
};
