/*
 * Splits the distance between two moments by peeling off whole days, hours and minutes in turn,
 * each step working on what the one before left.
 */
#include "game/util/DateTimeDiff.h"

#include <cmath>

double dateTimeDiff(std::int64_t last, std::int64_t start, int* days, int* hours, int* minutes,
                    int* seconds) {
    // difftime would take the system's std::int64_t, 32 bits on 32-bit ARM.
    const double d = static_cast<double>(last - start);
    // Only the return value keeps the sign: last 0 and start 90061 fill in 1, 1, 1 and 1 but
    // return -90061.
    double r = std::fabs(d);
    const double dd = std::floor(r / 86400.0);
    r -= dd * 86400.0;
    const double hh = std::floor(r / 3600.0);
    r -= hh * 3600.0;
    const double mm = std::floor(r / 60.0);
    const double ss = std::floor(r - mm * 60.0);
    if (days != nullptr) {
        *days = static_cast<int>(dd);
    }
    if (hours != nullptr) {
        *hours = static_cast<int>(hh);
    }
    if (minutes != nullptr) {
        *minutes = static_cast<int>(mm);
    }
    if (seconds != nullptr) {
        *seconds = static_cast<int>(ss);
    }
    return d;
}
