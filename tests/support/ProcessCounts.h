#pragma once

#include <filesystem>

namespace pk::test {

// Threads and open file descriptors of this process, for checks that work leaves none behind.
struct ProcessCounts {
    std::size_t threads = 0;
    std::size_t descriptors = 0;

    static ProcessCounts now() {
        auto count = [](const char* folder) {
            std::error_code ec;
            std::size_t n = 0;
            for (auto it = std::filesystem::directory_iterator(folder, ec);
                 !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
                ++n;
            }
            return n;
        };
        return {count("/proc/self/task"), count("/proc/self/fd")};
    }
    bool operator==(const ProcessCounts&) const = default;
};

} // namespace pk::test
