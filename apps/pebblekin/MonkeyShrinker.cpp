/*
 * Cuts a failing script down by trial: it removes a run of steps, asks the callback whether the
 * rest still fails, and keeps the shorter list if so.
 */
#include "apps/pebblekin/MonkeyShrinker.h"

#include <algorithm>

namespace app {

std::vector<std::string> MonkeyShrinker::shrink(std::vector<std::string> steps, const StillFails& stillFails,
                                                int maxTrials) {
    // The given list is taken to fail already; it is not tried first.
    int trials = 0;
    std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);
    while (!steps.empty() && trials < maxTrials) {
        bool dropped = false;
        for (std::size_t start = 0; start < steps.size() && trials < maxTrials;) {
            std::vector<std::string> candidate(steps.begin(),
                                               steps.begin() + static_cast<std::ptrdiff_t>(start));
            std::size_t end = std::min(steps.size(), start + chunk);
            candidate.insert(candidate.end(), steps.begin() + static_cast<std::ptrdiff_t>(end), steps.end());
            ++trials;
            if (stillFails(candidate)) {
                // The start stays put, because the following steps have moved into the gap.
                steps = std::move(candidate);
                dropped = true;
            } else {
                start += chunk;
            }
        }
        // Eight steps start with chunks of 4, then 2, then 1; a size that dropped something is
        // tried again.
        if (!dropped) {
            if (chunk == 1) {
                break;
            }
            chunk = std::max<std::size_t>(1, chunk / 2);
        }
    }
    return steps;
}

} // namespace app
