#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

// Shrinks a failing list of steps to a short one that still fails: drops chunks of steps, halving
// the chunk while nothing can go, and keeps every drop after which the failure stays.
class MonkeyShrinker {
public:
    // True when the steps still fail the same way.
    using StillFails = std::function<bool(const std::vector<std::string>& steps)>;

    static std::vector<std::string> shrink(std::vector<std::string> steps, const StillFails& stillFails,
                                           int maxTrials);
};

} // namespace app
