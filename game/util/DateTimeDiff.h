#pragma once

#include <cstdint>

// Returns last − start in seconds and splits its magnitude into days and the hours, minutes and
// seconds left over (each below its carry limit). Any output pointer may be null.
double dateTimeDiff(std::int64_t last, std::int64_t start, int* days, int* hours, int* minutes, int* seconds);
