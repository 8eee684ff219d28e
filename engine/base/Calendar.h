#pragma once

#include <cstdint>
#include <ctime>

namespace pk {

// Unix seconds to calendar fields and back, in 64-bit seconds on every processor: a 32-bit time_t
// (32-bit ARM's) ends on 2038-01-19. The only code that hands a time_t to the C library's
// conversions; everything else keeps its times in std::int64_t.
class Calendar {
public:
    // The local fields of `seconds` in the process's time zone (TZ); false when the C library
    // cannot convert it.
    static bool localFields(std::int64_t seconds, std::tm& fields);
    static bool utcFields(std::int64_t seconds, std::tm& fields);
    // mktime: the moment of local `fields`, which it normalises in place; -1 when they name no
    // moment the C library can represent (-1 is also one second before the epoch, as with mktime).
    static std::int64_t fromLocalFields(std::tm& fields);
};

} // namespace pk
