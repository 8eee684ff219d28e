// What the desktop window costs while a screen idles or animates: the game runs in a real SDL
// window at real time, and after a warm-up the main thread's and the whole process's processor
// time are read over a stretch of wall time, with the frames the window presented.
//
// Needs a display, e.g.:
//   xvfb-run -s '-screen 0 1400x2000x24' build/bench/WindowIdleBench --benchmark_counters_tabular=true
// (the screen must hold the 1280 x 1920 window). Minimised is the window's own minimise handling,
// as a window manager's minimise event starts it. Whole frames: the room drawn and shown whole at
// every step, the cost of a screen where everything moves.

#include "apps/pebblekin/AppMain.h"
#include "apps/pebblekin/DesktopWindow.h"
#include "apps/pebblekin/WindowApp.h"
#include "engine/scene/Director.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef PEBBLEKIN_SOURCE_DIR
#define PEBBLEKIN_SOURCE_DIR "."
#endif

namespace {

using WallClock = std::chrono::steady_clock;

constexpr double kWarmUpSeconds = 3;
constexpr double kMeasureSeconds = 10;
// Minimised once the window has been shown (its first events would show it again).
constexpr double kMinimiseAfterSeconds = 1;

struct Scenario {
    const char* name;
    std::vector<std::string> start;
    // 0: the size the window opens at.
    int width = 0;
    int height = 0;
    bool minimised = false;
    // Every frame drawn and shown whole, as if everything on the screen moved.
    bool wholeFrames = false;
};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// User and system time of the calling thread, or of the whole process.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Sample {
    WallClock::time_point wall;
    double thread = 0;
    double process = 0;
    long frames = 0;

    static Sample now(const pk::DesktopWindow& window) {
        return {WallClock::now(), cpuSeconds(RUSAGE_THREAD), cpuSeconds(RUSAGE_SELF),
                window.framesPresented()};
    }
};

void windowIdle(benchmark::State& state, const Scenario& scenario) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pebblekin-window-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::vector<std::string> args{
            "--writable", folder.string(),
            "--fixture",  std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/apps/monkey/past_tutorials.sql",
            "--set",      "network=offline",
            "--start"};
        args.insert(args.end(), scenario.start.begin(), scenario.start.end());
#ifdef PEBBLEKIN_BENCH_RESOURCES
        args.insert(args.end(), {"--resources", PEBBLEKIN_BENCH_RESOURCES});
#endif
        bool begun = false;
        bool measuring = false;
        WallClock::time_point opened;
        Sample first;
        Sample last;
        int width = 0;
        int height = 0;
        app::WindowApp::setFrameHook([&](pk::DesktopWindow& window) {
            if (!begun) {
                begun = true;
                opened = WallClock::now();
                if (scenario.width > 0) {
                    window.resize(scenario.width, scenario.height);
                }
                return true;
            }
            double since = std::chrono::duration<double>(WallClock::now() - opened).count();
            if (scenario.minimised && since >= kMinimiseAfterSeconds) {
                window.setMinimised(true);
            }
            if (scenario.wholeFrames) {
                pk::Director::sharedDirector()->invalidateDrawing();
            }
            if (!measuring) {
                if (since >= kWarmUpSeconds) {
                    measuring = true;
                    first = Sample::now(window);
                }
                return true;
            }
            if (since < kWarmUpSeconds + kMeasureSeconds) {
                return true;
            }
            last = Sample::now(window);
            width = window.pixelWidth();
            height = window.pixelHeight();
            // Back in the foreground, so the next scenario's game in this process animates.
            window.setMinimised(false);
            return false;
        });
        int status = app::AppMain::run(args);
        app::WindowApp::setFrameHook(nullptr);
        if (status != 0 || !measuring) {
            state.SkipWithError("the window did not run (no display? run it under xvfb-run)");
            break;
        }
        double wall = std::chrono::duration<double>(last.wall - first.wall).count();
        state.SetIterationTime(wall);
        state.counters["main_thread_pct"] = 100 * (last.thread - first.thread) / wall;
        state.counters["process_pct"] = 100 * (last.process - first.process) / wall;
        state.counters["presents_per_s"] = static_cast<double>(last.frames - first.frames) / wall;
        state.counters["width"] = width;
        state.counters["height"] = height;
    }
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv) {
    static const std::vector<Scenario> scenarios = {
        {"other_default_size", {"other"}},
        {"title_default_size", {"title"}},
        {"room_default_size", {"room"}},
        {"room_minimised", {"room"}, 0, 0, true},
        {"title_1280x1920", {"title"}, 1280, 1920},
        {"room_1280x1920", {"room"}, 1280, 1920},
        {"room_1280x1920_whole_frames", {"room"}, 1280, 1920, false, true},
    };
    for (const Scenario& scenario : scenarios) {
        benchmark::RegisterBenchmark(scenario.name, windowIdle, scenario)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
