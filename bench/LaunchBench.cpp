// The first launch of the built game, from an empty data folder against the local server:
// process start to the first frame of the update screen, and to the room, in wall time, with
// the CPU time and the memory high-water mark of the run. Headless, so the splash's fixed 3 s
// and the shows' timed beats are virtual time and cost no wall time; the script's waits for the
// download give each frame 2 ms of real time, so the room figure is an upper bound.
//
//   build/bench/LaunchBench

#include "tools/devserver/DevServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Launch {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double maxResidentMb = 0;
};

// Runs the game once on a fresh folder; its output goes to /dev/null.
Launch launch(const std::string& script, const std::string& server) {
    Launch result;
    const fs::path data = fs::temp_directory_path() / "pebblekin-launch-bench";
    fs::remove_all(data);
    std::vector<std::string> words = {PEBBLEKIN_APP_BINARY,
                                      "--headless",
                                      "--writable",
                                      data.string(),
                                      "--script",
                                      script,
                                      "--set",
                                      "content_host=" + server,
                                      "--set",
                                      "api_host=" + server,
                                      "--set",
                                      "api_key=devkey",
                                      "--set",
                                      "network=online"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    posix_spawn_file_actions_destroy(&actions);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.maxResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    fs::remove_all(data);
    return result;
}

void run(benchmark::State& state, const std::string& script) {
    devserver::DevServer::Options options;
    options.assetsDir = std::string(PEBBLEKIN_SOURCE_DIR) + "/assets";
#ifdef PEBBLEKIN_BENCH_RESOURCES
    options.resourcesDir = PEBBLEKIN_BENCH_RESOURCES;
#endif
    devserver::DevServer server(options);
    std::string error;
    if (!server.start(0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double cpu = 0, resident = 0;
    for (auto _ : state) {
        Launch once = launch(script, server.baseUrl());
        if (!once.ok) {
            state.SkipWithError(("the launch failed: " + script).c_str());
            break;
        }
        state.SetIterationTime(once.wallSeconds);
        cpu += once.cpuSeconds;
        resident = std::max(resident, once.maxResidentMb);
    }
    state.counters["cpu_s"] =
        cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["max_rss_MB"] = resident;
    server.stop();
}

// To the first frame of the update screen: the splash's 3 s pass in virtual time.
void BM_FirstLaunchToUpdateScreen(benchmark::State& state) {
    const fs::path script = fs::temp_directory_path() / "pebblekin-launch-bench-update.txt";
    std::ofstream(script) << "expect-scene SplashScene\nwait 3.05\nexpect-scene UpdateLayer\n";
    run(state, script.string());
}
BENCHMARK(BM_FirstLaunchToUpdateScreen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// To the room: the pack, the seeding, the prologue, the title and the login bonus, as the first
// launch's play-through goes.
void BM_FirstLaunchToRoom(benchmark::State& state) {
    run(state, std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/playthrough/start_first_launch.txt");
}
BENCHMARK(BM_FirstLaunchToRoom)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
