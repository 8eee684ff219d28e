#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A worker's report lands while the game thread reads the lines: the reader sees whole lines,
// in order, and never a vector being grown under it.
TEST(LogCaptureTest, LinesCanBeReadWhileAWorkerLogs) {
    constexpr int kLines = 200000;
    pk::LogCapture log;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kLines; ++i) {
            pk::Log::debug("worker " + std::to_string(i));
        }
        done = true;
    });
    std::size_t seen = 0;
    while (!done) {
        const std::vector<std::string> lines = log.lines();
        ASSERT_GE(lines.size(), seen);
        seen = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i], "worker " + std::to_string(i));
        }
        EXPECT_GE(log.count("worker"), seen);
    }
    worker.join();
    EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(kLines));
    EXPECT_EQ(log.count("worker "), static_cast<std::size_t>(kLines));
    log.clear();
    EXPECT_FALSE(log.contains("worker"));
}

} // namespace
