#include "engine/base/Calendar.h"

// This file is compiled with a 64-bit time_t where the system's is 32 bits (engine/CMakeLists.txt);
// no time_t leaves it.
static_assert(sizeof(std::time_t) >= 8,
              "build engine/base/Calendar.cpp with a 64-bit time_t (glibc: -D_TIME_BITS=64 "
              "-D_FILE_OFFSET_BITS=64)");

namespace pk {

bool Calendar::localFields(std::int64_t seconds, std::tm& fields) {
    const std::time_t t = seconds;
    return localtime_r(&t, &fields) != nullptr;
}

bool Calendar::utcFields(std::int64_t seconds, std::tm& fields) {
    const std::time_t t = seconds;
    return gmtime_r(&t, &fields) != nullptr;
}

std::int64_t Calendar::fromLocalFields(std::tm& fields) {
    return static_cast<std::int64_t>(std::mktime(&fields));
}

} // namespace pk
